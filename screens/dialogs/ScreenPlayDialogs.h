#pragma once
// The dialogs a play opens, as the screens show them: the pause dialog over a paused play
// (resume or quit). The result and the developer content tool go to `others` (the window's
// own way forward, or the logging stand-in when none is given) until their dialogs are here.
//
//   ScreenPlayDialogs::Install();                // at start-up, beside the home screens
//   ScreenPlayDialogs::Install(&windowPlay);     // a song played on its own in the window
#include "gameplay/seams/PlayDialogs.h"
#include "gameplay/seams/PlaySeams.h"

class ScreenPlayDialogs final : public PlayDialogs {
public:
    explicit ScreenPlayDialogs(PlayDialogs* others = nullptr);

    // Registers the dialog templates, installs the shared instance as the plays' dialogs
    // (with `others` for what it does not show itself) and returns it.
    static ScreenPlayDialogs& Install(PlayDialogs* others = nullptr);

    void ShowResultDialog(const PlayResultData& data) override;
    // Opens the pause dialog for `game`; it closes again when the play stops being paused
    // some other way (the back key pressed again leaves the play) or the play is gone.
    void ShowPauseDialog(NBLiteManager* game) override;
    void ShowContentToolDialog(NBLiteManager* game) override;
    void HideContentToolDialog() override;

private:
    PlayDialogs& Others();

    PlayDialogs* _others = nullptr;
    PlayDialogsStandIn _standIn;
};
