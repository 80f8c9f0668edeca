#pragma once
// The dialogs a play opens, as the screens show them: the pause dialog over a paused play
// (resume or quit), the result dialog at the end of a game and the developer content tool's
// dialog. With `others` given (a song played on its own in the window) the result and the
// content tool go there instead, to the window's own way forward.
//
// A run's seams (services/RunSeams.h) put Shared() in the plays' dialogs seam; the dialogs'
// templates come from GameDialogs::Register.
#include "gameplay/seams/PlayDialogs.h"

class ScreenPlayDialogs final : public PlayDialogs {
public:
    explicit ScreenPlayDialogs(PlayDialogs* others = nullptr);

    // The instance a run of the game hands its plays (with no others).
    static ScreenPlayDialogs& Shared();

    void ShowResultDialog(const PlayResultData& data) override;
    // Opens the pause dialog for `game`; it closes again when the play stops being paused
    // some other way (the back key pressed again leaves the play) or the play is gone.
    void ShowPauseDialog(NBLiteManager* game) override;
    void ShowContentToolDialog(NBLiteManager* game) override;
    void HideContentToolDialog() override;

private:
    PlayDialogs* _others = nullptr;
};
