#pragma once
// A number that rolls on by one step when enabled: the upper label shows the next number and
// fades out while the number under it fades in, each label moving along its own transition.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {
class Label;
class RectTransform;
}  // namespace engine

class TextCountDown : public engine::Component {
public:
    // One label's move: from `start` (its anchored position) to `target` (its local position).
    struct Transition {
        engine::WeakRef<engine::RectTransform> rectTransform;
        engine::Vector3 start{};
        engine::Vector3 target{};
        engine::Ease ease = engine::Ease::Linear;
        float duration = 0.0f;
    };

    engine::WeakRef<engine::Label> _textUp;
    engine::WeakRef<engine::Label> _text;
    Transition _moveTextUp;
    Transition _moveText;
    float _step = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Move(const Transition& move);
    void Kill();
};
