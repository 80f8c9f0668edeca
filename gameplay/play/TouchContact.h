#pragma once
// One tracked touch: where it went down, where it is now, and the note view it holds.
// Contacts are kept by shared pointer: a note view bound to a touch holds a weak one, so a
// touch forgotten by the input (a reset, the finger lifting) is never written through.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class NoteViewBase;

// How the touch-down was found.
enum class FingerDownSource : int32_t {
    None = 0,
    // A began sample from the frame's touch history.
    PullHistory = 1,
    // The touch's current began sample.
    Began = 2,
    // A move near the screen edge, taken as a down.
    MovedAsBegan = 3,
};

class TouchContact {
public:
    int32_t touchId = 0;
    // Time stamp of the touch-down sample.
    double time = 0.0;
    engine::Vector2 StartScreenPos{};
    // The touch-down position on the lane plane.
    engine::Vector3 StartWorldPosition{};
    FingerDownSource source = FingerDownSource::None;
    engine::Vector2 ScreenPosition{};
    engine::WeakRef<NoteViewBase> noteView;
    bool hasNoteView = false;

    TouchContact() = default;
    TouchContact(int32_t touchId_, engine::Vector2 startScreenPos, double time_, FingerDownSource source_,
                 engine::Vector3 startWorldPosition)
        : touchId(touchId_),
          time(time_),
          StartScreenPos(startScreenPos),
          StartWorldPosition(startWorldPosition),
          source(source_),
          ScreenPosition(startScreenPos) {}

    bool Swiped() const { return swiped_; }
    void SetSwiped(bool swiped) { swiped_ = swiped; }

private:
    bool swiped_ = false;
};
