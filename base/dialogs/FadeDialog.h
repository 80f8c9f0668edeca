#pragma once
// A dialog that fades its canvas group in when shown and out before it closes.
#include <functional>

#include "base/dialogs/BaseDialog.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

class FadeDialog : public BaseDialog {
public:
    // The group that the fades act on (set in the template).
    engine::WeakRef<engine::CanvasGroup> _canvasGroup;

    // From alpha 0 to 1 over `duration`, or 0.15 s when it is 0 or less.
    void FadeIn(float duration = 0.0f);
    void FadeOut(float duration = 0.15f, std::function<void()> onComplete = {});
    // Fades to 0.1 and then closes; the next FadeIn starts again from 0.
    void FadeOutAndClose(float duration = 0.15f);

    const engine::TweenPtr& fadeTween() const { return _tween; }

protected:
    FadeDialog() = default;
    void OnDestroy() override;
    virtual void DoOnDestroy() {}
    void KillFade();
    engine::TweenPtr FadeTo(float alpha, float duration);

    engine::TweenPtr _tween;
};
