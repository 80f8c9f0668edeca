#pragma once
// The frame: every enabled camera by depth draws its renderers (painter's order: sorting
// layer order, then sorting order, then farthest first), then the overlay passes (interface
// canvases, debug layers) draw in screen pixels by their order value.
//
// Renderers of a cached layer (CachedLayer.h) are drawn under the camera's others, from a
// texture kept while nothing they show changes.
//
// Windowed, a Render-phase system draws each frame into the window. Headless, nothing is
// drawn per frame; RenderToSurface draws the current state into an off-screen surface when
// asked (see Screenshot.h).
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/ResetRegistrar.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Canvas2D;

class RenderPipeline {
public:
    using OverlayPass = std::function<void(Canvas2D&)>;
    // An overlay pass drawn after the cameras, lower order first. Survives Engine::Reset.
    static int AddOverlayPass(int order, OverlayPass pass);
    static void RemoveOverlayPass(int id);

    // Draws one full frame to `renderer` (output `width` x `height` pixels).
    static void RenderFrame(SDL_Renderer* renderer, int width, int height);
    // Draws one full frame on `canvas` (its renderer, at its size).
    static void DrawFrame(Canvas2D& canvas);
    // Draws the current frame into a new RGBA surface of the screen's size (or the given
    // size); the caller frees it with SDL_FreeSurface. Null on failure.
    static SDL_Surface* RenderToSurface(int width = 0, int height = 0);
    // Draws the current frame into the pipeline's own off-screen surface (kept and reused
    // while the size stays the same) and returns it; do not free it. Null on failure.
    static SDL_Surface* RenderOffscreen(int width = 0, int height = 0);

    // Colour behind everything when no camera clears.
    static inline Color clearColor = Color::FromBytes(12, 12, 20);
    // Whether cached layers (CachedLayer.h) are drawn through their textures; off, their
    // renderers are drawn each frame like any other (tests compare the two).
    static inline bool cacheLayers = true;

    // Registers the Render-phase system that draws each frame into the host window's renderer
    // (when there is one) and the screenshot key. The application host calls it once at start;
    // later calls do nothing. Off-screen frames (RenderOffscreen) need no start.
    static void Start();

    // Triangles submitted by the last frame (benchmarks, tests).
    static int lastTriangleCount();
    static int lastDrawCount();
    // How many times a cached layer's texture was drawn, since the process started.
    static int cachedLayerRedraws();
};

// A fresh engine after Engine::Reset: the start-up clear colour, cached layers drawn cached.
inline const ResetToInitial kResetRenderPipeline(RenderPipeline::clearColor, RenderPipeline::cacheLayers);

}  // namespace engine
