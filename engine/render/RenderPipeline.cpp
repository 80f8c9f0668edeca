#include "engine/render/RenderPipeline.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <unordered_map>

#include "engine/core/CallbackList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HostWindow.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/CachedLayer.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SoftwareRaster.h"

namespace engine {
namespace {

CallbackList<Canvas2D&>& Overlays() {
    // survives Engine::Reset: overlay passes are registered once by the modules (RenderPipeline.h)
    static CallbackList<Canvas2D&> passes;
    return passes;
}
// survives Engine::Reset: figures of the last frame, set again by every frame
int g_lastTriangles = 0;
// survives Engine::Reset: figures of the last frame, set again by every frame
int g_lastDraws = 0;
// survives Engine::Reset: counted since the process started (cachedLayerRedraws)
int g_layerRedraws = 0;
// Frames drawn since the process started.
// survives Engine::Reset: a running count; only its step from one frame to the next is read
uint64_t g_frames = 0;

struct ViewVertex {
    Vector3 p;  // camera space
    Color c;
    Vector2 uv;
};

// One geometry call: neighbours in paint order that share a texture.
struct Batch {
    Texture* texture;
    uint64_t textureVersion;
    int vertexCount;
    int indexCount;
    bool operator==(const Batch&) const = default;
};
// What a cached layer drew last: its texture and everything that decided its pixels.
struct LayerCache {
    SDL_Renderer* renderer = nullptr;
    const Camera* camera = nullptr;
    SDL_Texture* texture = nullptr;
    // Drawn straight into memory (for a canvas over a frame in memory): the layer's pixels and
    // a software renderer over them.
    SDL_Surface* pixels = nullptr;
    SDL_Renderer* pixelsRenderer = nullptr;
    // What was drawn over its last copy into a frame in memory: the frame, the frame's number,
    // the rectangle copied and the tiles drawn on after it. The next frame into the same
    // surface, right after it, copies back only those tiles when the layer did not change.
    SDL_Surface* copiedInto = nullptr;
    uint64_t copiedInFrame = 0;
    SDL_Rect copiedRect{};
    SoftwareRaster::TouchedTiles drawnOver;
    int width = 0, height = 0;
    bool valid = false;
    bool used = false;
    Color background;
    Rect viewport;
    std::vector<Vertex2D> verts;
    std::vector<int> indices;
    std::vector<Batch> batches;
};

void FreeLayerPixels(LayerCache& c) {
    if (c.pixelsRenderer) {
        Texture::ReleaseNativeFor(c.pixelsRenderer);
        SDL_DestroyRenderer(c.pixelsRenderer);
    }
    if (c.pixels) SDL_FreeSurface(c.pixels);
    c.pixelsRenderer = nullptr;
    c.pixels = nullptr;
}

// Cached layers of every camera and renderer. At namespace scope, so that it outlives the
// pipeline's off-screen target, which forgets its layers when it is freed at exit. A list: a
// frame's canvas keeps a layer's tiles while other layers come and go.
std::list<LayerCache> g_layers;

// Drops the layer textures of `renderer` (of every renderer when null); with `unusedOnly`,
// those that no camera used since the last call.
void ReleaseLayers(SDL_Renderer* renderer, bool unusedOnly) {
    std::erase_if(g_layers, [&](LayerCache& c) {
        if (renderer && c.renderer != renderer) return false;
        if (unusedOnly && c.used) {
            c.used = false;
            return false;
        }
        if (c.texture) SDL_DestroyTexture(c.texture);
        FreeLayerPixels(c);
        return true;
    });
}
// Forgets the layer textures of a renderer that is being destroyed (which frees them).
void ForgetLayers(SDL_Renderer* renderer) {
    std::erase_if(g_layers, [renderer](LayerCache& c) {
        if (c.renderer != renderer) return false;
        FreeLayerPixels(c);
        return true;
    });
}

SDL_Renderer* OffscreenRenderer();

bool CoversFrame(Rect r) {
    return r.x <= 0.0f && r.y <= 0.0f && r.xMax() >= 1.0f && r.yMax() >= 1.0f;
}

// The pixel format of a layer texture: the one of the frame, so that the copy is a plain copy
// of rows.
Uint32 TargetFormat(SDL_Renderer* renderer) {
    if (renderer == OffscreenRenderer()) return SDL_PIXELFORMAT_RGBA32;
    if (SDL_Window* window = SDL_RenderGetWindow(renderer)) {
        const Uint32 format = SDL_GetWindowPixelFormat(window);
        if (format != SDL_PIXELFORMAT_UNKNOWN && SDL_BYTESPERPIXEL(format) == 4) return format;
    }
    return SDL_PIXELFORMAT_ARGB8888;
}

// Copies the rows of `r` from `layer` into `frame` (both RGBA32 of one size); with `only`,
// just the tiles it marks.
void CopyLayerRows(const SDL_Surface& layer, SDL_Surface& frame, SDL_Rect r, const SoftwareRaster::TouchedTiles* only) {
    if (r.w <= 0 || r.h <= 0) return;
    auto copy = [&](int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            std::memcpy(static_cast<uint8_t*>(frame.pixels) + static_cast<size_t>(y) * frame.pitch + x0 * 4,
                        static_cast<const uint8_t*>(layer.pixels) + static_cast<size_t>(y) * layer.pitch + x0 * 4,
                        static_cast<size_t>(x1 - x0) * 4);
    };
    if (!only) {
        copy(r.x, r.x + r.w, r.y, r.y + r.h);
        return;
    }
    constexpr int SHIFT = SoftwareRaster::TouchedTiles::SHIFT;
    for (int row = r.y >> SHIFT; row <= (r.y + r.h - 1) >> SHIFT; ++row) {
        const int y0 = std::max(r.y, row << SHIFT), y1 = std::min(r.y + r.h, (row + 1) << SHIFT);
        for (int column = r.x >> SHIFT; column <= (r.x + r.w - 1) >> SHIFT;) {
            if (!only->touched(column, row)) {
                ++column;
                continue;
            }
            int end = column;
            while (end <= (r.x + r.w - 1) >> SHIFT && only->touched(end, row)) ++end;
            copy(std::max(r.x, column << SHIFT), std::min(r.x + r.w, end << SHIFT), y0, y1);
            column = end;
        }
    }
}

// Collects one camera's triangles, projected to the target and grouped by renderer.
class FrameSink final : public RenderSink {
public:
    struct Item {
        int layer;
        int order;
        float depth;
        uint64_t sequence;
        Texture* texture;
        int firstVertex;
        int vertexCount;
        int firstIndex;
        int indexCount;
        bool cached;
    };
    void Begin(const Camera& cam, int width, int height) {
        cam_ = &cam;
        width_ = width;
        height_ = height;
        view_ = cam.worldToCameraMatrix();
        // What Camera::ProjectToTarget works out for every point, worked out once a frame.
        ortho_ = cam.orthographic;
        pw_ = width * cam.rect.width;
        ph_ = height * cam.rect.height;
        aspect_ = pw_ / ph_;
        ox_ = width * cam.rect.x;
        oy_ = height * cam.rect.y;
        orthoWidth_ = cam.orthographicSize * aspect_;
        orthoHeight_ = cam.orthographicSize;
        halfTan_ = ortho_ ? 0.0f : cam.HalfFieldOfViewTanFor(aspect_);
        nearZ_ = cam.orthographic ? -1e30f : cam.nearClipPlane;
        farZ_ = cam.farClipPlane;
        // Kept collections hold for as long as every figure that decides where a point lands
        // stays the same to the bit.
        float figures[sizeof(Matrix4x4) / sizeof(float) + 13];
        std::memcpy(figures, &view_, sizeof(Matrix4x4));
        const float more[13] = {ortho_ ? 1.0f : 0.0f,
                                pw_,
                                ph_,
                                aspect_,
                                ox_,
                                oy_,
                                orthoWidth_,
                                orthoHeight_,
                                halfTan_,
                                nearZ_,
                                farZ_,
                                static_cast<float>(width),
                                static_cast<float>(height)};
        std::memcpy(figures + sizeof(Matrix4x4) / sizeof(float), more, sizeof(more));
        if (keptCamera_ != &cam || std::memcmp(keptFigures_, figures, sizeof(figures)) != 0) {
            kept_.clear();
            keptCamera_ = &cam;
            std::memcpy(keptFigures_, figures, sizeof(figures));
        }
        verts_.clear();
        indices_.clear();
        items_.clear();
    }

    // Starts the item of one renderer; EndRenderer closes it and tells whether it drew anything.
    // `cached`: the renderer belongs to a cached layer.
    void BeginRenderer(const Renderer& r, bool cached) {
        Vector3 sp = view_.MultiplyPoint3x4(r.SortPoint());
        current_ = {r.sortingLayerID,
                    r.sortingOrder,
                    sp.z,
                    r.InstanceId(),
                    nullptr,
                    static_cast<int>(verts_.size()),
                    0,
                    static_cast<int>(indices_.size()),
                    0,
                    cached};
        open_ = false;
        keptRenderer_ = nullptr;
        if (cached) {
            keptRenderer_ = &kept_[r.InstanceId()];
            keptRenderer_->frame = g_frames;
            keptCall_ = 0;
        }
    }
    bool EndRenderer() {
        if (open_) Close();
        keptRenderer_ = nullptr;
        bool any = drewAny_;
        drewAny_ = false;
        return any;
    }

    void AddQuad(Texture* texture, const Vector3 corners[4], Color color, Rect uv) override {
        Vector2 uvs[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
        Color cols[4] = {color, color, color, color};
        static const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
        AddTriangles(texture, corners, cols, uvs, 4, idx, 6);
    }

    Quaternion cameraRotation() const override { return cam_->transform()->rotation(); }

    void AddTriangles(Texture* texture, const Vector3* positions, const Color* colors, const Vector2* uvs,
                      int vertexCount, const uint32_t* indices, int indexCount) override {
        if (vertexCount <= 0 || indexCount < 3) return;
        if (open_ && current_.texture != texture) Close();
        if (!open_) {
            current_.texture = texture;
            current_.firstVertex = static_cast<int>(verts_.size());
            current_.firstIndex = static_cast<int>(indices_.size());
            open_ = true;
        }
        const size_t firstOut = verts_.size();
        const size_t firstIndex = indices_.size();
        int base = static_cast<int>(firstOut) - current_.firstVertex;
        KeptCall* kept = nullptr;
        if (keptRenderer_) {
            // A renderer of a cached layer mostly gives the same points every frame: what it
            // was collected as last time is taken again when its input is the same to the byte.
            if (keptCall_ == keptRenderer_->calls.size()) keptRenderer_->calls.emplace_back();
            kept = &keptRenderer_->calls[keptCall_++];
            if (kept->Same(texture, positions, colors, uvs, vertexCount, indices, indexCount)) {
                verts_.insert(verts_.end(), kept->verts.begin(), kept->verts.end());
                for (int k : kept->indices) indices_.push_back(base + k);
                return;
            }
        }
        const float nearZ = nearZ_, farZ = farZ_;
        view_cache_.resize(static_cast<size_t>(vertexCount));
        verts_.resize(firstOut + static_cast<size_t>(vertexCount));
        Vertex2D* out = verts_.data() + firstOut;
        for (int i = 0; i < vertexCount; ++i) {
            ViewVertex& v = view_cache_[i];
            v.p = view_.MultiplyPoint3x4(positions[i]);
            v.c = colors ? colors[i] : Color::white();
            v.uv = uvs ? uvs[i] : Vector2{};
            out[i] = Project(v);
        }
        for (int t = 0; t + 2 < indexCount; t += 3) {
            uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
            if (a >= static_cast<uint32_t>(vertexCount) || b >= static_cast<uint32_t>(vertexCount) ||
                c >= static_cast<uint32_t>(vertexCount))
                continue;
            const ViewVertex* tri[3] = {&view_cache_[a], &view_cache_[b], &view_cache_[c]};
            int in = (tri[0]->p.z >= nearZ) + (tri[1]->p.z >= nearZ) + (tri[2]->p.z >= nearZ);
            if (in == 0) continue;
            if (tri[0]->p.z > farZ && tri[1]->p.z > farZ && tri[2]->p.z > farZ) continue;
            if (in == 3) {
                indices_.push_back(base + static_cast<int>(a));
                indices_.push_back(base + static_cast<int>(b));
                indices_.push_back(base + static_cast<int>(c));
                continue;
            }
            // Cut at the near plane (one plane of Sutherland-Hodgman): a triangle or a quad.
            ViewVertex poly[4];
            int n = 0;
            for (int k = 0; k < 3; ++k) {
                const ViewVertex& p = *tri[k];
                const ViewVertex& q = *tri[(k + 1) % 3];
                bool pin = p.p.z >= nearZ, qin = q.p.z >= nearZ;
                if (pin) poly[n++] = p;
                if (pin != qin) {
                    float s = (nearZ - p.p.z) / (q.p.z - p.p.z);
                    poly[n++] = {Vector3::LerpUnclamped(p.p, q.p, s), Color::LerpUnclamped(p.c, q.c, s),
                                 Vector2::LerpUnclamped(p.uv, q.uv, s)};
                }
            }
            int first = static_cast<int>(verts_.size()) - current_.firstVertex;
            for (int k = 0; k < n; ++k) verts_.push_back(Project(poly[k]));
            for (int k = 1; k + 1 < n; ++k) {
                indices_.push_back(first);
                indices_.push_back(first + k);
                indices_.push_back(first + k + 1);
            }
        }
        if (kept)
            kept->Keep(texture, positions, colors, uvs, vertexCount, indices, indexCount, verts_, firstOut, indices_,
                       firstIndex, base);
    }

    // Draws the camera's background over `viewport` and its items. With `cacheLayers`, the
    // items of cached layers go first, through the camera's layer texture when it clears to a
    // solid colour.
    void Draw(Canvas2D& canvas, Rect viewport, bool cacheLayers) {
        std::stable_sort(items_.begin(), items_.end(), [](const Item& x, const Item& y) {
            if (x.layer != y.layer) return x.layer < y.layer;
            if (x.order != y.order) return x.order < y.order;
            if (x.depth != y.depth) return x.depth > y.depth;  // far first
            return x.sequence < y.sequence;
        });
        const bool solid = cam_->clearFlags == CameraClearFlags::SolidColor;
        const Color background = cam_->backgroundColor.WithAlpha(1.0f);
        size_t first = 0;
        if (cacheLayers) {
            auto end = std::stable_partition(items_.begin(), items_.end(), [](const Item& it) { return it.cached; });
            const size_t cached = static_cast<size_t>(end - items_.begin());
            if (cached > 0 && solid && DrawCachedLayer(canvas, viewport, background, cached)) {
                first = cached;
            }
        }
        if (first == 0 && solid) canvas.FillRectOpaque(viewport, background);
        batchVerts_.clear();
        batchIdx_.clear();
        batches_.clear();
        AppendBatches(first, items_.size(), batchVerts_, batchIdx_, batches_);
        DrawBatches(canvas, batchVerts_, batchIdx_, batches_);
        // Renderers not collected this frame (gone, off, no longer cached) lose what was kept.
        std::erase_if(kept_, [](const auto& entry) { return entry.second.frame != g_frames; });
    }

private:
    // Copies the camera's layer texture over the viewport, after drawing the first `count`
    // items into it when they, the background, the viewport or the frame size differ from
    // what it holds. False when no texture can be made (the caller draws the items plainly).
    bool DrawCachedLayer(Canvas2D& canvas, Rect viewport, Color background, size_t count) {
        SDL_Renderer* renderer = canvas.renderer();
        LayerCache* cache = nullptr;
        for (LayerCache& c : g_layers)
            if (c.renderer == renderer && c.camera == cam_) cache = &c;
        if (!cache) {
            cache = &g_layers.emplace_back();
            cache->renderer = renderer;
            cache->camera = cam_;
        }
        cache->used = true;
        SDL_Surface* frame = canvas.frame();
        if (frame ? !MakeLayerPixels(*cache) : !MakeLayerTexture(*cache, renderer)) return false;
        const bool same =
            cache->valid && cache->background == background && cache->viewport == viewport && SameAsKept(count, *cache);
        if (!same) {
            layerVerts_.clear();
            layerIdx_.clear();
            layerBatches_.clear();
            AppendBatches(0, count, layerVerts_, layerIdx_, layerBatches_);
            std::swap(cache->verts, layerVerts_);
            std::swap(cache->indices, layerIdx_);
            std::swap(cache->batches, layerBatches_);
            cache->background = background;
            cache->viewport = viewport;
            if (frame) {
                // Drawn as the frame itself is, so that the copy shows what drawing the items
                // plainly shows.
                Canvas2D layer(cache->pixelsRenderer, cache->pixels);
                layer.PushClipRect(viewport);
                layer.FillRectOpaque(viewport, background);
                DrawBatches(layer, cache->verts, cache->indices, cache->batches);
                SDL_RenderFlush(cache->pixelsRenderer);
            } else {
                SDL_Texture* previous = SDL_GetRenderTarget(renderer);
                if (SDL_SetRenderTarget(renderer, cache->texture) != 0) {
                    Log::Warning(std::string("Cannot draw into a cached layer's texture: ") + SDL_GetError());
                    SDL_DestroyTexture(cache->texture);
                    cache->texture = nullptr;
                    cache->valid = false;
                    return false;
                }
                Canvas2D layer(renderer, width_, height_);
                layer.PushClipRect(viewport);
                layer.FillRectOpaque(viewport, background);
                DrawBatches(layer, cache->verts, cache->indices, cache->batches);
                SDL_SetRenderTarget(renderer, previous);
                canvas.Restore();
            }
            cache->valid = true;
            ++g_layerRedraws;
        }
        SDL_Rect r = canvas.PixelRect(viewport);
        if (frame) {
            // A plain copy of rows, after what SDL was asked to draw before.
            SDL_RenderFlush(renderer);
            const SDL_Rect whole{0, 0, frame->w, frame->h};
            if (!SDL_IntersectRect(&r, &whole, &r)) r = {0, 0, 0, 0};
            // The frame still holds the last frame's copy under what was drawn over it: only
            // those tiles need the layer again.
            const bool onlyDrawnOver = same && cache->copiedInto == frame && cache->copiedInFrame + 1 == g_frames &&
                                       SDL_RectEquals(&cache->copiedRect, &r) && !canvas.drewAnything() &&
                                       cache->drawnOver.width() == frame->w && cache->drawnOver.height() == frame->h;
            CopyLayerRows(*cache->pixels, *frame, r, onlyDrawnOver ? &cache->drawnOver : nullptr);
            cache->drawnOver.Reset(frame->w, frame->h);
            cache->copiedInto = frame;
            cache->copiedRect = r;
            // One layer a frame keeps track (a second camera's copies all of its rectangle).
            cache->copiedInFrame = canvas.trackedTiles() ? 0 : g_frames;
            if (!canvas.trackedTiles()) canvas.TrackTouched(&cache->drawnOver);
        } else {
            SDL_RenderCopy(renderer, cache->texture, &r, &r);
        }
        ++g_lastDraws;
        return true;
    }

    // The layer's texture at the frame's size (made again, and drawn again, at another size).
    bool MakeLayerTexture(LayerCache& cache, SDL_Renderer* renderer) const {
        if (cache.texture && cache.width == width_ && cache.height == height_) return true;
        if (cache.texture) SDL_DestroyTexture(cache.texture);
        cache.texture = SDL_CreateTexture(renderer, TargetFormat(renderer), SDL_TEXTUREACCESS_TARGET, width_, height_);
        cache.width = width_;
        cache.height = height_;
        cache.valid = false;
        if (!cache.texture) {
            Log::Warning(std::string("Cannot make a cached layer's texture; drawing it each frame: ") + SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(cache.texture, SDL_BLENDMODE_NONE);
        return true;
    }
    // The layer's pixels in memory at the frame's size.
    bool MakeLayerPixels(LayerCache& cache) const {
        if (cache.pixels && cache.width == width_ && cache.height == height_) return true;
        FreeLayerPixels(cache);
        cache.width = width_;
        cache.height = height_;
        cache.valid = false;
        cache.pixels = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
        cache.pixelsRenderer = cache.pixels ? SDL_CreateSoftwareRenderer(cache.pixels) : nullptr;
        if (!cache.pixelsRenderer) {
            Log::Warning(std::string("Cannot make a cached layer's pixels; drawing it each frame: ") + SDL_GetError());
            FreeLayerPixels(cache);
            return false;
        }
        return true;
    }

    // Whether the items [0, count), batched as AppendBatches batches them, are what `cache`
    // holds: compared where they lie, without making the batches.
    bool SameAsKept(size_t count, const LayerCache& cache) const {
        size_t b = 0, vAt = 0, kAt = 0;
        for (size_t i = 0; i < count;) {
            if (b == cache.batches.size()) return false;
            const Batch& kept = cache.batches[b];
            Texture* texture = items_[i].texture;
            if (kept.texture != texture || kept.textureVersion != (texture ? texture->version() : 0)) return false;
            size_t vertices = 0, indices = 0;
            size_t j = i;
            for (; j < count && items_[j].texture == texture; ++j) {
                const Item& it = items_[j];
                const size_t n = static_cast<size_t>(it.vertexCount), m = static_cast<size_t>(it.indexCount);
                if (vAt + vertices + n > cache.verts.size() || kAt + indices + m > cache.indices.size()) return false;
                if (std::memcmp(cache.verts.data() + vAt + vertices, verts_.data() + it.firstVertex,
                                n * sizeof(Vertex2D)) != 0)
                    return false;
                const int offset = static_cast<int>(vertices);
                const int* keptIdx = cache.indices.data() + kAt + indices;
                const int* idx = indices_.data() + it.firstIndex;
                for (size_t k = 0; k < m; ++k)
                    if (keptIdx[k] != idx[k] + offset) return false;
                vertices += n;
                indices += m;
            }
            if (static_cast<size_t>(kept.vertexCount) != vertices || static_cast<size_t>(kept.indexCount) != indices)
                return false;
            vAt += vertices;
            kAt += indices;
            ++b;
            i = j;
        }
        return b == cache.batches.size() && vAt == cache.verts.size() && kAt == cache.indices.size();
    }

    // The batches of items [begin, end) in paint order: neighbours that share a texture are
    // merged, their indices made relative to the batch's first vertex.
    void AppendBatches(size_t begin, size_t end, std::vector<Vertex2D>& verts, std::vector<int>& idx,
                       std::vector<Batch>& batches) const {
        for (size_t i = begin; i < end;) {
            size_t j = i;
            const int firstVertex = static_cast<int>(verts.size());
            const size_t firstIndex = idx.size();
            Texture* texture = items_[i].texture;
            while (j < end && items_[j].texture == texture) {
                const Item& it = items_[j];
                int offset = static_cast<int>(verts.size()) - firstVertex;
                verts.insert(verts.end(), verts_.begin() + it.firstVertex,
                             verts_.begin() + it.firstVertex + it.vertexCount);
                for (int k = 0; k < it.indexCount; ++k) idx.push_back(indices_[it.firstIndex + k] + offset);
                ++j;
            }
            batches.push_back({texture, texture ? texture->version() : 0, static_cast<int>(verts.size()) - firstVertex,
                               static_cast<int>(idx.size() - firstIndex)});
            i = j;
        }
    }

    static void DrawBatches(Canvas2D& canvas, const std::vector<Vertex2D>& verts, const std::vector<int>& idx,
                            const std::vector<Batch>& batches) {
        int v = 0, k = 0;
        for (const Batch& b : batches) {
            canvas.DrawGeometry(b.texture, verts.data() + v, b.vertexCount, idx.data() + k, b.indexCount);
            g_lastTriangles += b.indexCount / 3;
            ++g_lastDraws;
            v += b.vertexCount;
            k += b.indexCount;
        }
    }

    void Close() {
        current_.vertexCount = static_cast<int>(verts_.size()) - current_.firstVertex;
        current_.indexCount = static_cast<int>(indices_.size()) - current_.firstIndex;
        if (current_.indexCount > 0) {
            items_.push_back(current_);
            drewAny_ = true;
        } else {
            verts_.resize(current_.firstVertex);
        }
        open_ = false;
    }

    // Camera::ProjectToTarget's arithmetic, operation for operation, with the camera's
    // figures taken once a frame (Begin): the same pixels, without a call per point.
    Vertex2D Project(const ViewVertex& v) const {
        float nx, ny;
        if (ortho_) {
            nx = v.p.x / orthoWidth_;
            ny = v.p.y / orthoHeight_;
        } else {
            const float z = std::fabs(v.p.z) < 1e-6f ? 1e-6f : v.p.z;
            nx = v.p.x / (z * halfTan_ * aspect_);
            ny = v.p.y / (z * halfTan_);
        }
        return {{ox_ + (nx * 0.5f + 0.5f) * pw_, oy_ + (ny * 0.5f + 0.5f) * ph_}, v.c, v.uv};
    }

    // One AddTriangles call of a cached layer's renderer as last collected: its input and
    // what it added (indices relative to the call's first vertex).
    struct KeptCall {
        Texture* texture = nullptr;
        int vertexCount = -1, indexCount = 0;
        bool colors = false, uvs = false;
        std::vector<Vector3> positions;
        std::vector<Color> colorList;
        std::vector<Vector2> uvList;
        std::vector<uint32_t> inIndices;
        std::vector<Vertex2D> verts;
        std::vector<int> indices;

        bool Same(Texture* t, const Vector3* p, const Color* c, const Vector2* uv, int n, const uint32_t* idx,
                  int m) const {
            const size_t count = static_cast<size_t>(n);
            return t == texture && n == vertexCount && m == indexCount && (c != nullptr) == colors &&
                   (uv != nullptr) == uvs && std::memcmp(p, positions.data(), count * sizeof(Vector3)) == 0 &&
                   (!c || std::memcmp(c, colorList.data(), count * sizeof(Color)) == 0) &&
                   (!uv || std::memcmp(uv, uvList.data(), count * sizeof(Vector2)) == 0) &&
                   std::memcmp(idx, inIndices.data(), static_cast<size_t>(m) * sizeof(uint32_t)) == 0;
        }
        void Keep(Texture* t, const Vector3* p, const Color* c, const Vector2* uv, int n, const uint32_t* idx, int m,
                  const std::vector<Vertex2D>& allVerts, size_t firstVert, const std::vector<int>& allIdx,
                  size_t firstIdx, int base) {
            texture = t;
            vertexCount = n;
            indexCount = m;
            colors = c != nullptr;
            uvs = uv != nullptr;
            positions.assign(p, p + n);
            if (c) colorList.assign(c, c + n);
            if (uv) uvList.assign(uv, uv + n);
            inIndices.assign(idx, idx + m);
            verts.assign(allVerts.begin() + static_cast<std::ptrdiff_t>(firstVert), allVerts.end());
            indices.clear();
            for (size_t k = firstIdx; k < allIdx.size(); ++k) indices.push_back(allIdx[k] - base);
        }
    };
    struct KeptRenderer {
        uint64_t frame = 0;
        std::vector<KeptCall> calls;
    };

    const Camera* cam_ = nullptr;
    int width_ = 0, height_ = 0;
    Matrix4x4 view_;
    bool ortho_ = false;
    float pw_ = 0, ph_ = 0, aspect_ = 0, ox_ = 0, oy_ = 0, orthoWidth_ = 0, orthoHeight_ = 0, halfTan_ = 0;
    float nearZ_ = 0, farZ_ = 0;
    // What the cached layers' renderers were collected as, by renderer, while the camera's
    // figures stay the same.
    std::unordered_map<uint64_t, KeptRenderer> kept_;
    const Camera* keptCamera_ = nullptr;
    float keptFigures_[sizeof(Matrix4x4) / sizeof(float) + 13] = {};
    KeptRenderer* keptRenderer_ = nullptr;
    size_t keptCall_ = 0;
    Item current_{};
    bool open_ = false;
    bool drewAny_ = false;
    std::vector<ViewVertex> view_cache_;
    std::vector<Vertex2D> verts_;
    std::vector<int> indices_;
    std::vector<Item> items_;
    std::vector<Vertex2D> batchVerts_;
    std::vector<int> batchIdx_;
    std::vector<Batch> batches_;
    std::vector<Vertex2D> layerVerts_;
    std::vector<int> layerIdx_;
    std::vector<Batch> layerBatches_;
};

FrameSink& Sink() {
    // survives Engine::Reset: scratch space that every call fills again
    static FrameSink sink;
    return sink;
}

struct Offscreen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    void Release() {
        if (renderer) {
            ForgetLayers(renderer);
            Texture::ReleaseNativeFor(renderer);
            SDL_DestroyRenderer(renderer);
        }
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
    }
    ~Offscreen() { Release(); }
};
Offscreen& Target() {
    // survives Engine::Reset: the off-screen surface, reused while the size stays
    static Offscreen t;
    return t;
}
SDL_Renderer* OffscreenRenderer() {
    return Target().renderer;
}
// survives Engine::Reset: its per-frame work and reset hook stay registered
bool g_installed = false;

}  // namespace

int RenderPipeline::AddOverlayPass(int order, OverlayPass pass) {
    return Overlays().Add(std::move(pass), order);
}

void RenderPipeline::RemoveOverlayPass(int id) {
    Overlays().Remove(id);
}

int RenderPipeline::lastTriangleCount() {
    return g_lastTriangles;
}
int RenderPipeline::lastDrawCount() {
    return g_lastDraws;
}

void RenderPipeline::RenderFrame(SDL_Renderer* renderer, int width, int height) {
    if (!renderer || width <= 0 || height <= 0) return;
    Canvas2D canvas(renderer, width, height);
    DrawFrame(canvas);
}

void RenderPipeline::DrawFrame(Canvas2D& canvas) {
    SDL_Renderer* renderer = canvas.renderer();
    const int width = canvas.width(), height = canvas.height();
    if (!renderer || width <= 0 || height <= 0) return;
    ++g_frames;
    g_lastTriangles = 0;
    g_lastDraws = 0;
    // Kept between frames: sorting the cameras allocates nothing once it has room.
    // survives Engine::Reset: scratch space that every call fills again
    static std::vector<Camera*> cams;
    cams.assign(Camera::allCameras().begin(), Camera::allCameras().end());
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // The first camera paints every pixel itself when it clears over the whole frame.
    auto firstCam = std::find_if(cams.begin(), cams.end(), [](Camera* c) { return c->isActiveAndEnabled(); });
    if (firstCam == cams.end() || (*firstCam)->clearFlags != CameraClearFlags::SolidColor ||
        !CoversFrame((*firstCam)->rect))
        canvas.Clear(clearColor);
    const bool layers = cacheLayers && CachedLayer::AnyEnabled();
    for (Camera* cam : cams) {
        if (!cam->isActiveAndEnabled()) continue;
        Rect vp{cam->rect.x * width, cam->rect.y * height, cam->rect.width * width, cam->rect.height * height};
        canvas.PushClipRect(vp);
        FrameSink& sink = Sink();
        sink.Begin(*cam, width, height);
        for (Renderer* r : Renderer::Enabled()) {
            GameObject* go = r->gameObject();
            if (!go || !r->isActiveAndEnabled() || !(cam->cullingMask & (1 << (go->layer & 31)))) continue;
            sink.BeginRenderer(*r, layers && CachedLayer::Contains(*r));
            r->Render(sink);
            r->visible_ = sink.EndRenderer();
        }
        sink.Draw(canvas, vp, layers);
        canvas.PopClipRect();
    }
    if (layers) ReleaseLayers(renderer, true);
    Overlays().Invoke(canvas);
    SDL_RenderSetClipRect(renderer, nullptr);
}

int RenderPipeline::cachedLayerRedraws() {
    return g_layerRedraws;
}

SDL_Surface* RenderPipeline::RenderOffscreen(int width, int height) {
    if (width <= 0) width = Screen::width();
    if (height <= 0) height = Screen::height();
    Offscreen& t = Target();
    if (!t.surface || t.surface->w != width || t.surface->h != height) {
        t.Release();
        t.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!t.surface) {
            Log::Error(std::string("Cannot make the off-screen frame: ") + SDL_GetError());
            return nullptr;
        }
        t.renderer = SDL_CreateSoftwareRenderer(t.surface);
        if (!t.renderer) {
            Log::Error(std::string("Cannot make the off-screen renderer: ") + SDL_GetError());
            t.Release();
            return nullptr;
        }
    }
    // Drawn straight into the surface's pixels where SDL's software renderer would be slow.
    Canvas2D canvas(t.renderer, t.surface);
    DrawFrame(canvas);
    SDL_RenderFlush(t.renderer);
    return t.surface;
}

SDL_Surface* RenderPipeline::RenderToSurface(int width, int height) {
    SDL_Surface* s = RenderOffscreen(width, height);
    return s ? SDL_DuplicateSurface(s) : nullptr;
}

void RenderPipeline::Start() {
    if (g_installed) return;
    g_installed = true;
    // Layer textures go with the scene (and before the window's renderer is destroyed).
    Engine::Get().AddResetHook([] { ReleaseLayers(nullptr, false); });
    Engine::Get().AddSystem(FramePhase::Render, 0, [] {
        SDL_Renderer* r = HostWindow::renderer();
        if (!r) return;
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(r, &w, &h) != 0) return;
        RenderFrame(r, w, h);
    });
    Screenshot::Install();
}

}  // namespace engine
