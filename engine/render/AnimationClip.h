#pragma once
// A keyframe clip: curves of transform and colour values on the animated object or a child
// (by a "Child/Grandchild" path), and events that call a named handler at a time.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    Active,  // the object is active while the value is above 0.5
};

struct Keyframe {
    float time = 0;
    float value = 0;
};

struct AnimationCurve {
    std::string path;  // empty: the animated object itself
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    std::vector<Keyframe> keys;  // by time; linear between keys, held beyond the ends
    float Evaluate(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter;
};

class AnimationClip;
using AnimationClipPtr = std::shared_ptr<AnimationClip>;

class AnimationClip {
public:
    explicit AnimationClip(std::string name = {}, float length = 1.0f, bool loop = false)
        : name(std::move(name)), length(length), loop(loop) {}
    static AnimationClipPtr Create(std::string name, float length, bool loop = false) {
        return std::make_shared<AnimationClip>(std::move(name), length, loop);
    }

    std::string name;
    float length;  // seconds
    bool loop;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;

    AnimationClip& SetCurve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys);
    AnimationClip& AddEvent(AnimationEvent event);
};

}  // namespace engine
