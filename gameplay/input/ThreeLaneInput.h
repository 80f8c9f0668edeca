#pragma once
// The three lane queues, and the wrong-lane rule: a tap on one lane while another lane's
// front note is due earlier and already in its perfect window misses that note (or uses a
// shield).
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "common/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class LaneInput;
class NoteViewBase;
class PlaySession;

// The views on screen in order of creation, shared by the note views manager and the input.
using ActiveNoteList = std::vector<engine::WeakRef<NoteViewBase>>;

class ThreeLaneInput : public engine::Component {
public:
    // Front notes further than this cannot be tapped, nor be the wrong-lane note.
    static constexpr float EARLY_LINE_Z = 6.0f;

    using WrongLaneShieldAction = std::function<void(MissingReason, bool isNewShield)>;

    // Scene value: the lanes by index.
    std::array<engine::WeakRef<LaneInput>, 3> _laneInputs;

    void Initialized(std::shared_ptr<ActiveNoteList> sharedActiveNotes, std::shared_ptr<PlaySession> session,
                     WrongLaneShieldAction onTapWrongLaneButShielded);
    void ClearLinkedActiveNotes();
    // The note a tap on `tappedLane` misses, or null (no wrong lane, or a shield took it).
    NoteViewBase* FindWrongNoteOnTap(const LaneInput* tappedLane);

    const std::array<engine::WeakRef<LaneInput>, 3>& LaneInputs() const { return _laneInputs; }
    // The lane of that index; null out of range.
    LaneInput* Lane(int index) const;

private:
    std::shared_ptr<ActiveNoteList> _activeNotes;
    std::shared_ptr<PlaySession> _session;
    WrongLaneShieldAction _onTapWrongLaneButShielded;
};
