#pragma once
// Builds and sends every analytics event of the game. Send paths:
//   ANALYTIC             plain (nothing in content-tool mode)
//   FN_ANALYTIC          once per device-local record (its funnel set), nothing in content-tool mode
//   FN_BeforePlayerModel once per install through the stored key "PREF_KEY_FUNNEL_EVENT_" + name
//   ANALYTIC_ATTRIBUTION / FN_ANALYTIC_ATTRIBUTION   to the attribution service
// A once-per-install mark is set only after the event was handed to the analytics service,
// so an event dropped before the service is ready goes out at a later chance. In content-tool
// mode FN_BeforePlayerModel still sets its mark (a developer's install is not measured).
//
// The builders fill the player, song and tutorial blocks from the profile service and the
// playing song; each clears the shared map first, so an event carries exactly its own block.
// Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/GameEnums.h"
#include "common/SongStatModel.h"
#include "engine/core/ResetRegistrar.h"
#include "services/analytics/AnalyticParams.h"

class CfgSong;
class PlayerMe;
class PlaySession;

class AnalyticFunc {
public:
    static constexpr const char* PREF_KEY_FUNNEL_EVENT = "PREF_KEY_FUNNEL_EVENT";

    // ---- send paths ----
    static void ANALYTIC(const std::string& key);
    static void ANALYTIC(const std::string& key, const AnalyticParams& eventParams);
    static void FN_ANALYTIC(const std::string& key);
    static void FN_ANALYTIC(const std::string& key, const AnalyticParams& eventParams);
    static void FN_BeforePlayerModel(const std::string& eventName);
    static bool IsTrackedFunnelEvent(const std::string& eventName);
    static void AddTrackedFunnelEvent(const std::string& eventName);
    static void ANALYTIC_ATTRIBUTION(const std::string& key);
    static void FN_ANALYTIC_ATTRIBUTION(const std::string& key);
    static void SetUserProperty(const std::string& key, const std::string& value);

    // ---- named builders ----
    static void op_open();
    static void op_before_splash_screen();
    static void op_af_login_1();
    static void op_after_splash_screen();
    static void op_loading_start();
    static void op_loading_end();
    static void op_home_appear();
    static void normal_start_game(const CfgSong& song);
    static void normal_start_screen_exit(const CfgSong& song, const std::string& exitBy);
    static void normal_end_game(MissingReason reason, const SongStatModel& stat, const PlaySession& session,
                                bool isBestScore);
    static void fn_start_n_game(const CfgSong& song, int32_t n);
    static void fn_end_n_game(int32_t n, const CfgSong& song, MissingReason reason, const SongStatModel& stat,
                              const PlaySession& session, bool isBestScore);
    // Reads the ended-play count; sends only while it is at most 3, for the playing song.
    static void fn_end_n_game(MissingReason reason, const SongStatModel& stat, const PlaySession& session,
                              bool isBestScore);
    static void fn_song_choose_screen(int32_t songID, int32_t index);
    static void fn_af_level_1();
    static void tutorial_start(const CfgSong& song, const std::string& tutorialType);
    static void tutorial_end(const CfgSong& song, const std::string& tutorialType, int32_t lastNote,
                             const std::string& reason);

    // ---- texts ----
    // From the playing song's list filters: "none", a difficulty or a genre name.
    static std::string GetFilterType();
    static std::string GetFilterType(Difficulty difficulty, Genre genre);
    static std::string ConvertMissingReasonToText(MissingReason reason);
    static std::string ConvertMissingReasonToText(int32_t reason);
    // The attribution service's mediation-network value of an ad network name.
    static std::string FindAdRevenueMediationNetworkType(std::string_view network);

    // The parameter map of the last built event (tests).
    static const AnalyticParams& SharedMap() { return shareAnalyticsMap; }
    // Forgets the once-per-run mark of "op_home_appear" (tests).
    static void ResetRunMarks() { called_op_home_appear = false; }

private:
    static void op_base(const std::string& eventName, PlayerMe* playerMe);
    static void normal_base(const std::string& eventName, const CfgSong& song, PlayerMe* playerMe);
    static void Tutorial_base(const std::string& eventName, const CfgSong& song, PlayerMe* playerMe,
                              const std::string& tutorialType);
    static void AddEndGameBlock(MissingReason reason, const SongStatModel& stat, const PlaySession& session);

    static inline AnalyticParams shareAnalyticsMap;
    static inline bool called_op_home_appear = false;
    // A fresh game after Engine::Reset.
    static inline const engine::ResetToInitial kResetStatics{shareAnalyticsMap, called_op_home_appear};
};
