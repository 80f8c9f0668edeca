#pragma once
// A song played by hand in a window, before the home screen and the dialogs are in the game:
// every moment has a way forward.
//
//   * The end of a game (won or lost) prints the result line the autoplay prints (one JSON
//     line on standard output) and, NEXT_GO_DELAY seconds later, loads the song again at its
//     start prompt for another go.
//   * A pause (the back key, the window hidden) shows the resume prompt; the next tap, click
//     or lane key resumes play.
//   * Going home ends the app (there is no home screen yet).
//
// It fills the navigation and dialog seams of the play; the real screens and dialogs take
// them over when they land.
#include "gameplay/scene/AutoplayRun.h"
#include "gameplay/seams/PlaySeams.h"

class WindowPlay final : public PlayNavigation, public PlayDialogs {
public:
    static constexpr float NEXT_GO_DELAY = 2.0f;

    explicit WindowPlay(AutoplayOptions options);
    ~WindowPlay() override;
    WindowPlay(const WindowPlay&) = delete;
    WindowPlay& operator=(const WindowPlay&) = delete;

    // The seams this fills, to install for the plays in the window.
    PlaySeams Seams() { return {.navigation = this, .dialogs = this}; }
    // Loads the song at its start prompt; false with the reason on failure.
    bool LoadSong(std::string& error);

    void GoHome(float delaySeconds) override;
    void ShowResultDialog(const PlayResultData& data) override;
    void ShowPauseDialog(NBLiteManager* game) override;
    void ShowContentToolDialog(NBLiteManager* game) override;
    void HideContentToolDialog() override;

private:
    void AnotherGo();

    AutoplayOptions _options;
    PlayDialogsStandIn _contentTool;
};
