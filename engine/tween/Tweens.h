#pragma once
// Making tweens. Every tween starts playing at once on the frame loop and is dropped when it
// completes; keep the returned handle to change it, ask after it or kill it.
//
//   Tweens::Move(t, {0, 2, 0}, 0.5f)->SetEase(Ease::OutBack)->OnComplete([] { ... });
//   auto s = Tweens::NewSequence();
//   s->Append(Tweens::Fade(sprite, 0, 0.2f))->AppendInterval(0.1f)->AppendCallback(done);
//
// Tweens of a component or transform take it as their target (Kill(target) stops them) and
// are dropped silently when its object is destroyed. Tweens of any other value go through a
// getter and a setter; give them a target and an owner object with SetTarget.
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class Transform;
class SpriteRenderer;

// How a rotation to Euler angles travels: the shortest way, or through every degree between
// the current angles and the target (so 0 to 360 is a full turn).
enum class RotateMode { Fast = 0, FastBeyond360 = 1 };

class Tweens {
public:
    template <typename T>
    static std::shared_ptr<ValueTween<T>> To(std::function<T()> getter, std::function<void(T)> setter, T endValue,
                                             float duration) {
        auto t = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), endValue, duration);
        Register(t);
        return t;
    }

    // A value from `from` to `to`, handed to `onStep` every frame.
    static std::shared_ptr<ValueTween<float>> Value(float from, float to, float duration,
                                                    std::function<void(float)> onStep);
    static std::shared_ptr<ValueTween<int>> Value(int from, int to, float duration, std::function<void(int)> onStep);

    static TweenPtr Move(Transform* t, Vector3 to, float duration);
    static TweenPtr MoveLocal(Transform* t, Vector3 to, float duration);
    static TweenPtr MoveX(Transform* t, float to, float duration);
    static TweenPtr MoveY(Transform* t, float to, float duration);
    static TweenPtr MoveLocalY(Transform* t, float to, float duration);
    static TweenPtr Scale(Transform* t, Vector3 to, float duration);
    static TweenPtr Scale(Transform* t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }
    // World rotation to Euler angles (degrees).
    static TweenPtr Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
    static TweenPtr LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
    static TweenPtr RotateQuaternion(Transform* t, Quaternion to, float duration);
    static TweenPtr LocalRotateQuaternion(Transform* t, Quaternion to, float duration);

    static TweenPtr Color(SpriteRenderer* r, engine::Color to, float duration);
    static TweenPtr Fade(SpriteRenderer* r, float alpha, float duration);
    // Colour and alpha of any target through a getter and a setter (interface images, groups...).
    static TweenPtr Color(const void* target, const Object* owner, std::function<engine::Color()> getter,
                          std::function<void(engine::Color)> setter, engine::Color to, float duration);
    static TweenPtr Fade(const void* target, const Object* owner, std::function<float()> getter,
                         std::function<void(float)> setter, float alpha, float duration);

    static SequencePtr NewSequence();
    // Calls `callback` after `delay` seconds of scaled time, or real time when ignoreTimeScale.
    static TweenPtr DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);

    // Kills every tween of `target`; returns how many.
    static int Kill(const void* target, bool complete = false);
    static void KillAll(bool complete = false);
    static bool IsTweening(const void* target);
    static int ActiveCount();

private:
    static void Register(const TweenPtr& tween);
};

}  // namespace engine
