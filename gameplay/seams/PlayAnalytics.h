#pragma once
// The analytics events of a play.
#include <cstdint>
#include <string>

#include "common/GameEnums.h"
#include "common/SongStatModel.h"

class PlaySession;

class PlayAnalytics {
public:
    virtual ~PlayAnalytics() = default;

    // A once-per-install funnel event.
    virtual void LogFunnelEventOnce(const std::string& eventName) = 0;
    // `fn_end_n_game` and `normal_end_game`.
    virtual void LogEndGame(MissingReason reason, const SongStatModel& result, const PlaySession& session,
                            bool isNewBest) = 0;
    // The start tap: `fn_start_n_game` while the started-play count is at most 3, then
    // `normal_start_game` and `normal_start_screen_exit` with "start_game".
    virtual void LogStartGame() = 0;
    // `normal_start_screen_exit` with "back_button" or "kill_app".
    virtual void LogStartScreenExit(const std::string& how) = 0;
    virtual void LogTutorialStart(const std::string& tutorialType) = 0;
    virtual void LogTutorialEnd(const std::string& tutorialType, int32_t lastNote, const std::string& how) = 0;
};
