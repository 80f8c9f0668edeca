#pragma once
// The home screen's two first-run tooltips: "listen first" by the first row's preview button,
// then "play it" by the play button of the highest row in view. The tutorial manager drives
// them through the shell's tooltip interface; the interface effects draw them.
#include "engine/core/Object.h"
#include "shell/TutorialTooltip.h"

class ScreenSongList;
class TutorialManager;
class TutorialScreenView;

// One tooltip view as the tutorial manager sees it.
class HomeTooltip : public TutorialTooltip {
public:
    engine::WeakRef<TutorialScreenView> view;

    void TweenShow() override;
    void TweenHide() override;
    void Hide() override;
    bool IsVisiblingAndCompletedTween() const override;
};

class HomeTooltips {
public:
    static constexpr const char* PREVIEW_TEXT = "Touch to hear the song";
    static constexpr const char* PLAY_TEXT = "Touch PLAY to play it";

    // Makes the two tooltips on the screen and hands them to its tutorial manager.
    static void Build(ScreenSongList* screen, TutorialManager* manager);
};
