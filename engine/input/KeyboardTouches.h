#pragma once
// The keyboard as fingers, so that every note kind can be played at a desktop (the key map
// is in docs/keys.md):
//
//   * A lane key puts a finger down at that lane's point near the perfect line and holds it
//     while the key is held: a tap, or a hold for as long as the key is down.
//   * Arrow keys move a finger that is down by the swipe distance in their direction: a
//     swipe. The finger is the one on the lane the game names (the lane whose note is nearest
//     the perfect line), or the most recently pressed one when that lane has no finger. Two arrows pressed within
//     kDiagonalWindow of each other make one diagonal move; a single arrow moves when that window has passed (or at
//     once when its finger lifts first). The numeric keypad moves at once: 8 2 4 6 straight,
//     7 9 1 3 diagonal.
//   * Shift with a lane key slides the most recent finger to that lane instead of putting a
//     new one down: a lane switch. The finger then belongs to the new lane's key.
//
//   * Escape is the back key and Space or Enter the confirm key: they play nothing, the game
//     reads each once per frame (a start or resume prompt takes the confirm key as its tap).
//
// The game knows where its lanes are on screen and sets their points (pixels, y up); until
// then they sit at three columns near the bottom of the screen.
#include <array>
#include <functional>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

enum class KeyAction {
    None,
    Lane0,
    Lane1,
    Lane2,
    Up,
    Down,
    Left,
    Right,
    PadUp,
    PadDown,
    PadLeft,
    PadRight,
    PadUpLeft,
    PadUpRight,
    PadDownLeft,
    PadDownRight,
    Back,
    Confirm
};

class KeyboardTouches {
public:
    static constexpr double kDiagonalWindow = 0.06;  // seconds

    // The key map: an SDL key code to its action (None for keys that play nothing).
    static KeyAction ActionForKey(int sdlKeycode);

    // `slide` is true while Shift is held. Times are on the frame clock.
    static void KeyDown(KeyAction action, bool slide, double time);
    static void KeyUp(KeyAction action, double time);
    // Lifts every finger (the window lost focus).
    static void ReleaseAll(double time);

    static void SetLanePositions(const std::array<Vector2, 3>& positions);
    static void ResetLanePositions();
    static Vector2 LanePosition(int lane);
    static void SetSwipeDistance(float pixels);
    static float swipeDistance();
    // The lane (0 to 2) whose finger the arrows swipe, or -1 for the latest finger. Empty:
    // always the latest finger.
    static void SetSwipeLaneChooser(std::function<int()> chooser);

    // Whether the keys play the game here: a desktop window has a keyboard at hand (the
    // hints then name keys). Tests may say so without a window; empty: ask the host.
    static bool KeysAtHand();
    static void SetKeysAtHand(std::optional<bool> atHand);
    // The lane key of lane 0 to 2 as a player reads it ("A", "S", "D").
    static const char* LaneKeyName(int lane);

    // The back key went down since the previous frame's input step.
    static bool BackPressed();
    // The confirm key (Space, Enter) went down since the previous frame's input step.
    static bool ConfirmPressed();
    // A lane key (A, S, D) went down since the previous frame's input step.
    static bool LaneKeyPressed();

    // Engine internals: the input step calls Update before each poll; Reset clears it all.
    static void Update(double now);
    static void Reset();
};

}  // namespace engine
