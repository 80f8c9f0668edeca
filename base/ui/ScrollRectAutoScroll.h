#pragma once
// Scrolls its scroll view so that a chosen child of the content sits on a target point of
// the viewport, animated or snapped, with the content kept within its edges. While it
// moves, the scroll view has no inertia, is clamped and its image catches no touches; the
// end of the movement gives back the inertia and touch catching the view had, and the
// elastic movement type when the view was elastic. A movement cut short by the object
// being switched off is finished at once, so the view is never left changed.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

class ScrollRectAutoScroll : public engine::Component {
public:
    static constexpr float FINISH_DELAY = 0.1f;

    float tweenDuration = 0.15f;
    bool horizontal = false;
    bool vertical = true;
    engine::WeakRef<engine::RectTransform> targetPoint;

    void MoveChildToTargetPoint(engine::RectTransform* child, bool isSnap, std::function<void()> onCompleted);
    // The content child nearest to the target point, skipping the two given; null when none.
    engine::Transform* GetClosestChild(const engine::Transform* exclude1, const engine::Transform* exclude2) const;

    bool IsMoving() const { return _moving > 0; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void EndMovement(std::function<void()> onCompleted);
    void FinishMovement();

    engine::WeakRef<engine::ScrollRect> _scrollRect;
    engine::WeakRef<engine::RectTransform> _content;
    engine::Vector3 _originalPos{};
    engine::MovementType _originalMovementType = engine::MovementType::Elastic;
    bool _originalInertia = true;
    bool _originalRaycast = true;
    int _moving = 0;
};
