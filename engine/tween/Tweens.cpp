/*
 * Builds tweens out of getter and setter pairs and hands them to TweenManager. To creates and
 * registers a ValueTween, then Bound attaches the target that Kill and IsTweening compare and the
 * owner object. The getter supplies the start value when play begins, not when the tween is made,
 * and the setter writes each mixed value. The remaining calls at the end forward to the manager.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
// The tween is already registered when it arrives here, so this must not register it again. It
// sets the target and narrows the typed pointer to the TweenPtr that the factories return.
template <typename T>
TweenPtr Bound(std::shared_ptr<ValueTween<T>> t, const void* target, const Object* owner) {
    t->SetTarget(target, owner);
    return t;
}
}  // namespace

void Tweens::Register(const TweenPtr& tween) {
    // The manager keeps its own reference, so the tween plays on even if the caller discards the
    // returned handle.
    TweenManager::Get().Add(tween);
}

std::shared_ptr<ValueTween<float>> Tweens::Value(float from, float to, float duration,
                                                 std::function<void(float)> onStep) {
    // With no getter there is nothing to read a start from, so SetStart supplies it and also stops
    // Startup from replacing it.
    auto t = To<float>(nullptr, std::move(onStep), to, duration);
    t->SetStart(from);
    return t;
}

std::shared_ptr<ValueTween<int>> Tweens::Value(int from, int to, float duration, std::function<void(int)> onStep) {
    // Steps are rounded to the nearest integer, with halves away from zero: from 0 to 10 at eased
    // 0.25 gives 2.5, and onStep receives 3.
    auto t = To<int>(nullptr, std::move(onStep), to, duration);
    t->SetStart(from);
    return t;
}

TweenPtr Tweens::Move(Transform* tr, Vector3 to, float d) {
    // The lambdas keep tr as a raw pointer and use it only when the tween runs. Passing tr as
    // owner too lets the manager's Update test TargetGone before it advances the tween.
    return Bound(To<Vector3>([tr] { return tr->position(); }, [tr](Vector3 v) { tr->SetPosition(v); }, to, d), tr, tr);
}
TweenPtr Tweens::MoveLocal(Transform* tr, Vector3 to, float d) {
    return Bound(To<Vector3>([tr] { return tr->localPosition(); }, [tr](Vector3 v) { tr->SetLocalPosition(v); }, to, d),
                 tr, tr);
}
TweenPtr Tweens::MoveX(Transform* tr, float to, float d) {
    return Bound(To<float>([tr] { return tr->position().x; },
                           [tr](float x) {
                               // The position is read afresh at each step and only x is replaced,
                               // so a MoveY on the same transform can run alongside. A Move would
                               // write all three axes and compete with it.
                               Vector3 p = tr->position();
                               p.x = x;
                               tr->SetPosition(p);
                           },
                           to, d),
                 tr, tr);
}
TweenPtr Tweens::MoveY(Transform* tr, float to, float d) {
    return Bound(To<float>([tr] { return tr->position().y; },
                           [tr](float y) {
                               Vector3 p = tr->position();
                               p.y = y;
                               tr->SetPosition(p);
                           },
                           to, d),
                 tr, tr);
}
TweenPtr Tweens::MoveLocalY(Transform* tr, float to, float d) {
    return Bound(To<float>([tr] { return tr->localPosition().y; },
                           [tr](float y) {
                               // Works on the local position throughout, so the object still
                               // follows its parent while y is tweened.
                               Vector3 p = tr->localPosition();
                               p.y = y;
                               tr->SetLocalPosition(p);
                           },
                           to, d),
                 tr, tr);
}
TweenPtr Tweens::Scale(Transform* tr, Vector3 to, float d) {
    return Bound(To<Vector3>([tr] { return tr->localScale(); }, [tr](Vector3 v) { tr->SetLocalScale(v); }, to, d), tr,
                 tr);
}

namespace {
// Euler angles between the current and the target angles, unwrapped by the shortest way per
// axis (Fast is done as a quaternion instead) or taken as given (FastBeyond360).
TweenPtr RotateEuler(Transform* tr, Vector3 euler, float d, RotateMode mode, bool world) {
    if (mode == RotateMode::Fast) {
        // As a quaternion the target keeps its orientation but not its number of turns: 360
        // degrees about one axis is the same orientation as 0, so that tween shows no full turn.
        Quaternion q = Quaternion::Euler(euler);
        if (world)
            return Bound(Tweens::To<Quaternion>([tr] { return tr->rotation(); },
                                                [tr](Quaternion v) { tr->SetRotation(v); }, q, d),
                         tr, tr);
        return Bound(Tweens::To<Quaternion>([tr] { return tr->localRotation(); },
                                            [tr](Quaternion v) { tr->SetLocalRotation(v); }, q, d),
                     tr, tr);
    }
    // Here the angles themselves are mixed, so whole turns survive: from 0 to 360 on one axis,
    // eased 0.5 gives 180. The start is whatever angles the transform reports when play begins.
    if (world)
        return Bound(Tweens::To<Vector3>([tr] { return tr->eulerAngles(); }, [tr](Vector3 e) { tr->SetEulerAngles(e); },
                                         euler, d),
                     tr, tr);
    return Bound(Tweens::To<Vector3>([tr] { return tr->localEulerAngles(); },
                                     [tr](Vector3 e) { tr->SetLocalEulerAngles(e); }, euler, d),
                 tr, tr);
}
}  // namespace

TweenPtr Tweens::Rotate(Transform* tr, Vector3 euler, float d, RotateMode mode) {
    return RotateEuler(tr, euler, d, mode, true);
}
TweenPtr Tweens::LocalRotate(Transform* tr, Vector3 euler, float d, RotateMode mode) {
    return RotateEuler(tr, euler, d, mode, false);
}
TweenPtr Tweens::RotateQuaternion(Transform* tr, Quaternion to, float d) {
    // Takes the same path as Rotate in Fast mode, but spares the caller the conversion through
    // Euler angles.
    return Bound(To<Quaternion>([tr] { return tr->rotation(); }, [tr](Quaternion q) { tr->SetRotation(q); }, to, d), tr,
                 tr);
}
TweenPtr Tweens::LocalRotateQuaternion(Transform* tr, Quaternion to, float d) {
    return Bound(
        To<Quaternion>([tr] { return tr->localRotation(); }, [tr](Quaternion q) { tr->SetLocalRotation(q); }, to, d),
        tr, tr);
}

TweenPtr Tweens::Color(SpriteRenderer* r, engine::Color to, float d) {
    // The type is written engine::Color because inside Tweens the plain name Color means these
    // functions.
    return Bound(To<engine::Color>([r] { return r->color; }, [r](engine::Color c) { r->color = c; }, to, d), r, r);
}
TweenPtr Tweens::Fade(SpriteRenderer* r, float alpha, float d) {
    // Writes alpha alone and leaves red, green and blue to other code. A Color tween on the same
    // renderer writes alpha as well, so the two would overwrite each other.
    return Bound(To<float>([r] { return r->color.a; }, [r](float a) { r->color.a = a; }, alpha, d), r, r);
}
TweenPtr Tweens::Color(const void* target, const Object* owner, std::function<engine::Color()> getter,
                       std::function<void(engine::Color)> setter, engine::Color to, float d) {
    // target is only a key to compare, while owner is the object the tween is tied to, so the two
    // may differ.
    return Bound(To<engine::Color>(std::move(getter), std::move(setter), to, d), target, owner);
}
TweenPtr Tweens::Fade(const void* target, const Object* owner, std::function<float()> getter,
                      std::function<void(float)> setter, float alpha, float d) {
    return Bound(To<float>(std::move(getter), std::move(setter), alpha, d), target, owner);
}

SequencePtr Tweens::NewSequence() {
    auto s = std::make_shared<Sequence>();
    // A sequence is not made through To, so it has to be registered here.
    Register(s);
    return s;
}

TweenPtr Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    // A tween of zero length with no getter or setter: Startup and Apply have nothing to do, which
    // leaves just the delay and the completion callback.
    auto t = To<float>(nullptr, nullptr, 0.0f, 0.0f);
    // Setting these after registration is in time, because To only queues the tween and the
    // manager first steps it in a later Update.
    t->SetDelay(delay)->SetUpdate(ignoreTimeScale)->OnComplete(std::move(callback));
    return t;
}

int Tweens::Kill(const void* target, bool complete) {
    // The count covers free-standing tweens; those inside a sequence are passed over by the
    // manager.
    return TweenManager::Get().Kill(target, complete);
}
void Tweens::KillAll(bool complete) {
    TweenManager::Get().KillAll(complete);
}
bool Tweens::IsTweening(const void* target) {
    return TweenManager::Get().IsTweening(target);
}
int Tweens::ActiveCount() {
    return TweenManager::Get().ActiveCount();
}

}  // namespace engine
