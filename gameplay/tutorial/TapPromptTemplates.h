#pragma once
// The start and resume prompts of the play scene, drawn with interface widgets over the play
// field: dark bands at the top and bottom of the screen, a large prompt text in the middle
// and a full-screen button that takes the tap. The start prompt's two start notes are note
// views of the standard template, placed on the outer lanes at the perfect line.
#include <memory>

class TapOnFocus;
class TapOnFocusTutorial;
class TapToStart;
namespace engine {
class Transform;
}

class TapPromptTemplates {
public:
    static constexpr const char* START_TEXT = "TAP TO START";
    static constexpr const char* START_HINT = "Tap the tiles when they reach the line";
    // Band heights in canvas units (reference 1080 x 1920) by screen-ratio class.
    static constexpr float TOP_BAND_HEIGHTS[4] = {520.0f, 470.0f, 420.0f, 400.0f};
    static constexpr float BOTTOM_BAND_HEIGHTS[4] = {420.0f, 380.0f, 340.0f, 320.0f};

    // The start prompt under `noteParent` (its start notes) and a canvas of its own. The
    // canvas draws above the play field's other interface.
    static TapToStart* BuildTapToStart(engine::Transform* noteParent = nullptr);
    // The resume prompt, inactive until shown.
    static TapOnFocus* BuildTapOnFocus();

    // The tutorial prompt's five texts.
    static constexpr const char* TUTORIAL_READY_TEXT = "Get ready";
    static constexpr const char* TUTORIAL_TAP_NOW_TEXT = "Tap the tile now!";
    static constexpr const char* TUTORIAL_TAP_IN_PREFIX = "Next tile in";
    static constexpr const char* TUTORIAL_TAP_ON_PERFECT_TEXT = "Tap the tiles when they reach the line";
    static constexpr const char* TUTORIAL_SWIPE_TEXT = "Swipe the way the arrow points";
    // The tutorial prompt over the start and resume prompts, its texts hidden until asked for.
    static TapOnFocusTutorial* BuildTapOnFocusTutorial(TapToStart* tapToStart, TapOnFocus* tapOnFocus);
};
