#include "engine/app/Application.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RawEvents.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace engine {
namespace {
std::map<int, std::function<void()>>& PresentHooks() {
    static std::map<int, std::function<void()>> h;
    return h;
}
int g_nextHook = 1;

std::function<FramePacing()>& PacingSource() {
    static std::function<FramePacing()> source;
    return source;
}

double SteadyNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void Application::SetFramePacingSource(std::function<FramePacing()> source) {
    PacingSource() = std::move(source);
}

FramePacing Application::CurrentFramePacing() {
    return PacingSource() ? PacingSource()() : FramePacing{};
}

double Application::FrameWaitSeconds(const FramePacing& pacing, int displayRefreshRate, double elapsed) {
    if (pacing.vSyncCount > 0) return 0.0;
    int fps = pacing.targetFrameRate > 0 ? pacing.targetFrameRate : (displayRefreshRate > 0 ? displayRefreshRate : 60);
    double wait = 1.0 / fps - elapsed;
    return wait > 0 ? wait : 0.0;
}

int Application::AddPresentHook(std::function<void()> hook) {
    int id = g_nextHook++;
    PresentHooks()[id] = std::move(hook);
    return id;
}

bool Application::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    if (!(x && *x) && !(w && *w)) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

int Application::Run(const AppOptions& options, const std::function<void()>& startUp) {
    headless_ = options.headless;
    Engine::Get().SetClockMode(options.headless ? ClockMode::Virtual : ClockMode::Real);
    if (options.headless) {
        if (startUp) startUp();
        return RunHeadless(options);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Cannot start the window system: ") + SDL_GetError());
        return 1;
    }
    window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.windowWidth,
                         options.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        SDL_Quit();
        return 1;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window_);
        SDL_Quit();
        return 1;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Screen::SetSize(w, h);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) Screen::SetRefreshRate(mode.refresh_rate);
    float ddpi = 0;
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) Screen::SetDpi(ddpi);
    if (startUp) startUp();
    int code = RunWindowed(options);
    Engine::Get().SendQuit();
    Engine::Get().Reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
    return code;
}

int Application::RunHeadless(const AppOptions& options) {
    Engine& engine = Engine::Get();
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (engine.QuitRequested()) break;
        engine.StepFrame(options.frameSeconds);
    }
    engine.SendQuit();
    return 0;
}

int Application::RunWindowed(const AppOptions& /*options*/) {
    Engine& engine = Engine::Get();
    bool running = true;
    bool hidden = false;  // minimised or hidden: the phone's "in the background"
    int vSync = -1;       // what the renderer was last told
    double frameStart = SteadyNow();
    while (running && !engine.QuitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) running = false;
            if (e.type == SDL_WINDOWEVENT) {
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        int w = 0, h = 0;
                        SDL_GetRendererOutputSize(renderer_, &w, &h);
                        Screen::SetSize(w, h);
                        break;
                    }
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        engine.SendFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        engine.SendFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        if (!hidden) engine.SendPause(true);
                        hidden = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        if (hidden) engine.SendPause(false);
                        hidden = false;
                        break;
                    default:
                        break;
                }
            }
            RawEvents::Dispatch(&e);
        }
        if (!running) break;

        const FramePacing pacing = CurrentFramePacing();
        if (hidden && !pacing.runInBackground) {
            // Nothing to show and no frames to run: sleep until the window system has news.
            SDL_WaitEventTimeout(nullptr, 100);
            frameStart = SteadyNow();
            continue;
        }
        const int wantVSync = pacing.vSyncCount > 0 ? 1 : 0;
        if (wantVSync != vSync) {
            if (SDL_RenderSetVSync(renderer_, wantVSync) != 0) {
                Log::Warning(std::string("Cannot switch vertical sync: ") + SDL_GetError());
            }
            vSync = wantVSync;
        }

        SDL_SetRenderDrawColor(renderer_, 12, 12, 20, 255);
        SDL_RenderClear(renderer_);
        engine.RunRealFrame();
        for (auto& [id, hook] : std::map(PresentHooks())) hook();
        SDL_RenderPresent(renderer_);

        const double wait = FrameWaitSeconds(pacing, Screen::refreshRate(), SteadyNow() - frameStart);
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        frameStart = SteadyNow();
    }
    return 0;
}

}  // namespace engine
