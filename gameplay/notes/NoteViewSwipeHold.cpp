/*
 * Shows the swipe effect of a hold-swipe at the view's own position.
 */
#include "gameplay/notes/NoteViewSwipeHold.h"

engine::Vector3 NoteViewSwipeHold::SwipeEffectPoint() {
    return transform()->position();
}
