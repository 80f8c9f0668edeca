/*
 * Lets the base view update first, then sets the arrow at `_distance` less its padding, no lower
 * than `_arrowMinZ`.
 */
#include "gameplay/notes/HoldSwipeNoteTapView.h"

#include <algorithm>

#include "engine/core/Transform.h"

void HoldSwipeNoteTapView::UpdateViewLength(float remainTime) {
    HoldNoteTapView::UpdateViewLength(remainTime);
    if (engine::Transform* arrow = _spriteArrow.get())
        arrow->SetLocalPosition({_arrowPosition.x, _arrowPosition.y, std::max(_distance - _arrowPaddingZ, _arrowMinZ)});
}
