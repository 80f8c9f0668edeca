#include "gameplay/input/ThreeLaneInput.h"

#include <limits>

#include "gameplay/input/LaneInput.h"
#include "gameplay/notes/NoteViewBase.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/play/rules/ScoreSystem.h"

void ThreeLaneInput::Initialized(std::shared_ptr<ActiveNoteList> sharedActiveNotes,
                                 std::shared_ptr<PlaySession> session,
                                 WrongLaneShieldAction onTapWrongLaneButShielded) {
    _activeNotes = std::move(sharedActiveNotes);
    _session = std::move(session);
    _onTapWrongLaneButShielded = std::move(onTapWrongLaneButShielded);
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
    const bool tutorial = _session && _session->IsRunningTutorial();
    // A running shield window forgives taps on the wrong lane.
    if (_session && _session->IsShielding() && !tutorial) return nullptr;

    float best = tappedLane ? tappedLane->GetPerfectTime() : std::numeric_limits<float>::max();
    LaneInput* winner = nullptr;
    for (const auto& weak : _laneInputs) {
        LaneInput* lane = weak.get();
        if (!lane || lane == tappedLane || !lane->HasNote()) continue;
        if (lane->GetPeekActionNote_Z() > EARLY_LINE_Z) continue;
        const float perfectTime = lane->GetPerfectTime();
        if (perfectTime < best) {
            best = perfectTime;
            winner = lane;
        }
    }
    if (!winner) return nullptr;

    NoteViewBase* view = winner->PeekActiveNote();
    if (!view) return nullptr;
    const TapResult result = ScoreSystem::FindTapResult(winner->GetPeekActionNote_Z());
    if (result != TapResult::Perfect && result != TapResult::PerfectPlus) return nullptr;

    if (tutorial) return view;
    if (_session && _session->DecreaseShield()) {
        if (_onTapWrongLaneButShielded) _onTapWrongLaneButShielded(MissingReason::end_wrong_lane, true);
        return nullptr;
    }
    return view;
}
