/*
 * Moves the holder's local depth through a three-leg bounce and back to rest. Play and Rewind both
 * stop the running sequence through Kill, so one sequence at a time drives the transform. The legs
 * run in the order they are appended, 0.46 + 0.14 + 0.2 = 0.8 in all.
 */
#include "gameplay/effects/Missing_NotTap.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace {
// One leg of the bounce: the holder's local depth to `depth`.
engine::TweenPtr DepthTo(engine::Transform* holder, const engine::Object* owner, float depth, float duration) {
    // The callbacks hold a weak reference because the tween can outlive the transform; once it is
    // gone, the getter gives 0 and the setter does nothing.
    engine::WeakRef<engine::Transform> target = holder;
    return engine::Tweens::To<float>([target] { return target ? target->localPosition().z : 0.0f; },
                                     [target](float z) {
                                         if (engine::Transform* t = target.get()) {
                                             engine::Vector3 p = t->localPosition();
                                             t->SetLocalPosition({p.x, p.y, z});
                                         }
                                     },
                                     depth, duration)
        ->SetTarget(holder, owner);
}
}  // namespace

void Missing_NotTap::Play() {
    transform()->SetLocalPosition({});
    Kill();
    _mySequence = engine::Tweens::NewSequence();
    _mySequence->SetTarget(transform(), this);
    _mySequence->Append(DepthTo(transform(), this, 0.82f, 0.46f));
    // Springs back from 0.82 past the resting depth, so the last leg settles forward to 0.64534.
    _mySequence->Append(DepthTo(transform(), this, 0.61705f, 0.14f));
    _mySequence->Append(DepthTo(transform(), this, 0.64534f, 0.2f));
}

void Missing_NotTap::Rewind() {
    // A bounce still playing would carry the holder off its rest again.
    Kill();
    transform()->SetLocalPosition({});
}

void Missing_NotTap::Kill() {
    if (_mySequence) _mySequence->Kill();
    // Dropping the pointer makes IsPlaying false and a second Kill harmless.
    _mySequence.reset();
}

void Missing_NotTap::OnDestroy() {
    Kill();
}
