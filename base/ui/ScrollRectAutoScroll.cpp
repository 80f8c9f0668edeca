/*
 * Works out where the content must lie for the child to meet the target point, clamps that
 * position and moves there directly or by a tween. Both ways go through EndMovement, which runs
 * the caller's callback and arranges FinishMovement after FINISH_DELAY, or at once on an inactive
 * object. _moving counts the movements not yet finished: the first saves the view's inertia and
 * touch setting and the last to finish restores them, so an overlapping movement does not save the
 * changed values as the originals.
 */
#include "base/ui/ScrollRectAutoScroll.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "base/core/MyDebug.h"
#include "engine/core/Await.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {
std::string VectorText(engine::Vector2 v) {
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "(%.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y));
    return buffer;
}

engine::Routine AfterSeconds(float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds(seconds);
    action();
}
}  // namespace

void ScrollRectAutoScroll::Awake() {
    _scrollRect = GetComponent<engine::ScrollRect>();
    if (engine::ScrollRect* scroll = _scrollRect.get()) {
        _content = scroll->content;
        // Read only here, because a movement sets the type to Clamped; inertia and touch catching
        // are read again at each first movement.
        _originalMovementType = scroll->movementType;
        _originalInertia = scroll->inertia;
    }
    if (engine::Image* image = GetComponent<engine::Image>()) _originalRaycast = image->raycastTarget;
    // The reference point of the clamp is the content's resting origin.
    _originalPos = engine::Vector3::zero();
}

void ScrollRectAutoScroll::MoveChildToTargetPoint(engine::RectTransform* child, bool isSnap,
                                                  std::function<void()> onCompleted) {
    engine::ScrollRect* scroll = _scrollRect.get();
    engine::RectTransform* content = _content.get();
    engine::RectTransform* target = targetPoint.get();
    // With a part missing, the call ends here and onCompleted is not run.
    if (!scroll || !content || !target || !child) {
        MyDebug::LogError("[Auto Scroll] needs a scroll view with content, a target point and a child");
        return;
    }
    const engine::Vector2 T = target->anchoredPosition();
    engine::Vector2 C = child->anchoredPosition();
    if (engine::RectTransform* parent = child->parentRectTransform()) C = C + parent->anchoredPosition();
    const engine::Vector2 D = T - C;
    // For a direct child of the content this comes to target minus child. With target y -200,
    // child y -500 and content y 100, C is -400, D is 200 and N is 300, which puts the child at
    // -500 + 300 = -200.
    const engine::Vector2 N = D + content->anchoredPosition();
    MyDebug::LogInfo("[Auto Scroll] Target pos: " + VectorText(T));
    MyDebug::LogInfo("[Auto Scroll] Child pos: " + VectorText(C) + " name=" + child->gameObject()->name());
    MyDebug::LogInfo("[Auto Scroll] Distance: " + VectorText(D));
    MyDebug::LogInfo("[Auto Scroll] newPosOfContent: " + VectorText(N));

    const engine::Rect contentRect = content->rect();
    engine::RectTransform* view = scroll->viewRect();
    const engine::Rect viewRect = view ? view->rect() : engine::Rect{};
    const engine::Vector2 current = content->anchoredPosition();
    float x = current.x, y = current.y;
    if (horizontal) {
        x = std::min(N.x, _originalPos.x);
        x = std::max(x, _originalPos.x - contentRect.width + viewRect.width);
    }
    if (vertical) {
        // Content 1000 high in a view of 400 may lie from 0 to 600, so an N.y of 750 becomes 600.
        // For content shorter than the view the next line wins and keeps it at 0.
        y = std::min(N.y, _originalPos.y + contentRect.height - viewRect.height);
        y = std::max(y, _originalPos.y);
    }
    const engine::Vector2 destination{x, y};
    // Already in place to within one unit: the callback runs inside this call and no setting is
    // touched.
    if (engine::Vector2::Distance(current, destination) < 1.0f) {
        if (onCompleted) onCompleted();
        return;
    }

    // A first movement takes the view's own settings; an overlapping one keeps them.
    if (_moving == 0) {
        _originalInertia = scroll->inertia;
        if (engine::Image* image = GetComponent<engine::Image>()) _originalRaycast = image->raycastTarget;
    }
    ++_moving;
    scroll->inertia = false;
    scroll->movementType = engine::MovementType::Clamped;
    if (engine::Image* image = GetComponent<engine::Image>()) image->raycastTarget = false;
    engine::Canvas::ForceUpdateCanvases();

    if (isSnap) {
        content->SetAnchoredPosition(destination);
        EndMovement(std::move(onCompleted));
        return;
    }
    engine::WeakRef<ScrollRectAutoScroll> self(this);
    auto tween = engine::Tweens::To<engine::Vector2>([content] { return content->anchoredPosition(); },
                                                     [content](engine::Vector2 p) { content->SetAnchoredPosition(p); },
                                                     destination, tweenDuration);
    tween->SetTarget(content, content);
    tween->OnComplete([self, onCompleted = std::move(onCompleted)]() mutable {
        // The caller's callback still runs when this component was destroyed during the tween.
        if (ScrollRectAutoScroll* me = self.get())
            me->EndMovement(std::move(onCompleted));
        else if (onCompleted)
            onCompleted();
    });
}

void ScrollRectAutoScroll::EndMovement(std::function<void()> onCompleted) {
    if (gameObject()->activeInHierarchy()) {
        engine::WeakRef<ScrollRectAutoScroll> self(this);
        engine::StartRoutine(this, AfterSeconds(FINISH_DELAY, [self] {
                                 if (ScrollRectAutoScroll* me = self.get()) me->FinishMovement();
                             }));
    } else {
        FinishMovement();
    }
    // With the object active this runs before the settings are restored. A callback that starts
    // another movement raises _moving from 1 to 2, and the view stays changed until both have
    // finished.
    if (onCompleted) onCompleted();
}

void ScrollRectAutoScroll::FinishMovement() {
    // OnDisable may have zeroed the count while a tween was still running; the count must not go
    // negative.
    if (_moving == 0) return;
    --_moving;
    if (_moving > 0) return;
    if (engine::ScrollRect* scroll = _scrollRect.get()) {
        scroll->inertia = _originalInertia;
        if (_originalMovementType == engine::MovementType::Elastic)
            scroll->movementType = engine::MovementType::Elastic;
    }
    if (engine::Image* image = GetComponent<engine::Image>()) image->raycastTarget = _originalRaycast;
}

void ScrollRectAutoScroll::OnDisable() {
    // The wait before the finish dies with the object's activity: finish now instead.
    if (_moving == 0) return;
    // Pending waits are cancelled first, then the count is cut to 1 so that a single finish
    // restores the view, even with three movements open.
    engine::StopAllRoutines(this);
    _moving = 1;
    FinishMovement();
}

engine::Transform* ScrollRectAutoScroll::GetClosestChild(const engine::Transform* exclude1,
                                                         const engine::Transform* exclude2) const {
    engine::RectTransform* content = _content.get();
    engine::RectTransform* target = targetPoint.get();
    if (!content || !target) return nullptr;
    const engine::Vector3 point = target->position();
    engine::Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (engine::Transform* child : content->children()) {
        if (child == exclude1 || child == exclude2) continue;
        // Squared distance orders the children the same way without a root; on a tie the earlier
        // child stays.
        const float d = (child->position() - point).sqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = child;
        }
    }
    return best;
}
