/*
 * Holds a shared reference to each registered tween and steps them from a frame hook. New tweens
 * wait in added_ until the next Update moves them to tweens_, so the list being walked does not
 * grow under the loop. Killing sets a flag, and Update erases the flagged entries once its walk is
 * over. Queries and kills look at both lists, so a tween counts from the moment it is added.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

TweenManager& TweenManager::Get() {
    // survives Engine::Reset: the tween manager itself; its own reset hook clears its tweens
    static TweenManager m;
    return m;
}

TweenManager::TweenManager() {
    // Runs on the first Get(), so the frame step and the reset hook are registered once.
    Engine::Get().AddSystem(FramePhase::PostLateUpdate, 0, [this] { Update(); });
    Engine::Get().AddResetHook([this] { Clear(); });
    tweens_.reserve(1024);
    added_.reserve(256);
}

void TweenManager::Add(TweenPtr tween) {
    if (tween) added_.push_back(std::move(tween));
}

void TweenManager::Update() {
    if (!added_.empty()) {
        tweens_.insert(tweens_.end(), std::make_move_iterator(added_.begin()), std::make_move_iterator(added_.end()));
        added_.clear();
    }
    updating_ = true;
    float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    // By index: callbacks may add tweens (to added_) or kill any tween (a flag).
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween* t = tweens_[i].get();
        // A tween that joined a sequence after it was added is not stepped here as well, and the
        // erase below drops it from this list.
        if (t->killed_ || t->inSequence_) continue;
        if (t->TargetGone()) {
            t->killed_ = true;  // the target is gone: dropped without callbacks
            continue;
        }
        t->Advance(t->ignoreTimeScale_ ? unscaled : scaled);
    }
    updating_ = false;
    // Erasing waits until the walk ends, because removing entries inside it would shift the
    // indices.
    tweens_.erase(
        std::remove_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) { return t->killed_ || t->inSequence_; }),
        tweens_.end());
}

int TweenManager::Kill(const void* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    auto visit = [&](std::vector<TweenPtr>& list) {
        // Copy: completing a tween may start or kill others.
        std::vector<TweenPtr> copy = list;
        // The state is tested again for each tween, so one that an earlier completion already
        // killed is not counted.
        for (auto& t : copy)
            if (t->IsActive() && !t->inSequence_ && t->target() == target) {
                t->Kill(complete);
                ++n;
            }
    };
    visit(tweens_);
    // added_ is copied only now, so a tween of the same target started by a completion in the
    // first visit is killed too. KillAll copies both lists first and leaves such newcomers
    // running.
    visit(added_);
    return n;
}

void TweenManager::KillAll(bool complete) {
    std::vector<TweenPtr> copy = tweens_;
    copy.insert(copy.end(), added_.begin(), added_.end());
    for (auto& t : copy)
        if (t->IsActive() && !t->inSequence_) t->Kill(complete);
}

bool TweenManager::IsTweening(const void* target) const {
    for (const auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (t->IsPlaying() && !t->inSequence_ && t->target() == target && !t->TargetGone()) return true;
    return false;
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (const auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (t->IsActive() && !t->inSequence_) ++n;
    return n;
}

void TweenManager::Clear() {
    // Handles kept elsewhere outlive the lists, so the flag is set before the references go.
    for (auto& t : tweens_) t->killed_ = true;
    for (auto& t : added_) t->killed_ = true;
    tweens_.clear();
    added_.clear();
}

}  // namespace engine
