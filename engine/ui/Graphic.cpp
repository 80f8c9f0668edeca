/*
 * Runs a graphic's cross-fade: CrossFadeColor stores the start, target and duration and registers
 * the graphic with the interface module, and UpdateFade then moves the tint along until the time
 * is up.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

Graphic::Graphic() {
    countedKind_ = COUNTED_GRAPHIC;
    UISystem::EnsureInstalled();
}

RectTransform* Graphic::rectTransform() const {
    return AsRectTransform(transform());
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    if (!useRGB && !useAlpha) return;
    // Channels not asked for take the current tint as their target, so starting a colour-only fade
    // stops a running alpha fade where it stands.
    Color to = tint_;
    if (useRGB) {
        to.r = target.r;
        to.g = target.g;
        to.b = target.b;
    }
    if (useAlpha) to.a = target.a;
    // An inactive graphic takes the target at once instead of starting a fade.
    if (duration <= 0 || !gameObject() || !gameObject()->activeInHierarchy()) {
        tint_ = to;
        fading_ = false;
        return;
    }
    // Starts from the tint as it is now, so interrupting a fade causes no jump.
    fadeFrom_ = tint_;
    fadeTo_ = to;
    fadeDuration_ = duration;
    fadeElapsed_ = 0;
    fadeUnscaled_ = ignoreTimeScale;
    // A running fade is already registered, so it is only given new values.
    if (!fading_) UISystem::RegisterFade(this);
    fading_ = true;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::UpdateFade() {
    if (!fading_) return;
    fadeElapsed_ += fadeUnscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    float t = fadeDuration_ > 0 ? fadeElapsed_ / fadeDuration_ : 1.0f;
    tint_ = Color::Lerp(fadeFrom_, fadeTo_, t);
    if (t >= 1.0f) fading_ = false;
}

void Graphic::OnDisable() {
    // A fade does not outlive the graphic's visibility: it lands on its target.
    if (fading_) {
        tint_ = fadeTo_;
        fading_ = false;
    }
}

}  // namespace engine
