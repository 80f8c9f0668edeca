/*
 * Drives the alpha of one canvas group with at most one stored fade: FadeIn, FadeOut and
 * FadeOutAndClose each kill the tween in _tween before storing their own, so two of them never
 * pull the alpha in different directions.
 */
#include "base/dialogs/FadeDialog.h"

#include "engine/tween/Tweens.h"

namespace {
constexpr float DEFAULT_FADE_IN = 0.15f;
constexpr float CLOSED_ALPHA = 0.1f;
}  // namespace

void FadeDialog::KillFade() {
    if (_tween) _tween->Kill();
    _tween.reset();
}

engine::TweenPtr FadeDialog::FadeTo(float alpha, float duration) {
    engine::CanvasGroup* group = _canvasGroup.get();
    // Null tells the caller that there is nothing to fade; FadeOutAndClose then closes at once.
    if (!group) return nullptr;
    engine::WeakRef<engine::CanvasGroup> weak(group);
    return engine::Tweens::Fade(
        group, group, [weak] { return weak ? weak->alpha : 0.0f; },
        [weak](float a) {
            if (weak) weak->alpha = a;
        },
        alpha, duration);
}

void FadeDialog::FadeIn(float duration) {
    KillFade();
    if (auto* group = _canvasGroup.get()) group->alpha = 0.0f;
    _tween = FadeTo(1.0f, duration <= 0.0f ? DEFAULT_FADE_IN : duration);
}

void FadeDialog::FadeOut(float duration, std::function<void()> onComplete) {
    KillFade();
    _tween = FadeTo(0.0f, duration);
    if (_tween && onComplete) _tween->OnComplete(std::move(onComplete));
}

void FadeDialog::FadeOutAndClose(float duration) {
    KillFade();
    _tween = FadeTo(CLOSED_ALPHA, duration);
    if (!_tween) {
        Close();
        return;
    }
    // Held weakly, since the dialog may be gone when the tween completes.
    engine::WeakRef<FadeDialog> self(this);
    _tween->OnComplete([self] {
        if (self) self->Close();
    });
}

void FadeDialog::OnDestroy() {
    KillFade();
    // Subclasses release their own animations in this hook, so the fade is stopped whatever they
    // override.
    DoOnDestroy();
}
