/*
 * Draws rectangles, sprites, text and triangles in y-up pixel coordinates through an SDL renderer.
 * Textured and blended shapes funnel into DrawGeometry, which flips y, packs the vertices and
 * hands them either to SoftwareRaster, writing straight into the frame's surface, or to SDL. Clear
 * and FillRectOpaque go to SDL directly. The methods share a stack of clip rectangles and rely on
 * SDL's blend mode being left at BLEND. Where a record of touched pixels is kept, it concerns the
 * frame alone, so drawing into a render target leaves it as it is.
 */
#include "engine/render/Canvas2D.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/SoftwareRaster.h"
#include "engine/render/Text.h"

namespace engine {
namespace {
// lround(v * 255) for v cut to [0, 1] (not a number: 0), without the library call: the
// fraction of a float is exact, so comparing it with a half rounds as lround does.
uint8_t ToByte(float v) {
    const float x = Mathf::Clamp01(v) * 255.0f;
    if (!(x >= 0.0f)) return 0;
    const int whole = static_cast<int>(x);
    // 0.5 becomes 127.5: the whole part is 127, the fraction reaches a half, and the result is
    // 128.
    return static_cast<uint8_t>(whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give a zero size, never a negative one; the drawing methods test
    // for that to skip their work.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

Canvas2D::Canvas2D(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer), width_(width), height_(height) {
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Canvas2D::Canvas2D(SDL_Renderer* renderer, SDL_Surface* frame)
    : Canvas2D(renderer, frame ? frame->w : 0, frame ? frame->h : 0) {
    // Direct drawing needs four bytes per pixel in R, G, B, A order and pixels readable without a
    // lock. Any other surface is drawn through SDL.
    if (frame && frame->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_MUSTLOCK(frame)) frame_ = frame;
}

void Canvas2D::Clear(Color color) {
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderClear(renderer_);
    drewAnything_ = true;
    // SDL's clear ignores the clip rectangle, so the whole frame counts as touched.
    if (touched_ && !SDL_GetRenderTarget(renderer_)) touched_->MarkAll();
}

void Canvas2D::FillRect(Rect rect, Color color) {
    DrawTexture(nullptr, rect, color);
}

void Canvas2D::FillRectOpaque(Rect rect, Color color) {
    if (!renderer_) return;
    // An empty clip has to be caught here: PixelRect rounds outwards and could turn it into a
    // pixel-wide strip. A width of 0 at x = 10.5 would span 10 to 11.
    if (!clips_.empty() && (clips_.back().width <= 0 || clips_.back().height <= 0)) return;
    const SDL_Rect r = PixelRect(rect);
    // Without blending the colour replaces what is there, alpha included. The mode must go back to
    // BLEND afterwards for later draws.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ++drawCalls_;
    drewAnything_ = true;
    if (touched_ && !SDL_GetRenderTarget(renderer_)) {
        SDL_Rect cut = r;
        const SDL_Rect clip = clips_.empty() ? SDL_Rect{0, 0, width_, height_} : PixelRect(clips_.back());
        // Just the part inside the clip was written. Mark takes corners, so the size is added to
        // the origin.
        if (SDL_IntersectRect(&cut, &clip, &cut)) touched_->Mark({cut.x, cut.y, cut.x + cut.w, cut.y + cut.h});
    }
}

// Sets the blend mode and clip again after other code has used the same SDL renderer and changed
// them.
void Canvas2D::Restore() {
    if (!renderer_) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ApplyClip();
}

void Canvas2D::DrawRect(Rect r, Color color, float t) {
    // The thickness stops at half the shorter side so opposite strips do not overlap. The side
    // strips leave out the corners, which a translucent colour would otherwise darken twice: a 10
    // x 4 rect with t = 3 gets t = 2 and side strips of height 0.
    t = std::min({t, r.width / 2, r.height / 2});
    FillRect({r.x, r.y, r.width, t}, color);
    FillRect({r.x, r.yMax() - t, r.width, t}, color);
    FillRect({r.x, r.y + t, t, r.height - 2 * t}, color);
    FillRect({r.xMax() - t, r.y + t, t, r.height - 2 * t}, color);
}

void Canvas2D::DrawTexture(Texture* texture, Rect r, Color color, Rect uv) {
    // uv is v-down; the rect's top edge (yMax) takes the uv's top row.
    Vertex2D v[4] = {
        {{r.x, r.yMax()}, color, {uv.x, uv.y}},
        {{r.xMax(), r.yMax()}, color, {uv.xMax(), uv.y}},
        {{r.xMax(), r.y}, color, {uv.xMax(), uv.yMax()}},
        {{r.x, r.y}, color, {uv.x, uv.yMax()}},
    };
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(texture, v, 4, idx, 6);
}

void Canvas2D::DrawSprite(const Sprite& sprite, Rect r, Color color, SpriteDrawMode mode, float borderScale) {
    Texture* tex = sprite.texture().get();
    Rect uv = sprite.uvRect();
    if (mode == SpriteDrawMode::Simple || !tex) {
        DrawTexture(tex, r, color, uv);
        return;
    }
    float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    Rect pr = sprite.rect();
    if (mode == SpriteDrawMode::Sliced) {
        Vector4 b = sprite.border();  // left, bottom, right, top in sprite pixels
        float l = b.x * borderScale, bo = b.y * borderScale, ri = b.z * borderScale, to = b.w * borderScale;
        // Borders larger than the rect shrink together, as a squeezed button would.
        if (l + ri > r.width && l + ri > 0) {
            // Borders of 30 and 10 in a width of 20 give k = 0.5, so 15 and 5, and the middle
            // column vanishes.
            float k = r.width / (l + ri);
            l *= k;
            ri *= k;
        }
        if (bo + to > r.height && bo + to > 0) {
            float k = r.height / (bo + to);
            bo *= k;
            to *= k;
        }
        // Whole pixels: cells that meet on a fraction of a pixel leave a seam (or a doubled line)
        // between them when the screen scales the interface by an uneven factor.
        float xs[4] = {std::round(r.x), std::round(r.x + l), std::round(r.xMax() - ri), std::round(r.xMax())};
        float ys[4] = {std::round(r.yMax()), std::round(r.yMax() - to), std::round(r.y + bo),
                       std::round(r.y)};  // top to bottom
        // Texture cuts use the unscaled border; borderScale changes how large the borders are
        // drawn, not which texels they show.
        float us[4] = {pr.x / tw, (pr.x + b.x) / tw, (pr.xMax() - b.z) / tw, pr.xMax() / tw};
        float vs[4] = {pr.y / th, (pr.y + b.w) / th, (pr.yMax() - b.y) / th, pr.yMax() / th};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                Rect cell{xs[i], ys[j + 1], xs[i + 1] - xs[i], ys[j] - ys[j + 1]};
                if (cell.width <= 0 || cell.height <= 0) continue;
                DrawTexture(tex, cell, color, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]});
            }
        return;
    }
    // Tiled: whole tiles from the bottom-left, the last row and column cut short.
    float tileW = pr.width * borderScale, tileH = pr.height * borderScale;
    // The loops below step by these sizes and would not end with a step of zero.
    if (tileW <= 0 || tileH <= 0) return;
    // The small margin keeps accumulated float error from adding a sliver of a tile at the far
    // edge.
    for (float y = r.y; y < r.yMax() - 0.01f; y += tileH) {
        float h = std::min(tileH, r.yMax() - y);
        for (float x = r.x; x < r.xMax() - 0.01f; x += tileW) {
            float w = std::min(tileW, r.xMax() - x);
            // v runs downwards, so a tile cut at its top must skip the first rows: with a quarter
            // of the height left, v starts 0.75 of the way down and the tile's bottom stays in
            // place.
            Rect part{uv.x, uv.y + uv.height * (1 - h / tileH), uv.width * (w / tileW), uv.height * (h / tileH)};
            DrawTexture(tex, {x, y, w, h}, color, part);
        }
    }
}

void Canvas2D::DrawGeometry(Texture* texture, const Vertex2D* vertices, int vertexCount, const int* indices,
                            int indexCount) {
    if (!renderer_ || vertexCount <= 0) return;
    if (!clips_.empty() && (clips_.back().width <= 0 || clips_.back().height <= 0)) return;
    drewAnything_ = true;
    xy_.resize(static_cast<size_t>(vertexCount) * 2);
    uv_.resize(static_cast<size_t>(vertexCount) * 2);
    rgba_.resize(static_cast<size_t>(vertexCount) * 4);
    float h = static_cast<float>(height_);
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex2D& v = vertices[i];
        xy_[2 * i] = v.position.x;
        // From y up to SDL's y down: in a height of 100, y = 30 becomes 70.
        xy_[2 * i + 1] = h - v.position.y;
        uv_[2 * i] = v.uv.x;
        uv_[2 * i + 1] = v.uv.y;
        rgba_[4 * i] = ToByte(v.color.r);
        rgba_[4 * i + 1] = ToByte(v.color.g);
        rgba_[4 * i + 2] = ToByte(v.color.b);
        rgba_[4 * i + 3] = ToByte(v.color.a);
    }
    // The surface holds the frame's own pixels, so with a render target set the triangles have to
    // go through SDL.
    if (frame_ && !SDL_GetRenderTarget(renderer_)) {
        // What SDL was asked to draw lands first.
        SDL_RenderFlush(renderer_);
        const SDL_Rect clip = clips_.empty() ? SDL_Rect{0, 0, width_, height_} : PixelRect(clips_.back());
        SoftwareRaster::DrawGeometry({static_cast<uint8_t*>(frame_->pixels), frame_->w, frame_->h, frame_->pitch},
                                     {clip.x, clip.y, clip.x + clip.w, clip.y + clip.h}, texture, xy_.data(),
                                     rgba_.data(), uv_.data(), vertexCount, indexCount > 0 ? indices : nullptr,
                                     indexCount > 0 ? indexCount : 0, touched_);
        ++drawCalls_;
        return;
    }
    SDL_Texture* native = texture ? texture->NativeFor(renderer_) : nullptr;
    // Without indices SDL takes the vertices in order, three to a triangle; without a texture the
    // vertex colours are drawn alone.
    SDL_RenderGeometryRaw(renderer_, native, xy_.data(), 2 * sizeof(float),
                          reinterpret_cast<const SDL_Color*>(rgba_.data()), 4, uv_.data(), 2 * sizeof(float),
                          vertexCount, indexCount > 0 ? indices : nullptr, indexCount > 0 ? indexCount : 0,
                          sizeof(int));
    ++drawCalls_;
}

void Canvas2D::DrawText(std::string_view text, Rect rect, const TextSettings& settings) {
    Text::Draw(*this, text, rect, settings);
}

void Canvas2D::PushClipRect(Rect rect) {
    // Each entry is already cut by the ones below it, so the top alone is the clip in force and
    // popping it brings the outer one back.
    clips_.push_back(clips_.empty() ? rect : Intersect(clips_.back(), rect));
    ApplyClip();
}

void Canvas2D::PopClipRect() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

SDL_Rect Canvas2D::PixelRect(Rect c) const {
    // Rounds outwards so partly covered pixels are included. In a height of 100, a rect from y =
    // 10.5 to 30.5 gives top 69 and bottom 90, 21 rows.
    int x0 = static_cast<int>(std::floor(c.x)), x1 = static_cast<int>(std::ceil(c.xMax()));
    int top = static_cast<int>(std::floor(height_ - c.yMax())), bottom = static_cast<int>(std::ceil(height_ - c.y));
    return {x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
}

void Canvas2D::ApplyClip() {
    if (!renderer_) return;
    if (clips_.empty()) {
        // A null rectangle turns SDL's clipping off.
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r = PixelRect(clips_.back());
    SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace engine
