#pragma once
// The one flow of every lane-switch note view, of both generations: held like a hold note
// while the player follows its path across the lanes, then ended like a hold or in a swipe
// (SwipeEndView), every judgement asked of the referee (by LaneSwitchJudge's and
// SwipeEndJudge's rules). Once the path is on its last lane, the swipe is measured from where
// the finger is then (the fast swipe). The views differ only in drawing: their shapes, the
// path as they draw it, which of their notes they draw with a swipe end, where the swipe's
// effect shows and the lane span the lane overlay may follow.
#include "content/ConfigNote.h"
#include "engine/core/Math.h"
#include "gameplay/notes/NoteViewStandardHold.h"
#include "gameplay/notes/SwipeEndView.h"
#include "gameplay/play/LaneSwitchJudge.h"

class LaneSwitchView : public SwipeEndView<NoteViewStandardHold> {
public:
    // Where the finger was when the fast swipe became allowed (zero until then).
    engine::Vector2 SwitchSwipeAndLaneStartScreenPos{};

    void OnUnused() override;
    // Whether the note ends in a swipe is known from its type and the view's drawing.
    void CustomInitialized() override;
    // The shape is laid out here; the rest of the note's rules come from the path as drawn.
    void GenerateMesh() override;
    void BeforeShowFailEffect(bool playAni) override;
    bool AllowFastSwipe() override;
    engine::Vector2 GetSwitchSwipeEndLaneStartScreenPos() override { return SwitchSwipeAndLaneStartScreenPos; }

    float HoldingTimeToFastSwipe() const { return _rules.fastSwipeAfter; }
    const LaneSwitchJudge::Rules& Rules() const { return _rules; }

protected:
    bool EndsInSwipe() const final { return _rules.endsInSwipe; }
    void WhileHeld() final;

    // Drawing: which notes this view draws with a swipe end (an arrow tail); the others end
    // like a hold, and only a view that draws swipe ends hides its holding look before a
    // fail effect.
    virtual LaneSwitchJudge::SwipeEnds SwipeEndsDrawn() const { return LaneSwitchJudge::SwipeEnds::None; }
    // Drawing: the note as drawn (a view may draw a copy whose rests it lengthened).
    virtual const ConfigNote* NoteAsDrawn() const { return _data; }

    LaneSwitchJudge::Rules _rules;
    bool _isAllowFastSwipe = false;
};
