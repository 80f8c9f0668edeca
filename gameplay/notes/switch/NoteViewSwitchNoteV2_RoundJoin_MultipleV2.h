#pragma once
// The view of every other switch note: a path over two or more lanes, or with rests, drawn
// as a chain of segments laid out from the note's switch triples after a timing
// normalisation that gives every part a drawable length. Held like a hold note while the
// player follows it (judged by the lane-switch flow); a switch-swipe (types 15 to 18) is drawn
// with an arrow tail and so ends in a swipe, measured from the last lane along the drawn path.
//
// The view draws from its own copy of the note (the normalisation rewrites the copy's
// triples, never the chart's); everything the play records about the note (its result,
// score, end) goes to the chart's note, which Data() returns.
//
// While the process draws nothing (GameStaticFlag::DrawsNothing) the segments of the note and
// of its holding view are not laid out at the spawn: the path's normalisation, lanes and rules
// are, and the segments follow when the view is next advanced with drawing on or its segments
// are read (Subs()). Segments that were never laid out are never shown or recycled.
#include <vector>

#include "content/ConfigNote.h"
#include "engine/core/Object.h"
#include "gameplay/notes/switch/LaneSwitchView.h"
#include "gameplay/notes/switch/SwitchSubPool.h"
#include "gameplay/notes/switch/TrimSubSwitchNoteViewV2.h"

class SwitchNoteTapView_MultipleV2;

class NoteViewSwitchNoteV2_RoundJoin_MultipleV2 : public LaneSwitchView {
public:
    // Shortest first rest of a two-triple path, and the least gaps the rules below keep,
    // in world units.
    static constexpr float TWO_TRIPLE_MIN_HEAD = 1.25f;
    static constexpr float MIN_GAP = 0.4f;
    static constexpr float OVERLAP_GAP = 0.6f;
    static constexpr float MIN_MIDDLE_REST = 0.8f;
    // Twin notes of the same shape are drawn at half height, one raised above the other.
    static constexpr float TWIN_SCALE_Y = 0.5f;

    // Scene values.
    SwitchSubPool<TrimSubSwitchNoteViewV2> _templateOfSub;
    engine::WeakRef<TrimSubSwitchNoteViewV2> _subTailArrowUp;
    engine::WeakRef<TrimSubSwitchNoteViewV2> _subTailArrowDown;
    engine::WeakRef<TrimSubSwitchNoteViewV2> _subTailArrowLeft;
    engine::WeakRef<TrimSubSwitchNoteViewV2> _subTailArrowRight;
    float _betterMinHead = 1.2f;

    NoteViewSwitchNoteV2_RoundJoin_MultipleV2() { _subs.reserve(10); }

    // The timing normalisation of a switch array at `mps` world units per second; lengths
    // become times by dividing by the speed (none at all for a note that does not move).
    static void NormaliseSwitchTimes(std::vector<float>& sw, float mps, float betterMinHead);

    void OnUnused() override;
    void ActiveMesh() override;
    void InActiveMesh() override;
    void ApplyThemeColor() override {}
    void CustomInitialized() override;
    void ShowFailEffect(MissingReason reason, bool playAni) override;
    void OnTappedAndSnapped() override;
    engine::Vector3 GetTailPoint() override;
    engine::Vector2 GetMaxSwitchDeltaX() override;
    void UpdateViewLength() override;

    // The normalised copy the view draws.
    const ConfigNote& DrawnNote() const { return _note; }
    // The segments, laid out first if they were left for later.
    const std::vector<engine::WeakRef<TrimSubSwitchNoteViewV2>>& Subs() {
        LayOutPending();
        return _subs;
    }
    // Lays out the segments (the note's and its holding view's) left for later.
    void LayOutPending();
    bool IsLayoutPending() const { return _layoutPending; }
    float ModelScaleY() const { return _modelScaleY; }
    bool IsSetup3DModel() const { return _isSetup3DModel; }

protected:
    // The switch-swipes (types 15 to 18) are drawn with an arrow tail.
    LaneSwitchJudge::SwipeEnds SwipeEndsDrawn() const override { return LaneSwitchJudge::SwipeEnds::SwitchSwipes; }
    const ConfigNote* NoteAsDrawn() const override { return &_note; }
    // The swipe's effect shows at the tail's lane, where the finger holds.
    engine::Vector3 SwipeEffectPoint() override;
    void Start() override { _SubLongNote_OnStart(); }
    void LateUpdate() override;
    virtual void _SubLongNote_OnStart();
    void SetSubsActive(bool active);
    // The note's segments from the normalised copy, each shown unless it has nothing to show
    // or the note's segments are hidden.
    void LayOutSubs();
    void HideAllSubs();
    TrimSubSwitchNoteViewV2* TailObjectFor(NoteType type);
    // Copies `src` into `dst` like ConfigNote::Clone, reusing dst's storage.
    static void CopyNote(ConfigNote& dst, const ConfigNote& src);

    ConfigNote _note;
    ConfigNote _twinNote;
    std::vector<engine::WeakRef<TrimSubSwitchNoteViewV2>> _subs;
    engine::WeakRef<SwitchNoteTapView_MultipleV2> _customTapView;
    int _startLane = 0;
    int _endLane = 0;
    bool _isSetup3DModel = false;
    float _modelScaleY = 1.0f;
    bool _hideSubsPending = false;
    bool _layoutPending = false;
    // Whether the note's segments are shown: from the layout on, until InActiveMesh (and
    // again from ActiveMesh).
    bool _meshShown = false;
};
