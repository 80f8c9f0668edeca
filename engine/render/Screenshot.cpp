/*
 * Writes frames to PNG files by two routes. With a host renderer, a capture request only stores a
 * path, and the present hook later reads the pixels back and saves them. Without one, the frame is
 * drawn off-screen and saved at once. Install connects the hook and the F12 key, so stored
 * requests are served only once it has run.
 */
#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include "engine/core/HostWindow.h"
#include "engine/core/Log.h"
#include "engine/core/RawEvents.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/Time.h"
#include "engine/render/RenderPipeline.h"

namespace engine {
namespace {
// Empty means nothing is waiting. There is one slot, so a second request before the next present
// replaces the first.
std::string g_pendingPath;
// A fresh engine after Engine::Reset has no screenshot waiting for a frame.
const ResetRegistrar kResetPending([] { g_pendingPath.clear(); });
// survives Engine::Reset: its per-frame work and reset hook stay registered
bool g_installed = false;

std::string F12Path() {
    // With the folder "shots", frame 120 gives "shots/tolva-120.png"; unset or empty, it gives
    // "tolva-120.png".
    const char* dir = std::getenv("TOLVA_SCREENSHOT_DIR");
    std::string base = dir && *dir ? std::string(dir) + "/" : std::string();
    return base + "tolva-" + std::to_string(Time::frameCount()) + ".png";
}

void SaveShownFrame() {
    SDL_Renderer* r = HostWindow::renderer();
    if (g_pendingPath.empty() || !r) return;
    // The request is taken before the steps that can fail, so a failed read is dropped, not
    // retried at every present. The clear is needed because a moved-from string has unspecified
    // content.
    std::string path = std::move(g_pendingPath);
    g_pendingPath.clear();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0)
        Screenshot::SaveSurface(s, path);
    else
        Log::Error(std::string("Cannot read the shown frame: ") + SDL_GetError());
    SDL_FreeSurface(s);
}
}  // namespace

bool Screenshot::SaveSurface(SDL_Surface* surface, const std::string& path) {
    if (!surface) return false;
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        Log::Error("Cannot save the frame to " + path + ": " + IMG_GetError());
        return false;
    }
    Log::Info("Saved frame " + path);
    return true;
}

SDL_Surface* Screenshot::RenderFrameToSurface(int width, int height) {
    return RenderPipeline::RenderToSurface(width, height);
}

bool Screenshot::SaveFrame(const std::string& path, int width, int height) {
    // The pipeline keeps this surface for reuse, so it is not freed here.
    SDL_Surface* s = RenderPipeline::RenderOffscreen(width, height);
    return s && SaveSurface(s, path);
}

void Screenshot::CaptureNextFrame(const std::string& path) {
    if (HostWindow::renderer()) {
        g_pendingPath = path;
        return;
    }
    SaveFrame(path);
}

void Screenshot::Install() {
    if (g_installed) return;
    g_installed = true;
    HostWindow::AddPresentHook(SaveShownFrame);
    RawEvents::AddHandler([](const void* ev) {
        const auto* e = static_cast<const SDL_Event*>(ev);
        // Key repeats are skipped, so holding F12 asks for one picture.
        if (e->type == SDL_KEYDOWN && e->key.repeat == 0 && e->key.keysym.scancode == SDL_SCANCODE_F12)
            CaptureNextFrame(F12Path());
    });
}

}  // namespace engine
