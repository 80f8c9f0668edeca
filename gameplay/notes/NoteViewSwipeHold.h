#pragma once
// A note held, then swiped (the four hold-swipes). The swipe window is open while the total
// holding time lies in (0, duration + 0.15 + head length / speed]; lifting without a swipe,
// swiping early, in the wrong direction or after the window are misses.
#include "gameplay/notes/NoteViewStandardHold.h"

class NoteViewSwipeHold : public NoteViewStandardHold {
public:
    // Grace after the duration in which the swipe is still taken.
    static constexpr float SWIPE_GRACE = 0.15f;

    void OnUnused() override;
    void CustomInitialized() override;
    bool CheckHoldingJourney() override;
    bool OnInputSwipe(NoteSwipeDirection direction) override;
    void OnInputEndHold() override;
    void BeforeShowFailEffect(bool playAni) override;

    float HoldingTimeToMiss() const { return _holdingTimeToMiss; }
    bool Swiped() const { return _swiped; }

protected:
    float _holdingTimeToMiss = 0.0f;
    float _holdingTimeToSwipeable = 0.0f;
    bool _swiped = false;
};
