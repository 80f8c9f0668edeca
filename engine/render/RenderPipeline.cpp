#include "engine/render/RenderPipeline.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

namespace engine {
namespace {

std::map<std::pair<int, int>, RenderPipeline::OverlayPass>& Overlays() {
    static std::map<std::pair<int, int>, RenderPipeline::OverlayPass> passes;  // (order, id)
    return passes;
}
int g_nextOverlay = 1;
int g_lastTriangles = 0;
int g_lastDraws = 0;

struct ViewVertex {
    Vector3 p;  // camera space
    Color c;
    Vector2 uv;
};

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
    };

    void Begin(const Camera& cam, int width, int height) {
        cam_ = &cam;
        width_ = width;
        height_ = height;
        view_ = cam.worldToCameraMatrix();
        verts_.clear();
        indices_.clear();
        items_.clear();
    }

    // Starts the item of one renderer; returns false when the renderer drew nothing.
    void BeginRenderer(const Renderer& r) {
        Vector3 sp = view_.MultiplyPoint3x4(r.SortPoint());
        current_ = {r.sortingLayerID,
                    r.sortingOrder,
                    sp.z,
                    r.InstanceId(),
                    nullptr,
                    static_cast<int>(verts_.size()),
                    0,
                    static_cast<int>(indices_.size()),
                    0};
        open_ = false;
    }
    bool EndRenderer() {
        if (open_) Close();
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
        float nearZ = cam_->orthographic ? -1e30f : cam_->nearClipPlane;
        float farZ = cam_->farClipPlane;
        view_cache_.resize(static_cast<size_t>(vertexCount));
        int base = static_cast<int>(verts_.size()) - current_.firstVertex;
        for (int i = 0; i < vertexCount; ++i) {
            ViewVertex& v = view_cache_[i];
            v.p = view_.MultiplyPoint3x4(positions[i]);
            v.c = colors ? colors[i] : Color::white();
            v.uv = uvs ? uvs[i] : Vector2{};
            verts_.push_back(Project(v));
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
    }

    void Draw(Canvas2D& canvas) {
        std::stable_sort(items_.begin(), items_.end(), [](const Item& x, const Item& y) {
            if (x.layer != y.layer) return x.layer < y.layer;
            if (x.order != y.order) return x.order < y.order;
            if (x.depth != y.depth) return x.depth > y.depth;  // far first
            return x.sequence < y.sequence;
        });
        // Neighbours in paint order that share a texture go out as one geometry call.
        for (size_t i = 0; i < items_.size();) {
            size_t j = i;
            batchVerts_.clear();
            batchIdx_.clear();
            while (j < items_.size() && items_[j].texture == items_[i].texture) {
                const Item& it = items_[j];
                int offset = static_cast<int>(batchVerts_.size());
                batchVerts_.insert(batchVerts_.end(), verts_.begin() + it.firstVertex,
                                   verts_.begin() + it.firstVertex + it.vertexCount);
                for (int k = 0; k < it.indexCount; ++k) batchIdx_.push_back(indices_[it.firstIndex + k] + offset);
                ++j;
            }
            canvas.DrawGeometry(items_[i].texture, batchVerts_, batchIdx_);
            g_lastTriangles += static_cast<int>(batchIdx_.size() / 3);
            ++g_lastDraws;
            i = j;
        }
    }

private:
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

    Vertex2D Project(const ViewVertex& v) const {
        Vector3 s = cam_->ProjectToTarget(v.p, width_, height_);
        return {{s.x, s.y}, v.c, v.uv};
    }

    const Camera* cam_ = nullptr;
    int width_ = 0, height_ = 0;
    Matrix4x4 view_;
    Item current_{};
    bool open_ = false;
    bool drewAny_ = false;
    std::vector<ViewVertex> view_cache_;
    std::vector<Vertex2D> verts_;
    std::vector<int> indices_;
    std::vector<Item> items_;
    std::vector<Vertex2D> batchVerts_;
    std::vector<int> batchIdx_;
};

FrameSink& Sink() {
    static FrameSink sink;
    return sink;
}

struct Offscreen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    void Release() {
        if (renderer) {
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
    static Offscreen t;
    return t;
}
bool g_installed = false;

}  // namespace

int RenderPipeline::AddOverlayPass(int order, OverlayPass pass) {
    int id = g_nextOverlay++;
    Overlays()[{order, id}] = std::move(pass);
    return id;
}

void RenderPipeline::RemoveOverlayPass(int id) {
    auto& o = Overlays();
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it->first.second == id) {
            o.erase(it);
            return;
        }
}

int RenderPipeline::lastTriangleCount() {
    return g_lastTriangles;
}
int RenderPipeline::lastDrawCount() {
    return g_lastDraws;
}

void RenderPipeline::RenderFrame(SDL_Renderer* renderer, int width, int height) {
    if (!renderer || width <= 0 || height <= 0) return;
    g_lastTriangles = 0;
    g_lastDraws = 0;
    Canvas2D canvas(renderer, width, height);
    std::vector<Camera*> cams(Camera::allCameras().begin(), Camera::allCameras().end());
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    canvas.Clear(clearColor);
    for (Camera* cam : cams) {
        if (!cam->isActiveAndEnabled()) continue;
        Rect vp{cam->rect.x * width, cam->rect.y * height, cam->rect.width * width, cam->rect.height * height};
        canvas.PushClipRect(vp);
        if (cam->clearFlags == CameraClearFlags::SolidColor) canvas.FillRect(vp, cam->backgroundColor.WithAlpha(1.0f));
        FrameSink& sink = Sink();
        sink.Begin(*cam, width, height);
        for (Renderer* r : Renderer::Enabled()) {
            GameObject* go = r->gameObject();
            if (!go || !r->isActiveAndEnabled() || !(cam->cullingMask & (1 << (go->layer & 31)))) continue;
            sink.BeginRenderer(*r);
            r->Render(sink);
            r->visible_ = sink.EndRenderer();
        }
        sink.Draw(canvas);
        canvas.PopClipRect();
    }
    for (auto& [key, pass] : std::map(Overlays())) pass(canvas);
    SDL_RenderSetClipRect(renderer, nullptr);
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
    RenderFrame(t.renderer, width, height);
    return t.surface;
}

SDL_Surface* RenderPipeline::RenderToSurface(int width, int height) {
    SDL_Surface* s = RenderOffscreen(width, height);
    return s ? SDL_DuplicateSurface(s) : nullptr;
}

void RenderPipeline::EnsureInstalled() {
    if (g_installed) return;
    g_installed = true;
    Engine::Get().AddSystem(FramePhase::Render, 0, [] {
        SDL_Renderer* r = Application::Renderer();
        if (!r) return;
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(r, &w, &h) != 0) return;
        RenderFrame(r, w, h);
    });
    Screenshot::Install();
}

}  // namespace engine
