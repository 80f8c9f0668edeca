#pragma once
// A sprite (or a flat colour without one) over the rectangle: simple, nine-sliced, tiled, or
// filled horizontally, vertically or radially by `fillAmount`.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
// Fill origins, by method: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1; Radial90
// BottomLeft 0 / TopLeft 1 / TopRight 2 / BottomRight 3; Radial180 Bottom 0 / Left 1 / Top 2 /
// Right 3; Radial360 Bottom 0 / Right 1 / Top 2 / Left 3.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Graphic, public ILayoutElement {
public:
    SpritePtr sprite;
    // Shown instead of `sprite` while set (sprite-swap buttons use it).
    SpritePtr overrideSprite;
    const SpritePtr& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }

    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Scales the sliced border (screen pixels per sprite pixel = canvas scale x this).
    float pixelsPerUnitMultiplier = 1.0f;

    void SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    void Draw(Canvas2D& canvas, const UIDrawArgs& args) override;

    float preferredWidth() const override;
    float preferredHeight() const override;

    // The triangle fan of a radial fill over `rect` (first vertex the centre), for tests and
    // drawing; empty when nothing is filled.
    static void RadialFillPolygon(Rect rect, FillMethod method, int origin, float amount, bool clockwise,
                                  std::vector<Vector2>& out);
};

}  // namespace engine
