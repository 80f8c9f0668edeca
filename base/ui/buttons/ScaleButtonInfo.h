#pragma once
// The press feedback shared by ScaleButton and MyButton: scales the button's image to
// normal size x (1 + rate) while pressed or highlighted, and back, and swaps the listed
// images to a grey material while the button is disabled (when the grey look is on).
//
// Sizes are taken once, from the image's local scale when the component is first used; a
// later change of that scale by other code is not seen. At most one scale tween runs.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Image;
class Transform;
}  // namespace engine

class ScaleButtonInfo : public engine::Component {
public:
    // Scene values.
    engine::Vector3 _rate{-0.1f, -0.1f, -0.1f};
    float _duration = 0.15f;
    bool _activeGrayScale = false;
    std::vector<engine::WeakRef<engine::Image>> _grayscaleElements;
    engine::MaterialPtr _grayscaleMaterial;
    bool _notAnimationOnWakeUp = false;
    float _expiredTime = 0.15f;

    bool IsActiveGrayScale() const { return _activeGrayScale; }
    float ExpiredTime() const { return _expiredTime; }
    engine::Vector3 NormalSize() const { return _normalSize; }
    engine::Vector3 ScaleSize() const { return _scaleSize; }
    const engine::TweenPtr& RunningTween() const { return _tweener; }

    void DoScale();
    void DoNormal();
    void SetGrayScale(bool yes);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The sizes and the button, taken on first use (the button's first state change may
    // come before this component's own creation hook).
    void TakeSizes();
    engine::Transform* ImageTransform() const;
    void TweenTo(engine::Vector3 size);

    engine::Vector3 _normalSize{1, 1, 1};
    engine::Vector3 _scaleSize{0.9f, 0.9f, 0.9f};
    engine::WeakRef<engine::Button> _button;
    engine::TweenPtr _tweener;
    bool _taken = false;
};
