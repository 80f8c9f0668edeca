/*
 * Fades a tooltip through its canvas group, keeping one timer and one tween. Showing places it at
 * the target, makes it active but clear, and sets the timer for FadeIn; hiding starts the opposite
 * fade, whose completion deactivates it. Both call KillTween before they start anything, so a show
 * and a hide that overlap don't leave two fades running.
 */
#include "screens/effects/TutorialScreenView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Timers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

void SetAllActive(const std::vector<engine::WeakRef<engine::GameObject>>& objects, bool active) {
    for (const auto& object : objects)
        if (engine::GameObject* go = object.get()) go->SetActive(active);
}

}  // namespace

engine::RectTransform* TutorialScreenView::GetTarget() {
    if (_tutorialTarget)
        if (engine::RectTransform* found = _tutorialTarget()) {
            // Kept as the fallback for later calls in which the finder comes back with nothing.
            _target = found;
            return found;
        }
    return _target.get();
}

void TutorialScreenView::Start() {
    PlaceAtTarget();
}

void TutorialScreenView::OnDestroy() {
    KillTween();
}

void TutorialScreenView::PlaceAtTarget() {
    if (engine::RectTransform* target = GetTarget()) transform()->SetPosition(target->position() + _targetOffset);
}

void TutorialScreenView::TweenShow() {
    PlaceAtTarget();
    _isVisibling = true;
    // Cleared before activation, so the tooltip doesn't appear at its old alpha during the wait.
    if (engine::CanvasGroup* group = _canvasGroup.get()) group->alpha = 0.0f;
    gameObject()->SetActive(true);
    // Stops a fade-out still under way, whose completion would deactivate the tooltip just shown.
    KillTween();
    engine::Timers::Set(this, _fadeTime, this, &TutorialScreenView::FadeIn);
    SetAllActive(_hideObjectsWhenShow, false);
}

void TutorialScreenView::FadeIn() {
    // A hide during the wait has the last word.
    if (!_isVisibling) return;
    _tween = FadeTo(1.0f);
    engine::WeakRef<TutorialScreenView> self(this);
    if (_tween)
        _tween->OnComplete([self] {
            if (TutorialScreenView* view = self.get(); view && view->_isVisibling)
                view->_isVisiblingAndCompletedTween = true;
        });
}

void TutorialScreenView::TweenHide() {
    _isVisibling = false;
    _isVisiblingAndCompletedTween = false;
    HideLeafObjects();
    KillTween();
    _tween = FadeTo(0.0f);
    engine::WeakRef<TutorialScreenView> self(this);
    // Without a canvas group there is no tween to wait for, so the tooltip hides at once.
    if (_tween)
        _tween->OnComplete([self] {
            if (TutorialScreenView* view = self.get()) view->Hide();
        });
    else
        Hide();
    // These come back without waiting for the fade-out to end.
    SetAllActive(_showObjectsWhenHide, true);
}

void TutorialScreenView::Hide() {
    engine::Timers::Cancel(this, &TutorialScreenView::FadeIn);
    gameObject()->SetActive(false);
}

void TutorialScreenView::HideLeafObjects() {
    SetAllActive(_immediateHideObjects, false);
}

// Cancels the pending FadeIn as well as the tween, since a show may still be in its wait.
void TutorialScreenView::KillTween() {
    engine::Timers::Cancel(this, &TutorialScreenView::FadeIn);
    if (_tween) _tween->Kill();
    _tween.reset();
}

engine::TweenPtr TutorialScreenView::FadeTo(float alpha) {
    engine::CanvasGroup* group = _canvasGroup.get();
    if (!group) return nullptr;
    engine::WeakRef<engine::CanvasGroup> weak(group);
    return engine::Tweens::Fade(
        group, this, [weak] { return weak ? weak->alpha : 0.0f; },
        [weak](float a) {
            if (weak) weak->alpha = a;
        },
        alpha, _fadeTime);
}
