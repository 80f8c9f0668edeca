#pragma once
// Fingers played from a script, for tests and headless runs: each event happens at a given
// time on the frame clock (Time::realtimeSinceStartupAsDouble) and is delivered by the input
// step of the first frame whose time has reached it, with its own timestamp. Several events
// due in one frame arrive together: a tap shorter than a frame shows as one touch in phase
// Ended with its Began sample in the history.
//
//   int f = ScriptedInput::Down(0.50, {540, 400});
//   ScriptedInput::Move(f, 0.55, {540, 600});
//   ScriptedInput::Up(f, 0.60, {540, 600});
#include <cstddef>

#include "engine/core/Math.h"

namespace engine {

class ScriptedInput {
public:
    // Returns the handle of the scripted finger, used by its later events.
    static int Down(double time, Vector2 position);
    static void Move(int finger, double time, Vector2 position);
    static void Up(int finger, double time, Vector2 position);
    static void Cancel(int finger, double time);

    // A down and an up `holdSeconds` later at the same place.
    static int Tap(double time, Vector2 position, double holdSeconds = 0.0);
    // A down at `from`, `moves` moves evenly spaced to `to` over `duration`, and an up there.
    static int Swipe(double time, Vector2 from, Vector2 to, double duration, int moves = 4);

    static size_t pendingCount();
    static void Clear();

    // Feeds every event due at `now`, in time order (script order among equal times).
    static void DeliverDue(double now);
};

}  // namespace engine
