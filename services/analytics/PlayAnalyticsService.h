#pragma once
// The analytics of a play, as the play controller reaches them (its PlayAnalytics seam): each
// call builds and sends the catalogue's events for the playing song.
#include "gameplay/seams/PlayAnalytics.h"

class PlayAnalyticsService : public PlayAnalytics {
public:
    void LogFunnelEventOnce(const std::string& eventName) override;
    // "fn_end_{n}_game" while the ended-play count is at most 3, then "normal_end_game".
    void LogEndGame(MissingReason reason, const SongStatModel& result, const PlaySession& session,
                    bool isNewBest) override;
    void LogStartGame() override;
    void LogStartScreenExit(const std::string& how) override;
    void LogTutorialStart(const std::string& tutorialType) override;
    void LogTutorialEnd(const std::string& tutorialType, int32_t lastNote, const std::string& how) override;
};
