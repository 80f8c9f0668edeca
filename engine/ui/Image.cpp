/*
 * Draws a sprite or a flat colour in one of several ways. Draw first shrinks the rectangle if the
 * aspect is to be kept, hands simple, sliced and tiled images to the canvas, and handles fills
 * itself. Straight fills crop the rectangle and its uv together; radial fills take an outline from
 * RadialFillPolygon and draw it as a triangle fan. That outline is built in a unit square with y
 * upwards, using Dir for directions and RayExit for points on the edge. The size queries read the
 * active sprite and give 0 without one.
 */
#include "engine/ui/Image.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/render/Canvas2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Distance along `dir` from `c` (inside or on the edge of `r`) to where the ray leaves `r`.
float RayExit(Vector2 c, Vector2 dir, Rect r) {
    // Each side the ray heads for gives a distance, and the nearest one wins. Components within
    // 1e-6 of zero count as parallel to that side: the cosine of 90 degrees comes out as a tiny
    // negative number, and from a start on the left edge it would otherwise give an exit distance
    // of 0 and collapse the fill.
    float t = 1e30f;
    if (dir.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dir.x);
    if (dir.x < -1e-6f) t = std::min(t, (r.x - c.x) / dir.x);
    if (dir.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dir.y);
    if (dir.y < -1e-6f) t = std::min(t, (r.y - c.y) / dir.y);
    return t < 1e29f ? std::max(t, 0.0f) : 0.0f;
}

Vector2 Dir(float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    return {std::cos(a), std::sin(a)};
}
}  // namespace

// Builds the outline as centre, start of the sweep, the square's corners passed on the way, then
// end of the sweep. The angles a0 to a1 always rise, whichever way the fill turns; clockwise only
// decides which end stays fixed.
void Image::RadialFillPolygon(Rect r, FillMethod method, int origin, float amount, bool clockwise,
                              std::vector<Vector2>& out) {
    out.clear();
    amount = Mathf::Clamp01(amount);
    if (amount <= 0 || r.width <= 0 || r.height <= 0) return;
    Vector2 c;
    float lo = 0, range = 360;  // the angles the fill covers: [lo, lo + range], in rect-normalised space
    switch (method) {
        case FillMethod::Radial90: {
            range = 90;
            // Indexed by origin: the pivot corner, and below it the angle where its quarter turn
            // begins. Top left pivots at (0, 1) and covers -90 to 0 degrees, which points into the
            // square.
            static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static const float los[4] = {0, -90, 180, 90};
            int o = Mathf::Clamp(origin, 0, 3);
            c = corners[o];
            lo = los[o];
            break;
        }
        case FillMethod::Radial180: {
            range = 180;
            static const Vector2 mids[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float los[4] = {0, -90, 180, 90};
            int o = Mathf::Clamp(origin, 0, 3);
            c = mids[o];
            lo = los[o];
            break;
        }
        default: {
            range = 360;
            static const float starts[4] = {-90, 0, 90, 180};
            int o = Mathf::Clamp(origin, 0, 3);
            c = {0.5f, 0.5f};
            lo = starts[o];
            break;
        }
    }
    // Work in the unit square so that angles are even around the rectangle, then map back.
    Rect unit{0, 0, 1, 1};
    float sweep = range * amount;
    float a0, a1;
    if (method == FillMethod::Radial360) {
        // A full-circle fill starts at lo and turns either way from it. From the top (lo 90), a
        // clockwise quarter covers 0 to 90 degrees, the upper right.
        a0 = clockwise ? lo - sweep : lo;
        a1 = clockwise ? lo : lo + sweep;
    } else {
        // Partial ranges stay inside [lo, lo + range], so a clockwise fill starts from the high
        // end. Radial90 from the bottom left at amount 0.5 covers 45 to 90 degrees.
        a0 = clockwise ? lo + range - sweep : lo;
        a1 = clockwise ? lo + range : lo + sweep;
    }
    auto toRect = [&](Vector2 p) { return Vector2{r.x + p.x * r.width, r.y + p.y * r.height}; };
    out.push_back(toRect(c));
    auto boundary = [&](float deg) {
        Vector2 d = Dir(deg);
        return c + d * RayExit(c, d, unit);
    };
    out.push_back(toRect(boundary(a0)));
    // Corners of the square strictly inside the sweep, in angle order.
    static const Vector2 sq[4] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    float cornerAngles[4];
    int n = 0;
    for (const Vector2& p : sq) {
        Vector2 d = p - c;
        // A Radial90 pivot is itself a corner of the square; it has no angle and is already the
        // first point.
        if (d.sqrMagnitude() < 1e-8f) continue;
        float ang = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // Bring the angle into [a0, a0 + 360).
        while (ang < a0) ang += 360;
        while (ang >= a0 + 360) ang -= 360;
        // The margin drops corners that coincide with either end of the sweep, which are added
        // separately. In the 45 to 90 degree case the corner (1, 1) lies at 45 and would otherwise
        // appear twice.
        if (ang > a0 + 1e-4f && ang < a1 - 1e-4f) cornerAngles[n++] = ang;
    }
    // Lifting angles past a0 can break the order of sq: with a0 at 90, the corner at 45 degrees
    // becomes 405 and has to come last. Unsorted points would make the fan fold over itself.
    for (int i = 1; i < n; ++i)  // at most four: an insertion sort
        for (int j = i; j > 0 && cornerAngles[j - 1] > cornerAngles[j]; --j)
            std::swap(cornerAngles[j - 1], cornerAngles[j]);
    for (int i = 0; i < n; ++i) out.push_back(toRect(boundary(cornerAngles[i])));
    out.push_back(toRect(boundary(a1)));
}

void Image::Draw(Canvas2D& canvas, const UIDrawArgs& args) {
    const SpritePtr& s = activeSprite();
    Rect rect = args.rect;
    if (preserveAspect && s && s->rect().width > 0 && s->rect().height > 0) {
        float aspect = s->rect().width / s->rect().height;
        // The rectangle is too wide for the sprite, so the width shrinks; otherwise the height
        // does. The result stays centred: a 2:1 sprite in a 100 x 100 box becomes 100 x 50, moved
        // up by 25.
        if (rect.width / rect.height > aspect) {
            float w = rect.height * aspect;
            rect.x += (rect.width - w) * 0.5f;
            rect.width = w;
        } else {
            float h = rect.width / aspect;
            rect.y += (rect.height - h) * 0.5f;
            rect.height = h;
        }
    }
    Texture* tex = s ? s->texture().get() : nullptr;
    Rect uv = s ? s->uvRect() : Rect{0, 0, 1, 1};
    switch (type) {
        case ImageType::Simple:
            if (s)
                canvas.DrawSprite(*s, rect, args.color);
            else
                canvas.FillRect(rect, args.color);
            return;
        case ImageType::Sliced:
        case ImageType::Tiled:
            if (s)
                canvas.DrawSprite(*s, rect, args.color,
                                  type == ImageType::Sliced ? SpriteDrawMode::Sliced : SpriteDrawMode::Tiled,
                                  args.scale * pixelsPerUnitMultiplier);
            else
                canvas.FillRect(rect, args.color);
            return;
        case ImageType::Filled:
            break;
    }
    float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        // The uv rect is cut by the same fraction, so the picture is revealed and not squeezed. At
        // amount 0.25 from the right, a 200 wide box at x 0 draws 50 at x 150, with the last
        // quarter of the uv width.
        Rect part = rect, partUv = uv;
        // uv v runs downwards: the bottom of the rectangle is the end of the uv rect.
        if (fillMethod == FillMethod::Horizontal) {
            part.width *= amount;
            partUv.width *= amount;
            if (fillOrigin == 1) {
                part.x = rect.xMax() - part.width;
                partUv.x = uv.xMax() - partUv.width;
            }
        } else {
            part.height *= amount;
            partUv.height *= amount;
            if (fillOrigin == 1)
                part.y = rect.yMax() - part.height;  // from the top: uv starts at the top row
            else
                partUv.y = uv.yMax() - partUv.height;
        }
        canvas.DrawTexture(tex, part, args.color, partUv);
        return;
    }
    // survives Engine::Reset: scratch space that every call fills again
    static thread_local std::vector<Vector2> poly;
    // survives Engine::Reset: scratch space that every call fills again
    static thread_local std::vector<Vertex2D> verts;
    // survives Engine::Reset: scratch space that every call fills again
    static thread_local std::vector<int> indices;
    // The polygon comes back empty for a rectangle without width or height, so the divisions by
    // them below are not reached.
    RadialFillPolygon(rect, fillMethod, fillOrigin, amount, fillClockwise, poly);
    if (poly.size() < 3) return;
    verts.clear();
    indices.clear();
    for (const Vector2& p : poly) {
        // v is measured from the bottom while uv runs from the top row, hence 1 - v: a point on
        // the bottom edge gets the end of the uv rect.
        float u = (p.x - rect.x) / rect.width, v = (p.y - rect.y) / rect.height;
        verts.push_back({p, args.color, {uv.x + u * uv.width, uv.y + (1 - v) * uv.height}});
    }
    // Vertex 0 is the centre shared by the whole fan. A full circle has 7 points (centre, start,
    // four corners, end) and so 5 triangles.
    for (size_t i = 1; i + 1 < poly.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
    canvas.DrawGeometry(tex, verts, indices);
}

// Without a sprite the rectangle keeps its present size.
void Image::SetNativeSize() {
    const SpritePtr& s = activeSprite();
    if (!s) return;
    if (auto* rt = rectTransform()) rt->SetSize(s->rect().size());
}

float Image::preferredWidth() const {
    const SpritePtr& s = activeSprite();
    return s ? s->rect().width : 0.0f;
}

float Image::preferredHeight() const {
    const SpritePtr& s = activeSprite();
    return s ? s->rect().height : 0.0f;
}

}  // namespace engine
