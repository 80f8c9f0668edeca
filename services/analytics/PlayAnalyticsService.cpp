/*
 * Turns the play controller's calls into catalogue events for the song now playing. The start,
 * exit and tutorial calls look the song up through PlayingCfgSong and send nothing without one;
 * the end-of-game call takes its data from its arguments instead.
 */
#include "services/analytics/PlayAnalyticsService.h"

#include "gameplay/play/GlobalSharedData.h"
#include "services/analytics/AnalyticFunc.h"
#include "shell/PlayerMe.h"

namespace {

// Returns a borrowed pointer, null when no song is playing or the playing one has no
// configuration.
const CfgSong* PlayingCfgSong() {
    const auto& playing = GlobalSharedData::PlayingSong;
    return playing ? playing->CfgSong.get() : nullptr;
}

}  // namespace

void PlayAnalyticsService::LogFunnelEventOnce(const std::string& eventName) {
    AnalyticFunc::FN_ANALYTIC(eventName);
}

void PlayAnalyticsService::LogEndGame(MissingReason reason, const SongStatModel& result, const PlaySession& session,
                                      bool isNewBest) {
    AnalyticFunc::fn_end_n_game(reason, result, session, isNewBest);
    AnalyticFunc::normal_end_game(reason, result, session, isNewBest);
}

void PlayAnalyticsService::LogStartGame() {
    const CfgSong* song = PlayingCfgSong();
    if (!song) return;
    // The play's own start is already counted when its scene starts.
    PlayerMe* me = PlayerMe::IsInstanceValid() ? PlayerMe::Instance() : nullptr;
    // Without a loaded player model the count is 0, which skips the numbered event but not the two
    // general ones.
    const int32_t started = me && me->Loaded() && me->Model() ? me->StartedCount() : 0;
    // The second start sends fn_start_n_game with 2; the fourth sends only the general events.
    if (started >= 1 && started <= 3) AnalyticFunc::fn_start_n_game(*song, started);
    AnalyticFunc::normal_start_game(*song);
    AnalyticFunc::normal_start_screen_exit(*song, "start_game");
}

void PlayAnalyticsService::LogStartScreenExit(const std::string& how) {
    if (const CfgSong* song = PlayingCfgSong()) AnalyticFunc::normal_start_screen_exit(*song, how);
}

void PlayAnalyticsService::LogTutorialStart(const std::string& tutorialType) {
    if (const CfgSong* song = PlayingCfgSong()) AnalyticFunc::tutorial_start(*song, tutorialType);
}

void PlayAnalyticsService::LogTutorialEnd(const std::string& tutorialType, int32_t lastNote, const std::string& how) {
    if (const CfgSong* song = PlayingCfgSong()) AnalyticFunc::tutorial_end(*song, tutorialType, lastNote, how);
}
