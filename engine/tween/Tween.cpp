/*
 * Keeps a tween's time and decides what is shown when. Advance uses up the delay and passes the
 * frame's time to Goto, which finds the loop and the place in it, eases the fraction and hands it
 * to the subclass's Apply. A sequence calls Goto directly, so its children's delay and pause are
 * not looked at here. Callbacks can kill the tween midway, which is why killed_ is tested again
 * after them. The setters return shared_from_this, so a tween must already be owned by a
 * shared_ptr.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/tween/TweenManager.h"

namespace engine {

TweenPtr Tween::SetEase(Ease ease) {
    ease_ = ease;
    return shared_from_this();
}
TweenPtr Tween::SetDelay(float seconds) {
    delay_ = seconds > 0 ? seconds : 0;
    return shared_from_this();
}
TweenPtr Tween::SetLoops(int loops, LoopType type) {
    // Other code relies on loops_ being -1 or at least 1.
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
    return shared_from_this();
}
TweenPtr Tween::SetUpdate(bool ignoreTimeScale) {
    ignoreTimeScale_ = ignoreTimeScale;
    return shared_from_this();
}
TweenPtr Tween::OnUpdate(Callback c) {
    onUpdate_ = std::move(c);
    return shared_from_this();
}
TweenPtr Tween::OnComplete(Callback c) {
    onComplete_ = std::move(c);
    return shared_from_this();
}
TweenPtr Tween::OnKill(Callback c) {
    onKill_ = std::move(c);
    return shared_from_this();
}
TweenPtr Tween::SetTarget(const void* target, const Object* owner) {
    target_ = target;
    // Without an owner, a life bound earlier stays in force.
    if (owner) life_ = LifeToken(owner);
    return shared_from_this();
}
TweenPtr Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return shared_from_this();
}

float Tween::Duration(bool includeLoops) const {
    float d = LoopDuration();
    if (!includeLoops) return d;
    return loops_ < 0 ? -1.0f : d * static_cast<float>(loops_);
}

int Tween::CompletedLoops() const {
    float d = LoopDuration();
    if (d <= 0) return complete_ ? loops_ : 0;
    // The small addition keeps a quotient just under a whole number from losing a loop.
    int n = static_cast<int>(std::floor(position_ / d + 1e-6f));
    return loops_ > 0 ? std::min(n, loops_) : n;
}

void Tween::Goto(float pos) {
    if (killed_) return;
    // Start values are taken when play first arrives, not when the tween is made, and only once.
    if (!started_) {
        started_ = true;
        Startup();
    }
    float d = LoopDuration();
    float full = loops_ < 0 ? std::numeric_limits<float>::infinity() : d * static_cast<float>(loops_);
    if (pos < 0) pos = 0;
    // Frame steps rarely add up to the duration exactly; a hair short counts as the end.
    if (pos > full - 1e-5f) pos = full;
    position_ = pos;
    int loop = 0;
    float local = 0;
    if (d <= 0) {
        loop = loops_ > 0 ? loops_ - 1 : 0;
    } else {
        loop = static_cast<int>(std::floor(pos / d));
        local = pos - static_cast<float>(loop) * d;
        // The very end belongs to the last loop: with 3 loops of 2 s, position 6 gives loop 3,
        // local 0, which becomes loop 2, local 2.
        if (loops_ > 0 && loop >= loops_) {
            loop = loops_ - 1;
            local = d;
        }
    }
    if (loop != lastLoop_) {
        // A step from 0.9 to 1.1 over 1 s loops shows 1.0 first, then 0.1. This must come before
        // OnLoopRestart, where a sequence forgets its last position.
        if (loop > lastLoop_ && lastLoop_ >= 0 && d > 0) {
            // Show the end of the loop being left, so that nothing placed at its end is skipped.
            bool was = !(loopType_ == LoopType::Yoyo && (lastLoop_ % 2) == 1);
            Apply(Easing::Evaluate(ease_, was ? 1.0f : 0.0f), was ? d : 0.0f, was);
            if (killed_) return;
        }
        if (loopType_ == LoopType::Restart) OnLoopRestart();
        lastLoop_ = loop;
    }
    bool forward = !(loopType_ == LoopType::Yoyo && (loop % 2) == 1);
    // On the way back the position is mirrored: 0.5 s into a 2 s loop shows 1.5.
    float raw = forward ? local : d - local;
    float fraction = d > 0 ? raw / d : 1.0f;
    Apply(Easing::Evaluate(ease_, fraction), raw, forward);
    if (killed_) return;
    if (onUpdate_) onUpdate_();
    if (killed_) return;
    if (loops_ > 0 && pos >= full && !complete_) Finish(true);
}

void Tween::Advance(float dt) {
    if (killed_ || paused_ || complete_) return;
    if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_) return;
        // Time beyond the delay is not lost: delay 0.5, elapsed 0.4 and a step of 0.3 start play
        // at 0.2.
        dt = delayElapsed_ - delay_;
        Goto(started_ ? position_ + dt : dt);
        return;
    }
    Goto(position_ + dt);
}

void Tween::Finish(bool callComplete) {
    complete_ = true;
    if (callComplete && onComplete_) {
        Callback c = onComplete_;  // the callback may replace or drop itself
        c();
    }
    // A child of a sequence stays alive, since the timeline may loop or play back over it.
    if (autoKill_ && !inSequence_ && !killed_) {
        killed_ = true;
        if (onKill_) {
            Callback k = std::move(onKill_);
            k();
        }
    }
}

void Tween::Complete() {
    if (killed_ || complete_) return;
    float d = LoopDuration();
    if (loops_ > 0) {
        delayElapsed_ = delay_;
        Goto(d * static_cast<float>(loops_));
        return;
    }
    // Endless: the current loop ends where it would, and play stops there.
    if (!started_) {
        started_ = true;
        Startup();
    }
    // At 2.5 with 1 s loops, play ends loop 2; a yoyo loop running backwards ends at its start
    // value.
    int loop = d > 0 ? static_cast<int>(std::floor(position_ / d)) : 0;
    bool forward = !(loopType_ == LoopType::Yoyo && loop % 2 == 1);
    Apply(Easing::Evaluate(ease_, forward ? 1.0f : 0.0f), forward ? d : 0.0f, forward);
    if (!killed_ && onUpdate_) onUpdate_();
    if (!killed_) Finish(true);
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete) Complete();
    // Complete may already have killed the tween and run OnKill, which must not run twice.
    if (killed_) return;
    killed_ = true;
    if (onKill_) {
        Callback k = std::move(onKill_);
        k();
    }
}

void Tween::Restart() {
    if (killed_) return;
    delayElapsed_ = 0;
    complete_ = false;
    paused_ = false;
    if (started_) {
        // No loop has this number, so Goto sees a new loop and lets a sequence reset its children.
        lastLoop_ = -1;
        Goto(0);
        // A zero-length tween finishes inside Goto(0); if it is kept, this lets it play again.
        if (!killed_) complete_ = false;
    }
    position_ = 0;
}

}  // namespace engine
