#pragma once
// A note held, then swiped (the four hold-swipes): SwipeEndView judges its end; its swipe's
// effect shows where the note is.
#include "gameplay/notes/NoteViewStandardHold.h"
#include "gameplay/notes/SwipeEndView.h"

class NoteViewSwipeHold : public SwipeEndView<NoteViewStandardHold> {
protected:
    engine::Vector3 SwipeEffectPoint() override;
};
