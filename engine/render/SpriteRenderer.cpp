/*
 * Turns a sprite into textured quads for the render sink. Corners are worked out in local units
 * with the pivot at the origin, then flipped and put through the object's matrix by one shared
 * lambda. Simple drawing sends one quad, sliced up to nine, and tiled one for each tile.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

Vector2 SpriteRenderer::size() const {
    // Until SetSize is called, the size follows whichever sprite is set.
    if (sizeSet_) return size_;
    return sprite_ ? sprite_->size() : Vector2{};
}

void SpriteRenderer::Render(RenderSink& sink) {
    if (!sprite_) return;
    Texture* tex = sprite_->texture().get();
    Color tint = ResolveColor(color);
    if (tint.a <= 0.0f) return;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Vector2 natural = sprite_->size();
    Vector2 sz = drawMode == SpriteDrawMode::Simple ? natural : size();
    Vector2 pivot = sprite_->pivot();
    float left = -pivot.x * sz.x, bottom = -pivot.y * sz.y;
    Rect uv = sprite_->uvRect();
    auto quad = [&](float x0, float y0, float x1, float y1, Rect u) {
        // The pivot is at x 0, so negating mirrors around it: -1 to 3 becomes 1 to -3. Each corner
        // keeps its texture coordinates, which mirrors the picture too.
        if (flipX) {
            x0 = -x0;
            x1 = -x1;
        }
        if (flipY) {
            y0 = -y0;
            y1 = -y1;
        }
        Vector3 c[4] = {m.MultiplyPoint3x4({x0, y1, 0}), m.MultiplyPoint3x4({x1, y1, 0}),
                        m.MultiplyPoint3x4({x1, y0, 0}), m.MultiplyPoint3x4({x0, y0, 0})};
        sink.AddQuad(tex, c, tint, u);
    };
    if (drawMode == SpriteDrawMode::Simple || !tex) {
        quad(left, bottom, left + sz.x, bottom + sz.y, uv);
        return;
    }
    float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    Rect pr = sprite_->rect();
    float ppu = sprite_->pixelsPerUnit();
    if (drawMode == SpriteDrawMode::Sliced) {
        Vector4 b = sprite_->border();
        float bl = b.x / ppu, bb = b.y / ppu, br = b.z / ppu, bt = b.w / ppu;
        // Borders wider than the drawn size shrink in proportion: 3 and 1 in a width of 2 become
        // 1.5 and 0.5, leaving no middle column.
        if (bl + br > sz.x && bl + br > 0) {
            float k = sz.x / (bl + br);
            bl *= k;
            br *= k;
        }
        if (bb + bt > sz.y && bb + bt > 0) {
            float k = sz.y / (bb + bt);
            bb *= k;
            bt *= k;
        }
        float xs[4] = {left, left + bl, left + sz.x - br, left + sz.x};
        float ys[4] = {bottom + sz.y, bottom + sz.y - bt, bottom + bb, bottom};  // top to bottom
        float us[4] = {pr.x / tw, (pr.x + b.x) / tw, (pr.xMax() - b.z) / tw, pr.xMax() / tw};
        // v runs down, so the top border (`b.w`) comes first and the bottom one (`b.y`) last.
        float vs[4] = {pr.y / th, (pr.y + b.w) / th, (pr.yMax() - b.y) / th, pr.yMax() / th};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (xs[i + 1] <= xs[i] || ys[j] <= ys[j + 1]) continue;
                quad(xs[i], ys[j + 1], xs[i + 1], ys[j], {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]});
            }
        return;
    }
    // Tiled: whole tiles from the bottom-left; the last row and column are cut short.
    if (natural.x <= 0 || natural.y <= 0) return;
    int guard = 0;
    // The small margin keeps rounding in the sums from adding a sliver of a tile at the end;
    // `guard` stops both loops at 4096 tiles.
    for (float y = bottom; y < bottom + sz.y - 1e-4f && guard < 4096; y += natural.y) {
        float h = std::min(natural.y, bottom + sz.y - y);
        for (float x = left; x < left + sz.x - 1e-4f && guard < 4096; x += natural.x, ++guard) {
            float w = std::min(natural.x, left + sz.x - x);
            // A row cut to a quarter of its height starts at 0.75 of the way down the sprite's v
            // range, so it shows the picture's bottom quarter; a cut column keeps the left part.
            Rect part{uv.x, uv.y + uv.height * (1 - h / natural.y), uv.width * (w / natural.x),
                      uv.height * (h / natural.y)};
            quad(x, y, x + w, y + h, part);
        }
    }
}

}  // namespace engine
