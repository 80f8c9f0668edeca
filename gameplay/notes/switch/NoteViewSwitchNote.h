#pragma once
// The first generation of the switch-note views, judged by the same lane-switch flow as the
// second (LaneSwitchView) and differing from it only in drawing. NoteViewSwitchNote draws a
// lane change with a fixed first straight of 0.9 and 1.11 sideways per lane, whatever the
// note's timing; NoteViewSwitchSwipe draws (and so ends in) a swipe;
// NoteViewSwitchNoteV2_RoundJoin_Multiple draws the first change as one bent body and every
// change as a first-generation segment, with no arrow tail: a switch-swipe it draws ends like
// a hold. Templates may carry them in place of the second generation.
#include <vector>

#include "engine/core/Object.h"
#include "gameplay/notes/switch/LaneSwitchView.h"
#include "gameplay/notes/switch/NoteViewSwitchNoteV2_RoundJoin.h"
#include "gameplay/notes/switch/SwitchSubPool.h"

class SwitchNoteTapView;
class TrimSubSwitchNoteView;

class NoteViewSwitchNote : public LaneSwitchView {
public:
    static constexpr float SWITCH_LANE_PITCH = 1.11f;
    static constexpr float FIRST_STRAIGHT = 0.9f;
    static constexpr float SMOOTH_SCALE_OFFSET = 0.045f;

    // The bend smoothing of the first generation's shader for a body `lengthExtend` note
    // lengths longer than one.
    static float CalculateSmoothScale(float lengthExtend);

    void CustomInitialized() override;
    void OnTappedAndSnapped() override;
    engine::Vector3 GetTailPoint() override;
    void UpdateViewLength() override;

    int StartLane() const { return _startLane; }
    int EndLane() const { return _endLane; }

protected:
    engine::WeakRef<SwitchNoteTapView> _customTapView;
    int _startLane = 0;
    int _endLane = 0;
};

class NoteViewSwitchSwipe : public NoteViewSwitchNote {
protected:
    LaneSwitchJudge::SwipeEnds SwipeEndsDrawn() const override { return LaneSwitchJudge::SwipeEnds::All; }
};

class NoteViewSwitchNoteV2_RoundJoin_Multiple : public NoteViewSwitchNoteV2_RoundJoin {
public:
    // Scene value.
    SwitchSubPool<TrimSubSwitchNoteView> _templateOfSub;

    NoteViewSwitchNoteV2_RoundJoin_Multiple() { _subs.reserve(10); }

    void OnUnused() override;
    void CustomInitialized() override;
    void UpdateViewLength() override;

    const std::vector<engine::WeakRef<TrimSubSwitchNoteView>>& Subs() const { return _subs; }

protected:
    std::vector<engine::WeakRef<TrimSubSwitchNoteView>> _subs;
};
