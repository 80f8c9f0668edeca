#pragma once
// Touches, polled once per frame at the start of the frame (EarlyUpdate, before any
// component's Update): every finger that is down, or lifted since the previous frame, with
// the samples recorded in between.
//
// The application host starts input explicitly (Start) before anything else; nothing starts it
// on first use.
//
// Sources feed samples through the Feed* calls: SDL touch events (finger ids), the mouse as
// one finger, the keyboard (KeyboardTouches, see docs/keys.md) and scripted fingers for
// tests (ScriptedInput). Positions are screen pixels with y up.
//
// Per-finger tracking: owners switch it on and off (EnableTouch/DisableTouch, counted by
// owner). While at least one owner has it on, the finger-down and finger-up listeners are
// called during the poll. The touch list itself is always there.
#include <cstdint>
#include <functional>
#include <span>

#include "engine/input/Touch.h"

namespace engine {

enum class PointerSource : uint8_t { Touch, Mouse, Keyboard, Script };

class Input {
public:
    static int touchCount();
    // The i-th touch of this frame; a default touch (and a log line) when out of range.
    static Touch GetTouch(int index);
    static std::span<const Touch> touches();

    // Per-finger tracking, counted by owner: a second Enable by the same owner changes
    // nothing, and tracking stays on until every owner has disabled it.
    static void EnableTouch(const void* owner);
    static void DisableTouch(const void* owner);
    static bool touchTrackingEnabled();

    using FingerListener = std::function<void(const Touch&)>;
    // Called in the poll, in finger order, while tracking is on. Returns an id for RemoveListener.
    static int AddFingerDownListener(FingerListener listener);
    static int AddFingerUpListener(FingerListener listener);
    static void RemoveListener(int id);

    // Sources. `rawId` tells apart the fingers of one source; `time` is on the frame clock.
    // Down on a pointer that is already down moves it; Move/Up of an unknown pointer do nothing.
    static int FeedDown(PointerSource source, int64_t rawId, Vector2 position, double time);
    static void FeedMove(PointerSource source, int64_t rawId, Vector2 position, double time);
    static void FeedUp(PointerSource source, int64_t rawId, Vector2 position, double time);
    static void FeedCancel(PointerSource source, int64_t rawId, double time);
    // Cancels every finger that is down (the window lost focus).
    static void FeedCancelAll(double time);
    static bool IsPointerDown(PointerSource source, int64_t rawId);

    // Turns the samples fed since the last poll into this frame's touches; the frame loop
    // calls it. Public for benchmarks.
    static void Poll();
    // Registers the per-frame input step (scripted fingers, keyboard fingers, the poll, the
    // gestures) and the SDL touch, mouse and key source. The application host calls it once at
    // start, as tests that use input do; later calls do nothing. Until then nothing is polled.
    static void Start();
    static bool started();

    // The most samples one finger keeps between two frames; the oldest moves go first.
    static constexpr int kMaxSamplesPerFrame = 64;
};

}  // namespace engine
