/*
 * Lays tweens and callbacks on one timeline and drives them from it. The building calls add
 * entries and lengthen duration_, which the base class reads as the length of one loop.
 * Tween::Goto then calls Apply, which turns the eased fraction into a timeline position and moves
 * each child with its own Goto, not by frame steps. time_ keeps the position last shown, from
 * which Apply tells the direction and which callbacks were crossed.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

namespace engine {

float Sequence::Span(const Tween& t) {
    // An endless tween (-1) counts as one loop; delay 0.5 with 3 loops of 1 s takes 3.5.
    return t.delay() + t.Duration(false) * static_cast<float>(std::max(1, t.loops()));
}

void Sequence::Place(float at, TweenPtr tween) {
    if (!tween || tween.get() == this || !tween->IsActive()) return;
    tween->inSequence_ = true;
    tween->paused_ = false;
    at = std::max(0.0f, at);
    // Measured now, before the move empties the pointer; a delay or loop count changed later does
    // not lengthen the timeline.
    duration_ = std::max(duration_, at + Span(*tween));
    entries_.push_back({at, std::move(tween), nullptr});
}

SequencePtr Sequence::Append(TweenPtr tween) {
    // Taken before Place moves the end, so that Join starts beside this tween and not after it.
    lastStart_ = duration_;
    Place(duration_, std::move(tween));
    return Self();
}

SequencePtr Sequence::Join(TweenPtr tween) {
    Place(lastStart_, std::move(tween));
    return Self();
}

SequencePtr Sequence::Insert(float at, TweenPtr tween) {
    lastStart_ = std::max(0.0f, at);
    Place(at, std::move(tween));
    return Self();
}

SequencePtr Sequence::AppendInterval(float seconds) {
    if (seconds > 0) duration_ += seconds;
    return Self();
}

SequencePtr Sequence::AppendCallback(Callback callback) {
    entries_.push_back({duration_, nullptr, std::move(callback)});
    return Self();
}

SequencePtr Sequence::InsertCallback(float at, Callback callback) {
    entries_.push_back({std::max(0.0f, at), nullptr, std::move(callback)});
    duration_ = std::max(duration_, at);
    return Self();
}

void Sequence::KillChildren() {
    // Only the flag is set, so the children's OnKill callbacks do not run.
    for (auto& e : entries_)
        if (e.tween) e.tween->killed_ = true;
}

void Sequence::OnLoopRestart() {
    // Below 0, so that a callback placed at 0 is crossed again in the new loop.
    time_ = -1;
    for (auto& e : entries_)
        if (e.tween) {
            e.tween->complete_ = false;
            e.tween->lastLoop_ = 0;
        }
}

void Sequence::Apply(float eased, float, bool) {
    float t = eased * duration_;
    float before = time_;
    bool forward = t >= before;
    auto visit = [&](Entry& e) {
        if (!IsActive()) return;
        if (!e.tween) {
            // Callbacks fire when play crosses their time, in either direction.
            bool crossed = forward ? (before < e.start && e.start <= t) : (t < e.start && e.start <= before);
            if (crossed && e.callback) e.callback();
            return;
        }
        Tween& c = *e.tween;
        if (c.killed_ || c.TargetGone()) return;
        float local = t - e.start - c.delay();
        float span = c.Duration(false) * static_cast<float>(std::max(1, c.loops()));
        if (local < 0) {
            // Before its place: untouched, unless play came back over it.
            if (c.started_ && c.position_ > 0) c.Goto(0);
            return;
        }
        local = std::min(local, span);
        if (!c.started_ || c.position_ != local || !c.complete_) {
            // A finished child already at its place is left alone; otherwise its OnUpdate would
            // run on every later frame.
            if (c.complete_ && c.position_ == local) return;
            if (c.loops() < 0) {
                // An endless tween plays one loop inside a timeline.
                int saved = c.loops_;
                c.loops_ = 1;
                c.Goto(local);
                c.loops_ = saved;
            } else {
                c.Goto(local);
            }
        }
    };
    // Going back, later entries are undone first, so an earlier tween of the same value has the
    // last word.
    if (forward)
        for (auto& e : entries_) visit(e);
    else
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) visit(*it);
    time_ = t;
}

}  // namespace engine
