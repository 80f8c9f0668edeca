#include "gameplay/notes/NoteViewSwipeHold.h"

#include "content/ConfigNote.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gameplay/effects/INoteTapEffectManager.h"

void NoteViewSwipeHold::CustomInitialized() {
    NoteViewStandardHold::CustomInitialized();
    _holdingTimeToSwipeable = 0.0f;
    _holdingTimeToMiss = TravelTime(STANDARD_NOTE_SIZE) + (_data ? _data->Duration : 0.0f) + SWIPE_GRACE;
}

bool NoteViewSwipeHold::CheckHoldingJourney() {
    if (IsAuto && _state == NoteState::Holding && _lifeTime.TotalHolding() >= (_data ? _data->Duration : 0.0f)) {
        OnInputSwipe(GetSwipeDirection());
        if (_state != NoteState::Holding) return false;
    }
    TickWhileHolding();
    if (_holdingTimeToMiss < _lifeTime.TotalHolding()) {
        OnMissing(MissingReason::end_missed_swipe, false);
        return false;
    }
    return true;
}

bool NoteViewSwipeHold::OnInputSwipe(NoteSwipeDirection direction) {
    DetachFromFinger();
    if (!_running) return false;
    MissingReason reason = MissingReason::end_wrong_swipe;
    if (_lifeTime.TotalHolding() <= _holdingTimeToSwipeable) {
        reason = MissingReason::swipe_early;
    } else if (CheckSwipeDirection(direction)) {
        _swiped = true;
        if (_onSwipe) _onSwipe(this, direction);
        if (INoteTapEffectManager* effects = Effects())
            effects->Show(Type(), transform()->position(), 1.0f, Speed(), _data);
        OnUnused();
        return true;
    }
    OnMissing(reason, false);
    return false;
}

void NoteViewSwipeHold::OnInputEndHold() {
    if (HasEndedHold() || _state == NoteState::None) return;
    if (!_swiped) {
        OnMissing(MissingReason::no_swipe, false);
        return;
    }
    DetachFromFinger();
    _endHoldAt = _lifeTime.elapsed > 0.0f ? _lifeTime.elapsed : 1e-6f;
    if (_onEndHold) _onEndHold(this);
    OnUnused();
}

void NoteViewSwipeHold::BeforeShowFailEffect(bool /*playAni*/) {
    if (_isHolding)
        if (engine::Transform* holder = _holdingHolder.get()) holder->gameObject()->SetActive(false);
}

void NoteViewSwipeHold::OnUnused() {
    NoteViewStandardHold::OnUnused();
    _swiped = false;
}
