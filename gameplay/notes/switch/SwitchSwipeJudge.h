#pragma once
// The swipe judgement of a single-change switch note that ends in a swipe, on top of its
// note view: held like a hold note, then swiped in the note's direction. The swipe window is
// open while the total holding time lies in (0, duration + 0.15 + head length / speed];
// lifting without a swipe, swiping in the wrong direction or after the window are misses.
// Auto play swipes once the duration has been held (the hold-swipe kinds 10 to 13 too).
#include "content/ConfigNote.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gameplay/effects/INoteTapEffectManager.h"

template <typename TBase>
class SwitchSwipeJudge : public TBase {
public:
    static constexpr float SWIPE_GRACE = 0.15f;

    void OnUnused() override {
        TBase::OnUnused();
        _swiped = false;
    }
    void CustomInitialized() override {
        TBase::CustomInitialized();
        _holdingTimeToSwipeable = 0.0f;
        _holdingTimeToMiss =
            this->TravelTime(TBase::STANDARD_NOTE_SIZE) + (this->_data ? this->_data->Duration : 0.0f) + SWIPE_GRACE;
    }
    bool CheckHoldingJourney() override {
        const float duration = this->_data ? this->_data->Duration : 0.0f;
        if (this->IsAuto && this->_state == NoteState::Holding && this->_lifeTime.TotalHolding() >= duration) {
            OnInputSwipe(this->GetSwipeDirection());
            if (this->_state != NoteState::Holding) return false;
        }
        this->TickWhileHolding();
        if (_holdingTimeToMiss < this->_lifeTime.TotalHolding()) {
            this->OnMissing(MissingReason::end_missed_swipe, false);
            return false;
        }
        return true;
    }
    bool OnInputSwipe(NoteSwipeDirection direction) override {
        this->DetachFromFinger();
        if (!this->_running) return false;
        MissingReason reason = MissingReason::end_wrong_swipe;
        if (this->_lifeTime.TotalHolding() <= _holdingTimeToSwipeable) {
            reason = MissingReason::swipe_early;
        } else if (this->CheckSwipeDirection(direction)) {
            _swiped = true;
            if (this->_onSwipe) this->_onSwipe(this, direction);
            if (INoteTapEffectManager* effects = this->Effects())
                effects->Show(this->Type(), this->GetTailPoint(), 1.0f, this->Speed(), this->_data);
            this->OnUnused();
            return true;
        }
        this->OnMissing(reason, false);
        return false;
    }
    void OnInputEndHold() override {
        if (this->HasEndedHold() || this->_state == NoteState::None) return;
        if (!_swiped) {
            this->OnMissing(MissingReason::no_swipe, false);
            return;
        }
        this->DetachFromFinger();
        this->_endHoldAt = this->_lifeTime.elapsed > 0.0f ? this->_lifeTime.elapsed : 1e-6f;
        if (this->_onEndHold) this->_onEndHold(this);
        this->OnUnused();
    }
    void BeforeShowFailEffect(bool /*playAni*/) override {
        if (this->_isHolding)
            if (engine::Transform* holder = this->_holdingHolder.get()) holder->gameObject()->SetActive(false);
    }

    float HoldingTimeToMiss() const { return _holdingTimeToMiss; }
    bool Swiped() const { return _swiped; }

protected:
    float _holdingTimeToMiss = 0.0f;
    float _holdingTimeToSwipeable = 0.0f;
    bool _swiped = false;
};
