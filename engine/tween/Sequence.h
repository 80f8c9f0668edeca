#pragma once
// A sequence: tweens, waits and callbacks placed on one timeline that plays, loops and is
// killed as one tween. Tweens added to a sequence leave the frame loop and play only
// through it; add them before the sequence starts playing.
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

using SequencePtr = std::shared_ptr<Sequence>;

class Sequence : public Tween {
public:
    Sequence() { ease_ = Ease::Linear; }

    // At the end of the timeline.
    SequencePtr Append(TweenPtr tween);
    // At the start of the last appended (or joined) tween, playing alongside it.
    SequencePtr Join(TweenPtr tween);
    // At `atSeconds` from the timeline's start.
    SequencePtr Insert(float atSeconds, TweenPtr tween);
    SequencePtr AppendInterval(float seconds);
    SequencePtr AppendCallback(Callback callback);
    SequencePtr InsertCallback(float atSeconds, Callback callback);

    // The fluent settings of Tween, answering the sequence.
    SequencePtr SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return Self();
    }
    SequencePtr SetDelay(float s) {
        Tween::SetDelay(s);
        return Self();
    }
    SequencePtr SetEase(Ease e) {
        Tween::SetEase(e);
        return Self();
    }
    SequencePtr SetUpdate(bool ignoreTimeScale) {
        Tween::SetUpdate(ignoreTimeScale);
        return Self();
    }
    SequencePtr OnComplete(Callback c) {
        Tween::OnComplete(std::move(c));
        return Self();
    }
    SequencePtr OnUpdate(Callback c) {
        Tween::OnUpdate(std::move(c));
        return Self();
    }
    SequencePtr SetTarget(const void* target, const Object* owner = nullptr) {
        Tween::SetTarget(target, owner);
        return Self();
    }

    int childCount() const { return static_cast<int>(entries_.size()); }
    // Kills the children with the sequence (they cannot play on their own afterwards).
    void KillChildren();

protected:
    float LoopDuration() const override { return duration_; }
    void Apply(float eased, float raw, bool forward) override;
    void OnLoopRestart() override;

private:
    struct Entry {
        float start;
        TweenPtr tween;     // null for a callback or an interval
        Callback callback;  // for callbacks
    };
    SequencePtr Self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }
    void Place(float at, TweenPtr tween);
    static float Span(const Tween& t);  // delay + all loops

    std::vector<Entry> entries_;
    float duration_ = 0;
    float lastStart_ = 0;
    float time_ = -1;  // timeline position last shown; -1 before the first
};

}  // namespace engine
