#pragma once
// The three lane queues, and the fronts of the lanes a tap on one of them is judged on: the
// referee decides whether it misses another lane's note that is due earlier (or uses a shield).
#include <array>
#include <memory>
#include <vector>

#include "common/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "gameplay/play/Referee.h"

class LaneInput;
class NoteViewBase;

// The views on screen in order of creation, shared by the note views manager and the input.
using ActiveNoteList = std::vector<engine::WeakRef<NoteViewBase>>;

class ThreeLaneInput : public engine::Component {
public:
    // Scene value: the lanes by index.
    std::array<engine::WeakRef<LaneInput>, 3> _laneInputs;

    void Initialized(std::shared_ptr<ActiveNoteList> sharedActiveNotes, std::shared_ptr<Referee> referee);
    void ClearLinkedActiveNotes();
    // The note a tap on `tappedLane` misses, or null (no wrong lane, or a shield took it).
    NoteViewBase* FindWrongNoteOnTap(const LaneInput* tappedLane);

    const std::array<engine::WeakRef<LaneInput>, 3>& LaneInputs() const { return _laneInputs; }
    // The lane of that index; null out of range.
    LaneInput* Lane(int index) const;

private:
    std::shared_ptr<ActiveNoteList> _activeNotes;
    std::shared_ptr<Referee> _referee;
};
