#pragma once
// The overlay shared by the tap prompts: an animator that shows and hides the prompt, and
// two dark bands above and below the lanes whose heights grow in and shrink away. When a
// hide animation ends, the objects the prompt held back are shown again and the prompt's
// OnHide_Completed step runs.
//
// A show that comes while a hide is still animating takes over: the pending end of that hide
// is cancelled, so a prompt shown again is never switched off by its previous hide.
#include <vector>

#include "base/quality/DeviceRatio.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

class TapOverlayAnimation : public engine::Component {
public:
    static constexpr const char* SHOW_STATE = "tap-to-start-overlay-show";
    static constexpr const char* HIDE_STATE = "tap-to-start-overlay-hide";

    // Scene values.
    engine::WeakRef<engine::Animator> _overlayAnimator;
    float _animatorLength = 0.4f;
    // The bands are interface images anchored to the screen's top and bottom edges; their
    // heights are canvas units.
    engine::WeakRef<engine::Image> _topOverlay;
    engine::WeakRef<engine::Image> _bottomOverlay;
    // Shown band heights by screen-ratio class (DeviceRatio).
    std::vector<float> _topOverlayDestinations;
    std::vector<float> _bottomOverlayDestinations;
    // Objects shown again once a prompt has hidden.
    std::vector<engine::WeakRef<engine::GameObject>> _hideAfterFrameObjects;

    bool ShowOverlay() const { return _showOverlay; }
    void SetShowOverlay(bool value);

    virtual void ShowAnimation();
    virtual void HideAnimation();
    // Tweens a band's height from `from` to `to` (at once when the duration is 0 or less).
    void ChangeSpriteHeight(engine::Image* band, float from, float to, float duration, bool isTop);

    // A hide is animating and its end has not run yet.
    bool IsHiding() const { return _hiding; }

protected:
    virtual void OnShowOverlayChanged() {}
    virtual void OnHide_Completed() {}
    void OnDestroy() override;

    bool _showOverlay = true;
    DeviceRatio _deviceRatio = DeviceRatio::IphoneX;

private:
    void DisableAnimator();
    void FinishHide();
    float Destination(const std::vector<float>& heights) const;

    engine::TweenPtr _topTween;
    engine::TweenPtr _bottomTween;
    bool _hiding = false;
};
