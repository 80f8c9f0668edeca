#pragma once
// The holding view of a hold-swipe note: the hold sprite with the swipe arrow riding at its
// far end, never nearer than a minimum depth.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "gameplay/notes/HoldNoteTapView.h"

namespace engine {
class Transform;
}

class HoldSwipeNoteTapView : public HoldNoteTapView {
public:
    // Scene values.
    engine::WeakRef<engine::Transform> _spriteArrow;
    float _arrowPaddingZ = 0.0f;
    float _arrowMinZ = 0.0f;
    // x and y are scene values; z follows the length.
    engine::Vector3 _arrowPosition{};

    void UpdateViewLength(float remainTime) override;
};
