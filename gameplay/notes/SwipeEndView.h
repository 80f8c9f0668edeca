#pragma once
// A held note view whose end is a swipe, on top of its hold view: held like a hold note, then
// swiped in the note's direction (the referee decides, by SwipeEndJudge's rules). Lifting
// without a swipe, swiping early, in the wrong direction or after the window are misses; auto
// play swipes once the duration has been held. The views differ only in drawing: where the swipe's effect shows,
// whether a note of theirs ends in a swipe at all, and what they do while held.
#include "content/ConfigNote.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gameplay/effects/INoteTapEffectManager.h"
#include "gameplay/play/Referee.h"

template <typename TBase>
class SwipeEndView : public TBase {
public:
    static constexpr float SWIPE_GRACE = SwipeEndJudge::SWIPE_GRACE;

    void OnUnused() override {
        TBase::OnUnused();
        _swiped = false;
    }
    void CustomInitialized() override {
        TBase::CustomInitialized();
        _holdingTimeToSwipeable = 0.0f;
        _holdingTimeToMiss = Referee::SwipeWindowEnd(this->TravelTime(TBase::STANDARD_NOTE_SIZE), Duration());
    }
    bool CheckHoldingJourney() override {
        if (!EndsInSwipe()) return TBase::CheckHoldingJourney();
        if (Referee::AutoSwipeDue(this->IsAuto, this->_state == NoteState::Holding, Held(), Duration())) {
            OnInputSwipe(this->GetSwipeDirection());
            if (this->_state != NoteState::Holding) return false;
        }
        this->TickWhileHolding();
        WhileHeld();
        if (Referee::SwipeWindowPassed(Held(), _holdingTimeToMiss)) {
            this->OnMissing(MissingReason::end_missed_swipe, false);
            return false;
        }
        return true;
    }
    bool OnInputSwipe(NoteSwipeDirection direction) override {
        if (!EndsInSwipe()) return false;
        this->DetachFromFinger();
        if (!this->_running) return false;
        const Referee::Swipe swipe =
            Referee::JudgeHeldSwipe(Held(), _holdingTimeToSwipeable, this->CheckSwipeDirection(direction));
        if (swipe != Referee::Swipe::Hit) {
            this->OnMissing(Referee::MissOf(swipe), false);
            return false;
        }
        _swiped = true;
        if (this->_onSwipe) this->_onSwipe(this, direction);
        if (INoteTapEffectManager* effects = this->Effects())
            effects->Show(this->Type(), SwipeEffectPoint(), 1.0f, this->Speed(), this->_data);
        this->OnUnused();
        return true;
    }
    void OnInputEndHold() override {
        switch (Referee::JudgeRelease(this->HasEndedHold(), this->_state != NoteState::None, EndsInSwipe(), _swiped)) {
            case Referee::Release::Ignored:
                return;
            case Referee::Release::Missed:
                this->OnMissing(MissingReason::no_swipe, false);
                return;
            case Referee::Release::Ended:
                TBase::OnInputEndHold();
                return;
        }
    }
    void BeforeShowFailEffect(bool /*playAni*/) override {
        if (this->_isHolding)
            if (engine::Transform* holder = this->_holdingHolder.get()) holder->gameObject()->SetActive(false);
    }

    float HoldingTimeToMiss() const { return _holdingTimeToMiss; }
    bool Swiped() const { return _swiped; }

protected:
    // Whether this note's end is a swipe (a view may draw notes of both kinds).
    virtual bool EndsInSwipe() const { return true; }
    // Each frame the note is held, after the hold's ticks.
    virtual void WhileHeld() {}
    // Where the taken swipe's effect shows.
    virtual engine::Vector3 SwipeEffectPoint() { return this->GetTailPoint(); }

    float Held() const { return this->_lifeTime.TotalHolding(); }
    float Duration() const { return this->_data ? this->_data->Duration : 0.0f; }

    float _holdingTimeToMiss = 0.0f;
    float _holdingTimeToSwipeable = 0.0f;
    bool _swiped = false;
};
