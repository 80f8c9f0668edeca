#pragma once
// The note queue of one lane: the views spawned on the lane, first in first out, in spawn
// order. The touch input taps the front view; a view leaves the queue when it is tapped
// (popped), absorbed by a shield (popped by the controller) or when every view is cleared,
// never from the middle.
//
// The queue is a ring over storage that only grows, so a long song pushes and pops without
// allocating once the queue has reached its largest size.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class NoteViewBase;

class LaneInput : public engine::Component {
public:
    static constexpr size_t INITIAL_CAPACITY = 32;

    // Scene value: the lane number 0, 1 or 2.
    int32_t _index = 0;

    LaneInput();

    int32_t Index() const { return _index; }

    // Appends the view and makes this lane its lane.
    void PushActiveNote(NoteViewBase* view);
    // Removes and returns the front view; null when the lane is empty.
    NoteViewBase* PopActiveNote();
    // The front view, or null.
    NoteViewBase* PeekActiveNote() const;
    // The front view's world depth; the largest float when there is none.
    float GetPeekActionNote_Z() const;
    // The front view's note perfect time; the largest float when there is none.
    float GetPerfectTime() const;
    bool HasNote() const { return count_ > 0; }
    size_t Count() const { return count_; }
    void ClearLinkedActiveNotes();

private:
    void Grow();

    std::vector<engine::WeakRef<NoteViewBase>> ring_;
    size_t head_ = 0;
    size_t count_ = 0;
};
