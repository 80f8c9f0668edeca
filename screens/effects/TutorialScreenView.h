#pragma once
// A tutorial tooltip that stands by its target and fades in and out; the tutorial manager
// (shell/TutorialManager) shows and hides it. The target comes from the tooltip's target finder when it finds one
// (a row's play button, say), else from its own target rectangle.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "shell/TutorialTooltip.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

class TutorialScreenView : public TutorialTooltip {
public:
    using TargetFinder = std::function<engine::RectTransform*()>;

    engine::WeakRef<engine::RectTransform> _target;
    // The target to follow when it can be found; may be empty.
    TargetFinder _tutorialTarget;
    engine::Vector3 _targetOffset{};
    engine::WeakRef<engine::CanvasGroup> _canvasGroup;
    float _fadeTime = 0.25f;
    std::vector<engine::WeakRef<engine::GameObject>> _hideObjectsWhenShow;
    std::vector<engine::WeakRef<engine::GameObject>> _showObjectsWhenHide;
    std::vector<engine::WeakRef<engine::GameObject>> _immediateHideObjects;

    bool IsVisibling() const { return _isVisibling; }
    bool IsVisiblingAndCompletedTween() const override { return _isVisiblingAndCompletedTween; }

    engine::RectTransform* GetTarget();
    // Shows the tooltip by its target: a fade-in after a wait of the fade time.
    void TweenShow() override;
    // Fades out, then hides.
    void TweenHide() override;
    // Deactivates at once.
    void Hide() override;
    void HideLeafObjects();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void PlaceAtTarget();
    void FadeIn();
    void KillTween();
    engine::TweenPtr FadeTo(float alpha);

    bool _isVisibling = false;
    bool _isVisiblingAndCompletedTween = false;
    engine::TweenPtr _tween;
};
