#pragma once
// The dialogs a play opens: the result at the end of a game, the pause dialog, and the
// developer content tool beside the play.
#include <cstdint>
#include <memory>
#include <vector>

#include "common/SongStatModel.h"

class CfgSong;
class NBLiteManager;
class PlaySession;

// What the result dialog is opened with at the end of a game.
struct PlayResultData {
    std::shared_ptr<CfgSong> song;
    SongStatModel result;
    // The song's stored best score before this game (0 when it was never stored), and whether
    // this game raised it.
    int32_t bestBefore = 0;
    bool isNewBest = false;
    std::vector<std::shared_ptr<CfgSong>> recommendedSongs;
    std::shared_ptr<CfgSong> nextSong;
    // The song time played, in seconds.
    float playedTime = 0.0f;
    // The play's counts (judgements, stage, maximum score).
    std::shared_ptr<const PlaySession> session;
};

class PlayDialogs {
public:
    virtual ~PlayDialogs() = default;

    // The game has ended (won or lost) with `data`.
    virtual void ShowResultDialog(const PlayResultData& data) = 0;
    // The play has been paused (pause button, app sent to the background, Escape); the dialog
    // resumes it with game->OnTapResumeOnDialogPause() or quits with OnTapQuitOnDialogPause().
    virtual void ShowPauseDialog(NBLiteManager* game) = 0;
    virtual void ShowContentToolDialog(NBLiteManager* game) = 0;
    virtual void HideContentToolDialog() = 0;
};
