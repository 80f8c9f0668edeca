/*
 * Animates a tab change as one sequence in which the highlight, the selected looks and the
 * container's slide run side by side. SetTab may be called during a running switch: each tween
 * reads its start from the current value, so the motion turns round from where it is. The targets
 * are held weakly because they can be destroyed before a tween ends.
 */
#include "screens/home/SongList_Tab.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

TweenPtr FadeGroup(CanvasGroup* group, const Object* owner, float to, float duration) {
    WeakRef<CanvasGroup> weak(group);
    return Tweens::Fade(
        group, owner, [weak] { return weak ? weak->alpha : 0.0f; },
        [weak](float a) {
            if (weak) weak->alpha = a;
        },
        to, duration);
}

}  // namespace

void SongList_Tab::OnDestroy() {
    if (_tweenTransition) _tweenTransition->Kill();
    _tweenTransition = nullptr;
}

void SongList_Tab::SetTab(bool isStandardTab) {
    RectTransform* container = _songListContainer.get();
    // With lists 1080 wide, the deluxe tab moves the container to x = -1080, bringing its right
    // half into view.
    const float targetX = isStandardTab ? 0.0f : -listWidth;
    // Both lists show while the container slides.
    if (auto* g = _standardSongList.get()) g->alpha = 1;
    if (auto* g = _deluxeSongList.get()) g->alpha = 1;
    // Two live sequences would write the same positions and alphas.
    if (_tweenTransition) _tweenTransition->Kill();
    SequencePtr sequence = Tweens::NewSequence();
    const float d = _tweenDuration;
    if (Image* light = _imglightEffect.get()) {
        WeakRef<Image> weak(light);
        sequence->Append(Tweens::Color(
            light, this, [weak] { return weak ? weak->color : Color::white(); },
            [weak](Color c) {
                if (weak) weak->color = c;
            },
            isStandardTab ? _standardLightColor : _deluxeLightColor, d));
        if (RectTransform* anchor = (isStandardTab ? _standardLightPosition : _deluxeLightPosition).get())
            sequence->Join(Tweens::Move(light->transform(), anchor->position(), d));
    }
    if (auto* g = _standardTabSeleted.get()) sequence->Join(FadeGroup(g, this, isStandardTab ? 1.0f : 0.0f, d));
    if (auto* g = _deluxeTabSeleted.get()) sequence->Join(FadeGroup(g, this, isStandardTab ? 0.0f : 1.0f, d));
    if (container) {
        WeakRef<RectTransform> weak(container);
        auto slide = Tweens::To<float>([weak] { return weak ? weak->anchoredPosition().x : 0.0f; },
                                       [weak](float x) {
                                           if (weak) weak->SetAnchoredPosition({x, weak->anchoredPosition().y});
                                       },
                                       targetX, d);
        slide->SetEase(Ease::OutCubic);
        sequence->Join(slide);
    }
    WeakRef<SongList_Tab> self(this);
    // Hides the list left behind only after the slide; hiding it earlier would leave a gap while
    // it is still in view.
    sequence->OnComplete([self, isStandardTab] {
        SongList_Tab* tab = self.get();
        if (!tab) return;
        if (auto* g = tab->_standardSongList.get()) g->alpha = isStandardTab ? 1.0f : 0.0f;
        if (auto* g = tab->_deluxeSongList.get()) g->alpha = isStandardTab ? 0.0f : 1.0f;
    });
    // Kept so that the next SetTab or OnDestroy can kill it.
    _tweenTransition = sequence;
}
