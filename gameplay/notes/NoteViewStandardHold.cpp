/*
 * Runs a note that is held for its duration, from sizing its body to scoring and ending the hold.
 * The set-up counts how many ticks the duration allows, then builds the look with the normal parts
 * showing. A taken tap switches the view to its holding parts, and from then on
 * CheckHoldingJourney scores ticks and watches for the end while LateUpdate shrinks the bar. The
 * duration running out and the finger lifting both finish in OnInputEndHold, which reports the end
 * before the view is cleared for its next note.
 */
#include "gameplay/notes/NoteViewStandardHold.h"

#include <cmath>

#include "content/ConfigNote.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "gameplay/effects/INoteTapEffectManager.h"
#include "gameplay/notes/HoldNoteTapView.h"
#include "gameplay/play/Referee.h"
#include "gameplay/play/rules/ScoreFormulaV2.h"

namespace {

void SetHolderActive(const engine::WeakRef<engine::Transform>& holder, bool active) {
    if (engine::Transform* t = holder.get()) t->gameObject()->SetActive(active);
}

}  // namespace

// The id is looked up on the first call and kept, so later length updates skip the lookup by name.
int NoteViewStandardHold::LengthExtend() {
    static const int id = engine::Shader::PropertyToID("_LengthExtend");
    return id;
}

void NoteViewStandardHold::Start() {
    // The body's block starts as whatever the template put on the renderer.
    if (engine::Renderer* renderer = _renderer.get()) renderer->GetPropertyBlock(_materialBlock);
    _hasMaterialBlock = true;
}

void NoteViewStandardHold::UpdateViewLength() {
    const float duration = _data ? _data->Duration : 0.0f;
    // The length runs from the head's centre point to the tail plus half a head. At speed 10 for 1
    // s it is 10.706695; with the default pivot and no reduction the extension is 10 / 1.41339,
    // about 7.08 heads.
    const float length = Speed() * duration + STANDARD_NOTE_SIZE_HALF;
    _cachedDistance = length - _reduceAssetHeight;
    _cachedLengthExtend = (length - _reduceAssetHeight - _notePivotToUpSize) / STANDARD_NOTE_SIZE;
    _cachedLengthExtendWithoutReduceAssetHeight = (length - _notePivotToUpSize) / STANDARD_NOTE_SIZE;
    engine::Renderer* renderer = _renderer.get();
    if (!renderer) return;
    // The current block is read back before the write, so other properties set on the renderer
    // survive.
    renderer->GetPropertyBlock(_materialBlock);
    _hasMaterialBlock = true;
    _materialBlock.SetFloat(LengthExtend(), _cachedLengthExtend);
    renderer->SetPropertyBlock(_materialBlock);
}

void NoteViewStandardHold::CustomInitialized() {
    _tickDuration = ScoreFormulaV2::TickDuration;
    const float duration = _data ? _data->Duration : 0.0f;
    // A chart without a usable beat gives no ticks rather than dividing by nothing.
    if (_tickDuration > 0.0f && std::isfinite(_tickDuration) && duration > 0.0f)
        _maxHoldTickCount = static_cast<int>(std::floor(duration / _tickDuration));
    else
        _maxHoldTickCount = 0;
    if (Type() == NoteType::Hold) CheckAndChangeMaterialOfHoldingSprite();
}

void NoteViewStandardHold::CheckAndChangeMaterialOfHoldingSprite() {
    if (!_data || !_data->Twin) return;
    const ConfigNote& twin = *_data->Twin;
    // Twins of equal length keep the normal material, as do twins of different kinds.
    if (twin.Type != _data->Type || twin.Duration == _data->Duration) return;
    if (auto* holdView = dynamic_cast<HoldNoteTapView*>(_holdingView.get()))
        holdView->UseAlternativeMaterial(_data->Lane < twin.Lane);
}

void NoteViewStandardHold::GenerateMesh() {
    ApplyThemeColor();
    UpdateViewLength();
    // The holding view gets its speed and duration before UpdateHoldingSprite asks it for a
    // length.
    if (IHoldNoteTapView* holdingView = _holdingView.get()) holdingView->SetUp(Speed(), _data ? _data->Duration : 0.0f);
    UpdateHoldingSprite();
    SetHolding(false);
}

bool NoteViewStandardHold::OnInputTap(engine::Vector3 worldPosition) {
    _touchPosition = worldPosition;
    // The callback runs before the state becomes Holding. The touch point is stored first because
    // SetHolding measures from it.
    if (_onTap) _onTap(this);
    _state = NoteState::Holding;
    SetHolding(true);
    Judge().StartHold(_data ? _data->ID : 0);
    return true;
}

void NoteViewStandardHold::SetHolding(bool yes) {
    _isHolding = yes;
    _isStartHoldingFrame = yes;
    if (yes) {
        _lifeTime.holdingTapOffset = TravelTime(std::fabs(_touchPosition.y - transform()->position().y));
        // At speed 7 the head start is worth 0.05 s, so with a 0.5 s tick the first one needs only
        // 0.45 s more.
        _lifeTime.holdingScoreElapsed = TravelTime(TICK_HEAD_START);
        SetHolderActive(_normalHolder, false);
        SetHolderActive(_holdingHolder, true);
        UpdateHoldingSprite();
    } else {
        SetHolderActive(_normalHolder, true);
        SetHolderActive(_holdingHolder, false);
    }
}

void NoteViewStandardHold::UpdateHoldingSprite() {
    const float remain = (_data ? _data->Duration : 0.0f) - _lifeTime.TotalHolding();
    // The remainder is stored even at zero or below, while the bar then keeps its last drawn
    // length. ShowFailEffect sizes its effect from this value.
    _cachedRemainTime = remain;
    if (remain > 0.0f)
        if (IHoldNoteTapView* holdingView = _holdingView.get()) holdingView->UpdateViewLength(remain);
}

void NoteViewStandardHold::LateUpdate() {
    // SetHolding has already sized the bar for this frame.
    if (_isStartHoldingFrame) {
        _isStartHoldingFrame = false;
        return;
    }
    if (_isHolding) UpdateHoldingSprite();
}

void NoteViewStandardHold::TickWhileHolding() {
    if (!Referee::HoldTickDue(_holdTickCount, _maxHoldTickCount, _lifeTime.holdingScoreElapsed, _tickDuration)) return;
    // Subtracting keeps the surplus: 0.52 s held against a 0.5 s tick leaves 0.02 s towards the
    // next one.
    _lifeTime.holdingScoreElapsed -= _tickDuration;
    ++_holdTickCount;
    if (_onScoreWhileHolding) _onScoreWhileHolding(this);
}

bool NoteViewStandardHold::CheckHoldingJourney() {
    // Ticks go first, because ending the hold clears the tick counters.
    TickWhileHolding();
    if (Referee::HoldRunOut(_data ? _data->Duration : 0.0f, _lifeTime.TotalHolding())) {
        OnInputEndHold();
        return false;
    }
    return true;
}

void NoteViewStandardHold::OnInputEndHold() {
    // Once per hold: the duration running out and the finger lifting may both report it, and
    // a recycled view has no hold left to end.
    if (Referee::JudgeRelease(HasEndedHold(), _state != NoteState::None, false, false) != Referee::Release::Ended)
        return;
    DetachFromFinger();
    // Marked before the callback, since HasEndedHold reads this value.
    _endHoldAt = Referee::HoldEndMoment(_lifeTime.elapsed);
    Judge().EndHold(_data ? _data->ID : 0);
    if (_onEndHold) _onEndHold(this);
    // Comes last, so the end callback can still read the tick counts.
    OnUnused();
}

void NoteViewStandardHold::ShowFailEffect(MissingReason /*reason*/, bool playAni) {
    INoteTapEffectManager* effects = Effects();
    if (!effects) return;
    IHoldNoteTapView* holdingView = _holdingView.get();
    const float size = holdingView ? holdingView->CalculateYSize(Speed(), _cachedRemainTime) : 0.0f;
    effects->Show_Delay(Type(), transform()->position(), 1, Speed(), true, size, playAni, _data);
}

void NoteViewStandardHold::OnUnused() {
    NoteViewBase::OnUnused();
    _isHolding = false;
    _isStartHoldingFrame = false;
    _endHoldAt = 0.0f;
    _tickDuration = 0.0f;
    _holdTickCount = 0;
    _maxHoldTickCount = 0;
    // Pooled views are reused, so the next note must not inherit the alternative material.
    if (auto* holdView = dynamic_cast<HoldNoteTapView*>(_holdingView.get())) holdView->UseAlternativeMaterial(false);
}
