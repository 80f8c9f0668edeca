/*
 * Keeps a lane's views in a ring of weak references, with head_ at the front and count_ slots in
 * use, and doubles the storage when a push finds it full.
 */
#include "gameplay/input/LaneInput.h"

#include <limits>

#include "content/ConfigNote.h"
#include "engine/core/Transform.h"
#include "gameplay/notes/NoteViewBase.h"

LaneInput::LaneInput() {
    ring_.resize(INITIAL_CAPACITY);
}

void LaneInput::PushActiveNote(NoteViewBase* view) {
    if (!view) return;
    if (count_ == ring_.size()) Grow();
    // With 32 slots, head_ 30 and count_ 5, the view lands in slot 35 % 32 = 3.
    ring_[(head_ + count_) % ring_.size()] = engine::WeakRef<NoteViewBase>(view);
    ++count_;
    view->Lane = engine::WeakRef<LaneInput>(this);
}

NoteViewBase* LaneInput::PopActiveNote() {
    if (count_ == 0) return nullptr;
    engine::WeakRef<NoteViewBase>& slot = ring_[head_];
    // Null when the queued view is gone, even though its slot was still counted.
    NoteViewBase* view = slot.get();
    slot.reset();
    head_ = (head_ + 1) % ring_.size();
    --count_;
    return view;
}

NoteViewBase* LaneInput::PeekActiveNote() const {
    return count_ == 0 ? nullptr : ring_[head_].get();
}

float LaneInput::GetPeekActionNote_Z() const {
    const NoteViewBase* view = PeekActiveNote();
    return view ? view->transform()->position().z : std::numeric_limits<float>::max();
}

float LaneInput::GetPerfectTime() const {
    const NoteViewBase* view = PeekActiveNote();
    return view && view->Data() ? view->Data()->PerfectTime : std::numeric_limits<float>::max();
}

void LaneInput::ClearLinkedActiveNotes() {
    for (auto& slot : ring_) slot.reset();
    head_ = 0;
    count_ = 0;
}

void LaneInput::Grow() {
    std::vector<engine::WeakRef<NoteViewBase>> bigger(ring_.size() * 2);
    // Copying from the front undoes the wrap, so head_ can restart at 0.
    for (size_t i = 0; i < count_; ++i) bigger[i] = ring_[(head_ + i) % ring_.size()];
    ring_ = std::move(bigger);
    head_ = 0;
}
