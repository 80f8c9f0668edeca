#pragma once
// A tween: something that plays over time on the frame loop's clocks, with a start delay,
// an ease, loops (restart or yoyo; -1 loops forever) and callbacks. Tweens are made by
// Tweens (Tweens.h), start playing at once and are dropped when complete or killed. A handle
// (TweenPtr) stays safe to ask after the tween is gone: IsActive() turns false.
//
// A tween bound to a scene object (its transform, renderer, ...) is dropped silently, with
// no callbacks, once that object is destroyed.
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart = 0, Yoyo = 1 };

class Tween;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;
    virtual ~Tween() = default;

    TweenPtr SetEase(Ease ease);
    TweenPtr SetDelay(float seconds);
    // `loops` plays in all (1 once, -1 forever).
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on unscaled time (ignores Time::timeScale) when true.
    TweenPtr SetUpdate(bool ignoreTimeScale);
    TweenPtr OnUpdate(Callback callback);
    TweenPtr OnComplete(Callback callback);
    TweenPtr OnKill(Callback callback);
    // The key that Tweens::Kill(target) matches; `owner`, when given, also bounds its life.
    TweenPtr SetTarget(const void* target, const Object* owner = nullptr);
    // Kept (paused at the end) instead of dropped when complete.
    TweenPtr SetAutoKill(bool autoKill);

    // Stops the tween; with `complete`, first jumps to the end and calls OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end (the end of the last loop; infinite loops end their current loop).
    void Complete();
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    // Back to the beginning (delay included) and playing.
    void Restart();

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_ && !complete_; }
    bool IsComplete() const { return complete_; }
    // One loop, or all loops (-1 for endless) when `includeLoops`.
    float Duration(bool includeLoops = true) const;
    float Elapsed() const { return position_; }
    int CompletedLoops() const;
    float delay() const { return delay_; }
    const void* target() const { return target_; }
    Ease ease() const { return ease_; }
    int loops() const { return loops_; }
    bool ignoresTimeScale() const { return ignoreTimeScale_; }
    bool InSequence() const { return inSequence_; }

    // Position from the end of the delay, applied at once (the frame loop and sequences use it).
    void Goto(float position);
    bool TargetGone() const { return life_.IsCancelled(); }

protected:
    Tween() = default;
    // The length of one loop.
    virtual float LoopDuration() const = 0;
    // Called once, when play reaches the tween: take start values here.
    virtual void Startup() {}
    // Shows the tween at eased fraction `eased` of a loop (`raw` is the uneased position in
    // seconds within the loop, `forward` false while a yoyo loop plays back).
    virtual void Apply(float eased, float raw, bool forward) = 0;
    // A sequence resets its children when it starts a new loop.
    virtual void OnLoopRestart() {}
    Ease ease_ = Ease::Unset;

private:
    friend class TweenManager;
    friend class Sequence;
    void Advance(float dt);  // frame step, with the delay
    void Finish(bool callComplete);

    float delay_ = 0;
    float delayElapsed_ = 0;
    float position_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool ignoreTimeScale_ = false;
    bool autoKill_ = true;
    bool started_ = false;
    bool paused_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool inSequence_ = false;
    int lastLoop_ = 0;
    const void* target_ = nullptr;
    LifeToken life_;
    Callback onUpdate_, onComplete_, onKill_;
};

}  // namespace engine
