#pragma once
// The base of everything an interface tree draws (images, raw images, labels): a colour, a
// raycast switch and a cross-fade tint that selectables animate. Graphics are drawn by the
// interface pass in hierarchy order and are what pointer raycasts hit.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

class Canvas;
class Canvas2D;
class RectTransform;

// What the interface pass hands a graphic to draw itself.
struct UIDrawArgs {
    Rect rect;           // the graphic's rectangle in screen pixels (y up)
    Color color;         // colour x tint x canvas-group alpha
    float scale = 1.0f;  // screen pixels per canvas unit
};

// Sizes a layout group asks of its children (canvas units; -1 = no opinion).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    // Elements with a higher priority override lower ones on the same object.
    virtual int layoutPriority() const { return 0; }
};

class Graphic : public Component {
public:
    Graphic();

    Color color = Color::white();
    bool raycastTarget = true;
    // Kept for widgets that swap looks by material; the interface pass draws with its colour.
    MaterialPtr material;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // The animated tint over `color` (selection states, fades). Duration 0 sets it at once.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    Color tintColor() const { return tint_; }
    void SetTintColor(Color c) {
        tint_ = c;
        fading_ = false;
    }
    bool isFading() const { return fading_; }

    // Drawing: the rectangle is already in screen pixels.
    virtual void Draw(Canvas2D& canvas, const UIDrawArgs& args) = 0;
    // Whether a pointer at `screenPoint` (already inside the rectangle) hits this graphic.
    virtual bool IsRaycastLocationValid(Vector2 /*screenPoint*/) const { return true; }

    // Advances the running cross-fade (the interface module calls it every frame).
    void UpdateFade();

protected:
    void OnDisable() override;

private:
    Color tint_ = Color::white();
    Color fadeFrom_{}, fadeTo_{};
    float fadeDuration_ = 0, fadeElapsed_ = 0;
    bool fadeUnscaled_ = true;
    bool fading_ = false;
};

}  // namespace engine
