/*
 * Draws a switch note's path as a chain of segments, working from a private copy of the chart's
 * note. CustomInitialized fills that copy, and UpdateViewLength then finds its lanes, normalises
 * its times and either lays out the segments or leaves them pending while nothing is drawn.
 * LateUpdate or Subs() completes a pending layout, and OnUnused returns the segments for the next
 * note. The segments and the holding view are given the address of the same copy, so it has to
 * stay in place while they use it. GetTailPoint and GetMaxSwitchDeltaX use the start lane that
 * UpdateViewLength stores, so they depend on it having run.
 */
#include "gameplay/notes/switch/NoteViewSwitchNoteV2_RoundJoin_MultipleV2.h"

#include <algorithm>
#include <cmath>

#include "base/core/MyDebug.h"
#include "common/GameStaticFlag.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "gameplay/effects/INoteTapEffectManager.h"
#include "gameplay/notes/NoteLanes.h"
#include "gameplay/notes/switch/NoteDefines.h"
#include "gameplay/notes/switch/SwitchClip.h"
#include "gameplay/notes/switch/SwitchNoteTapView_MultipleV2.h"

namespace {

constexpr float H = NoteDefines::STANDARD_NOTE_SIZE_HALF;
constexpr float LANE_WIDTH = TrimSubSwitchNoteViewV2::LANE_WIDTH;

void PlaceHolder(const engine::WeakRef<engine::Transform>& holder, engine::Vector3 at) {
    if (engine::Transform* t = holder.get()) t->SetLocalPosition(at);
}

// Turns a switch-swipe into the plain swipe of the same direction for the fail effect; other types
// give None.
NoteType ShortSwipeOf(NoteType t) {
    switch (t) {
        case NoteType::SwitchSwipeTop:
            return NoteType::Top;
        case NoteType::SwitchSwipeBottom:
            return NoteType::Bottom;
        case NoteType::SwitchSwipeLeft:
            return NoteType::Left;
        case NoteType::SwitchSwipeRight:
            return NoteType::Right;
        default:
            return NoteType::None;
    }
}

}  // namespace

// Works in place on triples whose second and third values are a start and an end time. The steps
// build on each other: the head is lengthened first, later starts are pushed clear of it, and
// empty rests are opened last. Each call extends the final end again, so it expects a fresh copy.
void NoteViewSwitchNoteV2_RoundJoin_MultipleV2::NormaliseSwitchTimes(std::vector<float>& sw, float mps,
                                                                     float betterMinHead) {
    // Rounds down to whole triples, so stray trailing values are neither read nor changed.
    const size_t n = sw.size() / 3 * 3;
    if (n < 3) return;
    const float speed = std::fabs(mps);
    // Too slow or non-finite a speed makes every length worth zero time, which avoids a division
    // by zero or NaN times.
    const bool moves = speed >= NoteViewBase::MIN_SPEED && std::isfinite(speed);
    auto t = [moves, speed](float length) { return moves ? length / speed : 0.0f; };

    float& s0 = sw[1];
    float& e0 = sw[2];
    // Example at speed 10 with times 0-0 and 0.1-0.1: the head ends at 0.125, the second start
    // moves to 0.165 to keep the 0.4 gap, and the second end, now behind its start, moves to
    // 0.205.
    if (n == 6 && e0 - s0 < t(TWO_TRIPLE_MIN_HEAD)) {
        e0 = s0 + t(TWO_TRIPLE_MIN_HEAD);
        if (sw[4] < e0 + t(MIN_GAP)) sw[4] = e0 + t(MIN_GAP);
        if (sw[4] >= sw[5]) sw[5] = sw[4] + t(MIN_GAP);
    }
    // Mainly for longer paths, since a two-triple head already has 1.25 units by now and the
    // default minimum is 1.2.
    if (e0 - s0 < t(betterMinHead) || e0 == s0) e0 = s0 + t(betterMinHead);
    // At speed 10, a nine-value path starting 0-0.05 and 0.1-0.1 gets a head ending at 0.12. That
    // overlaps the second start, so the second triple becomes 0.18-0.18, and the loop below opens
    // it to 0.18-0.26.
    if (n >= 6 && e0 > sw[4]) {
        sw[4] = e0 + t(OVERLAP_GAP);
        if (sw[4] >= sw[5]) sw[5] = sw[4];
    }
    // The bound lets the last triple in too, so a final rest of no length is opened as well. The
    // exact comparison works because the step above makes both times equal by assignment.
    for (size_t k = 3; k + 2 < n; k += 3)
        if (sw[k + 1] == sw[k + 2]) sw[k + 2] += t(MIN_MIDDLE_REST);
    sw[n - 1] += t(H);
}

void NoteViewSwitchNoteV2_RoundJoin_MultipleV2::CopyNote(ConfigNote& dst, const ConfigNote& src) {
    dst.ID = src.ID;
    dst.SFX = src.SFX;
    dst.AppearTime = src.AppearTime;
    dst.AppearTimeLate = src.AppearTimeLate;
    dst.PerfectTime = src.PerfectTime;
    dst.Duration = src.Duration;
    dst.OriginalDuration = src.OriginalDuration;
    dst.Lane = src.Lane;
    dst.Type = src.Type;
    dst.VFX = src.VFX;
    dst.Skipped = src.Skipped;
    dst.Scored = src.Scored;
    dst.Finished = src.Finished;
    dst.TappedResult = src.TappedResult;
    dst.Switch.assign(src.Switch.begin(), src.Switch.end());
    // The source's twin pointer is not carried over, so a copy never points back into the chart;
    // CustomInitialized links the two copies itself.
    dst.Twin = nullptr;
    dst.EndLane = src.EndLane;
    dst.Stage = 0;
}

void NoteViewSwitchNoteV2_RoundJoin_MultipleV2::_SubLongNote_OnStart() {
    LaneSwitchView::Start();
    _hideSubsPending = true;
}

void NoteViewSwitchNoteV2_RoundJoin_MultipleV2::LateUpdate() {
    LaneSwitchView::LateUpdate();
    // Catches up once drawing is on again; until then the flag stays set and this is retried on
    // each update.
    if (_layoutPending && !GameStaticFlag::DrawsNothing) LayOutPending();
    if (!_hideSubsPending) return;
    // One frame after the start: the template's segments go unless a note is laid out.
    _hideSubsPending = false;
    if (!_isSetup3DModel) HideAllSubs();
}

void NoteViewSwitchNoteV2_RoundJoin_MultipleV2::HideAllSubs() {
    for (auto* tail : {&_subTailArrowUp, &_subTailArrowDown, &_subTailArrowLeft, &_subTailArrowRight})
        if (TrimSubSwitchNoteViewV2* sub = tail->get()) sub->gameObject()->SetActive(false);
    _templateOfSub.HideAll();
}

void NoteViewSwitchNoteV2_RoundJoin_MultipleV2::SetSubsActive(bool active) {
    for (const auto& weak : _subs)
        if (TrimSubSwitchNoteViewV2* sub = weak.get())
            if (!active || !sub->IgnoreMe()) sub->gameObject()->SetActive(active);
}

void NoteViewSwitchNoteV2_RoundJoin_MultipleV2::ActiveMesh() {
    LaneSwitchView::ActiveMesh();
    // Remembered even when no segments exist yet, because LayOutSubs reads it to decide whether
    // new segments start visible.
    _meshShown = true;
    SetSubsActive(true);
}

void NoteViewSwitchNoteV2_RoundJoin_MultipleV2::InActiveMesh() {
    LaneSwitchView::InActiveMesh();
    _meshShown = false;
    SetSubsActive(false);
}

void NoteViewSwitchNoteV2_RoundJoin_MultipleV2::CustomInitialized() {
    // Copied before the base initialises, since NoteAsDrawn() hands out this copy and would
    // otherwise still describe the previous note.
    CopyNote(_note, *_data);
    if (_data->Twin) {
        CopyNote(_twinNote, *_data->Twin);
        _note.Twin = &_twinNote;
    }
    LaneSwitchView::CustomInitialized();
    // Null when the holding view is of another kind; later uses check for that and skip the tap
    // view.
    _customTapView = dynamic_cast<SwitchNoteTapView_MultipleV2*>(_holdingView.get());
    if (SwitchNoteTapView_MultipleV2* tapView = _customTapView.get()) {
        tapView->Data = &_note;
        tapView->LayOutWhenDrawn = true;
    }

    _isSetup3DModel = false;
    _subs.clear();
    HideAllSubs();
    // The holders may still carry the offsets of an earlier twin note, as OnUnused leaves them
    // alone.
    PlaceHolder(_normalHolder, engine::Vector3::zero());
    PlaceHolder(_holdingHolder, engine::Vector3::zero());
    _modelScaleY = 1.0f;

    const ConfigNote* twin = _data->Twin;
    if (twin && twin->Type == _data->Type && twin->Switch.size() == _data->Switch.size()) {
        _modelScaleY = TWIN_SCALE_Y;
        // Both twins evaluate this for themselves, and for two different lanes just one is raised:
        // 0 over 1, 0 over 2, and 2 over 1. With equal lanes neither is.
        const bool raised =
            (_data->Lane == 0 && (twin->Lane == 1 || twin->Lane == 2)) || (_data->Lane == 2 && twin->Lane == 1);
        if (raised) {
            PlaceHolder(_normalHolder, {0.0f, 0.03f, 0.0f});
            PlaceHolder(_holdingHolder, {0.0f, -0.01f, 0.0f});
        } else {
            PlaceHolder(_holdingHolder, {0.0f, -0.02f, 0.0f});
        }
    }
}

TrimSubSwitchNoteViewV2* NoteViewSwitchNoteV2_RoundJoin_MultipleV2::TailObjectFor(NoteType type) {
    TrimSubSwitchNoteViewV2* tail = nullptr;
    switch (type) {
        case NoteType::SwitchSwipeTop:
            tail = _subTailArrowUp.get();
            break;
        case NoteType::SwitchSwipeBottom:
            tail = _subTailArrowDown.get();
            break;
        case NoteType::SwitchSwipeLeft:
            tail = _subTailArrowLeft.get();
            break;
        case NoteType::SwitchSwipeRight:
            tail = _subTailArrowRight.get();
            break;
        default:
            break;
    }
    // A missing arrow falls back to a pooled segment, as does a type without a swipe.
    return tail ? tail : _templateOfSub.Take();
}

void NoteViewSwitchNoteV2_RoundJoin_MultipleV2::UpdateViewLength() {
    LaneSwitchView::UpdateViewLength();
    _subs.clear();
    const int triples = static_cast<int>(_note.Switch.size() / 3);
    if (triples < 2) {
        // The manager never hands this view such a note; draw nothing rather than guess.
        MyDebug::Error("Switch note " + std::to_string(_note.ID) + " has no path of two lanes to draw");
        // The clamp matters because GetTailPoint uses the start lane as an array index.
        _startLane = _endLane = std::clamp(_note.Lane, 0, 2);
        _isSetup3DModel = true;
        return;
    }
    const LaneSwitchJudge::Lanes lanes = LaneSwitchJudge::LanesOf(_note.Switch, _note.Lane);
    _startLane = lanes.start;
    _endLane = lanes.end;
    NormaliseSwitchTimes(_note.Switch, Speed(), _betterMinHead);
    _isSetup3DModel = true;
    // Segments are shown as they are laid out, until the note's meshes are next hidden.
    _meshShown = true;
    // Drawing only: nothing the play decides reads the segments.
    if (GameStaticFlag::DrawsNothing)
        _layoutPending = true;
    else
        LayOutSubs();
}

void NoteViewSwitchNoteV2_RoundJoin_MultipleV2::LayOutSubs() {
    // With n triples there are 2n - 1 segments, enough for one per triple and one between each
    // neighbouring pair: two triples give indices 0 to 2, three give 0 to 4. The last index takes
    // the arrow tail.
    const int last = 2 * static_cast<int>(_note.Switch.size() / 3) - 2;
    TrimSubSwitchNoteViewV2* prev = nullptr;
    for (int i = 0; i <= last; ++i) {
        TrimSubSwitchNoteViewV2* sub = i == last ? TailObjectFor(_note.Type) : _templateOfSub.Take();
        // A segment that cannot be had is left out, and the next one is chained to the last that
        // was obtained.
        if (!sub) continue;
        // Laid out before it is shown: a segment with nothing to show is never switched on.
        sub->SetUp(i, &_note, Speed(), prev, _modelScaleY);
        sub->gameObject()->SetActive(_meshShown && !sub->IgnoreMe());
        _subs.emplace_back(sub);
        prev = sub;
    }
}

void NoteViewSwitchNoteV2_RoundJoin_MultipleV2::LayOutPending() {
    if (!_layoutPending) return;
    // Cleared before the work, so further calls from LateUpdate or Subs() cannot take a second set
    // of segments from the pool.
    _layoutPending = false;
    LayOutSubs();
    if (SwitchNoteTapView_MultipleV2* tapView = _customTapView.get()) tapView->LayOutPending();
}

engine::Vector3 NoteViewSwitchNoteV2_RoundJoin_MultipleV2::SwipeEffectPoint() {
    const engine::Vector3 tail = GetTailPoint();
    return {tail.x, _touchPosition.y, _touchPosition.z};
}

void NoteViewSwitchNoteV2_RoundJoin_MultipleV2::ShowFailEffect(MissingReason reason, bool playAni) {
    INoteTapEffectManager* effects = Effects();
    if (!effects) return;
    switch (reason) {
        case MissingReason::end_missed_swipe:
        case MissingReason::end_wrong_swipe:
        case MissingReason::swipe_early:
        case MissingReason::no_swipe: {
            // A failed swipe shows the short swipe's effect in the tail's lane at the touch's
            // height and depth, instead of redrawing the whole path.
            const engine::Vector3 tail = GetTailPoint();
            effects->Show_Delay(ShortSwipeOf(Type()), {tail.x, _touchPosition.y, _touchPosition.z}, 1, Speed(), true,
                                0.0f, playAni, &_note);
            return;
        }
        default:
            break;
    }
    // The fail effect redraws the path: it gets the normalised copy, not the chart's times.
    IHoldNoteTapView* holdingView = _holdingView.get();
    const float size = holdingView ? holdingView->CalculateYSize(Speed(), _cachedRemainTime) : 0.0f;
    effects->Show_Delay(Type(), transform()->position(), 1, Speed(), true, size, playAni, &_note);
}

void NoteViewSwitchNoteV2_RoundJoin_MultipleV2::OnTappedAndSnapped() {
    // The near edge of the note, half a note length before its centre; the holding view is told to
    // hide from there. Without a screen fraction no hide point is set.
    const engine::Vector3 point = transform()->position() - engine::Vector3{0.0f, 0.0f, H};
    float rate = 0.0f;
    if (!SwitchClip::ScreenFraction(point, static_cast<float>(engine::Screen::height()), rate)) return;
    if (SwitchNoteTapView_MultipleV2* tapView = _customTapView.get()) tapView->SetHidePoint(rate, point);
}

engine::Vector3 NoteViewSwitchNoteV2_RoundJoin_MultipleV2::GetTailPoint() {
    const engine::Vector3 p = transform()->position();
    const float x =
        NoteLanes::X[static_cast<size_t>(_startLane)] + static_cast<float>(_endLane - _startLane) * LANE_WIDTH;
    // Depth comes from the chart's duration, not the normalised times, so lengthening the drawn
    // path does not move this point. At speed 10 a duration of 0.5 puts it 5 units beyond the
    // note.
    return {x, p.y, p.z + Speed() * (_data ? _data->Duration : 0.0f)};
}

engine::Vector2 NoteViewSwitchNoteV2_RoundJoin_MultipleV2::GetMaxSwitchDeltaX() {
    const LaneSwitchJudge::Lanes lanes = LaneSwitchJudge::LanesOf(_note.Switch, _note.Lane);
    // Offsets are relative to the start lane, lowest first: a path starting in lane 1 and covering
    // 0 to 2 gives minus and plus one lane width.
    return {static_cast<float>(lanes.lowest - _startLane) * LANE_WIDTH,
            static_cast<float>(lanes.highest - _startLane) * LANE_WIDTH};
}

void NoteViewSwitchNoteV2_RoundJoin_MultipleV2::OnUnused() {
    LaneSwitchView::OnUnused();
    // Every segment goes back to the view's pool, recycled, whatever ended the note.
    for (const auto& weak : _subs)
        if (TrimSubSwitchNoteViewV2* sub = weak.get()) {
            sub->Recycle();
            sub->gameObject()->SetActive(false);
        }
    _subs.clear();
    if (SwitchNoteTapView_MultipleV2* tapView = _customTapView.get()) tapView->Release();
    _isSetup3DModel = false;
    // Drops a layout that never happened, so LateUpdate does not lay out segments for a note that
    // has ended.
    _layoutPending = false;
}
