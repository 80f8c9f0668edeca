#pragma once
// Plays every free-standing tween once per frame, in the PostLateUpdate phase, on scaled or
// unscaled time. Tweens made while it runs start with the next pass.
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class TweenManager {
public:
    static TweenManager& Get();

    void Add(TweenPtr tween);
    void Update();  // one frame step
    // Kills the tweens whose target is `target`; returns how many.
    int Kill(const void* target, bool complete = false);
    void KillAll(bool complete = false);
    bool IsTweening(const void* target) const;
    int ActiveCount() const;
    // Drops everything without callbacks (engine reset).
    void Clear();

private:
    TweenManager();
    std::vector<TweenPtr> tweens_;
    std::vector<TweenPtr> added_;
    bool updating_ = false;
};

}  // namespace engine
