#include "services/analytics/PlayAnalyticsService.h"

#include "gameplay/play/GlobalSharedData.h"
#include "services/analytics/AnalyticFunc.h"

namespace {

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

void PlayAnalyticsService::LogStartScreenExit(const std::string& how) {
    if (const CfgSong* song = PlayingCfgSong()) AnalyticFunc::normal_start_screen_exit(*song, how);
}

void PlayAnalyticsService::LogTutorialStart(const std::string& tutorialType) {
    if (const CfgSong* song = PlayingCfgSong()) AnalyticFunc::tutorial_start(*song, tutorialType);
}

void PlayAnalyticsService::LogTutorialEnd(const std::string& tutorialType, int32_t lastNote, const std::string& how) {
    if (const CfgSong* song = PlayingCfgSong()) AnalyticFunc::tutorial_end(*song, tutorialType, lastNote, how);
}
