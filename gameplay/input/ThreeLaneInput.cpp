/*
 * Gathers what the referee needs to judge a tap and turns its answer back into a view.
 * FindWrongNoteOnTap describes the front note of each lane that has one, the referee picks a lane
 * by index, and the front view of that lane is returned. Until Initialized has handed over a
 * referee, no tap finds a wrong note.
 */
#include "gameplay/input/ThreeLaneInput.h"

#include <array>

#include "content/ConfigNote.h"
#include "gameplay/input/LaneInput.h"
#include "gameplay/notes/NoteViewBase.h"

void ThreeLaneInput::Initialized(std::shared_ptr<ActiveNoteList> sharedActiveNotes, std::shared_ptr<Referee> referee) {
    _activeNotes = std::move(sharedActiveNotes);
    _referee = std::move(referee);
}

void ThreeLaneInput::ClearLinkedActiveNotes() {
    for (const auto& lane : _laneInputs)
        if (LaneInput* l = lane.get()) l->ClearLinkedActiveNotes();
}

LaneInput* ThreeLaneInput::Lane(int index) const {
    if (index < 0 || index >= static_cast<int>(_laneInputs.size())) return nullptr;
    return _laneInputs[static_cast<size_t>(index)].get();
}

NoteViewBase* ThreeLaneInput::FindWrongNoteOnTap(const LaneInput* tappedLane) {
    if (!_referee) return nullptr;
    std::array<Referee::LaneFront, 3> fronts;
    int tapped = -1;
    for (size_t i = 0; i < _laneInputs.size(); ++i) {
        const LaneInput* lane = _laneInputs[i].get();
        if (!lane) continue;
        if (lane == tappedLane) tapped = static_cast<int>(i);
        const NoteViewBase* view = lane->PeekActiveNote();
        // A lane without a front note keeps its default entry, so an index in the array still
        // equals the lane index the referee answers with.
        if (!view || !view->Data()) continue;
        fronts[i] = Referee::LaneFront{true, view->Data()->ID, view->Data()->PerfectTime, lane->GetPeekActionNote_Z()};
    }
    // A tapped lane outside the three competes with no note of its own.
    const int wrong = _referee->JudgeWrongLane(tapped, fronts);
    if (wrong < 0) return nullptr;
    LaneInput* lane = _laneInputs[static_cast<size_t>(wrong)].get();
    return lane ? lane->PeekActiveNote() : nullptr;
}
