/*
 * Samples keyframe curves by linear interpolation and builds up clips from curves and events. Both
 * are put in time order when added, which the binary search in Evaluate relies on for its keys.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>

namespace engine {

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Here t lies strictly inside the key range, so there is a key on both sides. Keys (0, 0) and
    // (2, 10) at t = 0.5 give 2.5.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float span = b.time - a.time;
    return span > 0 ? a.value + (b.value - a.value) * ((t - a.time) / span) : b.value;
}

AnimationClip& AnimationClip::SetCurve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys) {
    std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    curves.push_back({std::move(path), property, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(AnimationEvent event) {
    events.push_back(std::move(event));
    // A stable sort keeps events with the same time in the order they were added.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return *this;
}

}  // namespace engine
