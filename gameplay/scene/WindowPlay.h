#pragma once
// A song played by hand in a window (`tolva --song ID`): every moment has a way forward.
//
//   * The end of a game (won or lost) prints the result line the autoplay prints (one JSON
//     line on standard output). Given the game's dialogs, the result dialog then opens as it
//     does for a song started at home (RETRY and HOME leave through the loading scene).
//     Without them, NEXT_GO_DELAY seconds later the song loads again at its start prompt for
//     another go.
//   * A pause opens the given dialogs' pause dialog; without them the resume prompt shows
//     and the next tap, click or lane key resumes play.
//   * Going home (when this is the navigation) ends the app.
//   * The developer content tool opens the game's content-tool dialog over the play (the
//     given dialogs' when there are some).
#include "gameplay/scene/AutoplayRun.h"
#include "gameplay/seams/PlaySeams.h"

class WindowPlay final : public PlayNavigation, public PlayDialogs {
public:
    static constexpr float NEXT_GO_DELAY = 2.0f;

    // `dialogs`: the game's dialogs, to open after the result line is printed (none: the
    // window's own another go and resume prompt).
    explicit WindowPlay(AutoplayOptions options, PlayDialogs* dialogs = nullptr);
    ~WindowPlay() override;
    WindowPlay(const WindowPlay&) = delete;
    WindowPlay& operator=(const WindowPlay&) = delete;

    // The seams this fills, to install for the plays in the window: the dialogs, and the
    // navigation when nothing else takes the player home.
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
    PlayDialogs* _dialogs = nullptr;
};
