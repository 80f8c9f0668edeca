#pragma once
// Plays a list of property animations on its own object each time the object is shown:
// moves (world position, or a rectangle's anchored position), rotations, scales and colour
// fades of an image, each with its own start, target, ease, duration, delay and optional
// repetition, all after one random start delay. Hiding the object stops everything and puts
// it back into its rest pose.
//
// The component kills only the tweens it started itself, so other components animating the
// same object are left alone. A rest pose the scene left at all zeros was never filled: it
// is taken from the object when it is first shown, rather than scaling the object to 0.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class TweenAnimation : public engine::Component {
public:
    enum class TransformType { Transform = 0, RectTransform = 1 };
    enum class Type { Movement = 0, Rotation = 1, Scale = 2 };

    struct Transition {
        TransformType transformType = TransformType::Transform;
        Type type = Type::Movement;
        engine::Vector3 start{};
        engine::Vector3 target{};
        engine::Ease ease = engine::Ease::Linear;
        float duration = 0.0f;
        float delay = 0.0f;
        bool loop = false;
        float loopTime = 0.0f;
    };
    struct Fade {
        engine::Color32 start{0, 0, 0, 0};
        engine::Color32 target{0, 0, 0, 0};
        engine::Ease ease = engine::Ease::Linear;
        float duration = 0.0f;
        float delay = 0.0f;
        bool loop = false;
        float loopTime = 0.0f;
    };
    struct InitialProperties {
        engine::Vector3 position{};
        engine::Quaternion rotation{0, 0, 0, 0};
        engine::Vector3 scale{};
        engine::Color32 color{0, 0, 0, 0};
        // All zeros: the scene never filled it.
        bool IsUnset() const;
    };

    InitialProperties _initialProperties;
    std::vector<Transition> transitions;
    engine::WeakRef<engine::RectTransform> _rectTransform;
    std::vector<Fade> fades;
    engine::WeakRef<engine::Image> _image;
    float minDelay = 0.0f;
    float maxDelay = 0.0f;

    void Play() { _Running = true; }
    void Stop() { _Running = false; }
    bool IsRunning() const { return _Running; }
    // Tweens of this component still playing.
    int ActiveTweenCount() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Setup();
    engine::Routine DelayStart(float seconds);
    void StartAll();
    void StartTransitions();
    void StartFades();
    engine::Routine TransitionRoutine(size_t index, float delay);
    engine::Routine ColorFade(size_t index, float delay);
    void SetPropertiesToInitial();
    void TakeRestPoseFromObject();
    void KillOwnTweens();
    void Keep(const engine::TweenPtr& tween);

    bool _Running = false;
    std::vector<engine::TweenPtr> _tweens;
};
