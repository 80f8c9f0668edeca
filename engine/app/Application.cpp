/*
 * Runs the program from opening a host to closing it. Run picks the headless or windowed host,
 * opens it, starts the engine facilities, calls the start-up function and then loops until a quit
 * or the frame limit. The headless loop steps frames of fixed length, while the windowed loop
 * pumps SDL events, applies the current pacing, draws, presents and sleeps. The window and
 * renderer reach the rest of the engine through HostWindow, so they are published after creation
 * and withdrawn before destruction.
 */
#include "engine/app/Application.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/app/Host.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RawEvents.h"
#include "engine/core/Screen.h"
#include "engine/dynlib/OnUseLibraries.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/render/RenderPipeline.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// A steady clock, so that changing the system time cannot stretch or shorten a frame's wait.
double SteadyNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

double Application::FrameWaitSeconds(const FramePacing& pacing, int displayRefreshRate, double elapsed) {
    if (pacing.vSyncCount > 0) return 0.0;
    int fps = pacing.targetFrameRate > 0 ? pacing.targetFrameRate : (displayRefreshRate > 0 ? displayRefreshRate : 60);
    // At a target of 60, 10 ms of work leaves about 6.7 ms to wait. After 20 ms the result is
    // negative and the next frame starts at once.
    double wait = 1.0 / fps - elapsed;
    return wait > 0 ? wait : 0.0;
}

bool Application::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as unset.
    if (!(x && *x) && !(w && *w)) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // Balances the start above, as SDL counts the users of each subsystem.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

void Application::StartFacilities(std::unique_ptr<AudioDevice> device) {
    Input::Start();
    AudioMixer::Get().Start(std::move(device));
    HttpClient::Start();
    RenderPipeline::Start();
    UISystem::EnsureInstalled();
}

int Application::Run(const AppOptions& options, const std::function<void()>& startUp,
                     const std::function<int()>& loop) {
    std::unique_ptr<Host> host;
    if (options.headless) {
        host = std::make_unique<HeadlessHost>();
    } else {
        host = std::make_unique<WindowedHost>();
    }
    Engine::Get().SetClockMode(host->clockMode());
    // A failed open returns before anything else has started, so neither the start-up function nor
    // SendQuit runs. The windowed host cleans up after itself in that case.
    if (!host->Open(options)) return 1;
    StartFacilities(host->MakeAudioDevice());
    if (startUp) startUp();
    const int code = loop ? loop() : host->Loop(options);
    // Sent while the window, renderer and audio still exist, since Close takes them down.
    Engine::Get().SendQuit();
    host->Close();
    // The settings' worker writes what it still holds before the process ends.
    StoredSettings::Reopen();
    return code;
}

// ---- headless ----

bool HeadlessHost::Open(const AppOptions& /*options*/) {
    HostWindow::Set(nullptr, nullptr);
    return true;
}

std::unique_ptr<AudioDevice> HeadlessHost::MakeAudioDevice() {
    return std::make_unique<VirtualAudioDevice>();
}

int HeadlessHost::Loop(const AppOptions& options) {
    Engine& engine = Engine::Get();
    // A negative count runs until a quit is requested, and zero runs no frame at all.
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (engine.QuitRequested()) break;
        engine.StepFrame(options.frameSeconds);
    }
    return 0;
}

// ---- windowed ----

bool WindowedHost::Open(const AppOptions& options) {
#ifdef TOLVA_LOAD_ON_USE
    // A window run uses them all soon: they come in now, not in the middle of a frame.
    OnUseLibraries::OpenAll();
#endif
    // The screen saver is the game's to switch off (AppControl's sleep timeout), not SDL's.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Cannot start the window system: ") + SDL_GetError());
        return false;
    }
    // Set before the window is made, because Close does nothing without it and the failure paths
    // below rely on Close to shut SDL down.
    sdlStarted_ = true;
    window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.windowWidth,
                         options.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        Close();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Falls back to software drawing where no accelerated renderer with vsync can be made.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
        Close();
        return false;
    }
    HostWindow::Set(window_, renderer_);
    int w = 0, h = 0;
    // Asks for the size in pixels, which on a high-density display is larger than the window size
    // in the options: 450 units can be 900 pixels.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Screen::SetSize(w, h);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) Screen::SetRefreshRate(mode.refresh_rate);
    float ddpi = 0;
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) Screen::SetDpi(ddpi);
    return true;
}

std::unique_ptr<AudioDevice> WindowedHost::MakeAudioDevice() {
    const char* env = std::getenv("TOLVA_HEADLESS");
    // Any value except empty or "0" gives a window run the virtual audio device.
    if (env && *env && std::string(env) != "0") return std::make_unique<VirtualAudioDevice>();
    return std::make_unique<SdlAudioDevice>();
}

void WindowedHost::Close() {
    if (!sdlStarted_) return;
    // A renderer exists only once Open has got past its last failure, so a failed open skips this.
    // The engine is reset while the renderer is still alive, before it is destroyed below.
    if (renderer_) {
        Engine::Get().Reset();
        AudioMixer::Get().Stop();
    }
    HostWindow::Set(nullptr, nullptr);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
    sdlStarted_ = false;
}

int WindowedHost::Loop(const AppOptions& /*options*/) {
    Engine& engine = Engine::Get();
    bool running = true;
    bool hidden = false;   // minimised or hidden: the phone's "in the background"
    // Neither 0 nor 1, so the first frame that runs passes its setting to SDL. After that SDL is
    // called only on a change.
    int vSync = -1;        // what the renderer was last told
    int screenSaver = -1;  // 1: allowed, 0: kept off; what SDL was last told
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
                        // Minimising can bring both events, and the flag makes sure the engine
                        // hears of one pause only. The resume below works the same way.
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
            // Every polled event is passed on, including the window and quit events handled above.
            RawEvents::Dispatch(&e);
        }
        if (!running) break;

        // Read anew on each pass, so a change made during one frame takes effect on the next.
        const FramePacing pacing = HostWindow::CurrentFramePacing();
        if (hidden && !pacing.runInBackground) {
            // Nothing to show and no frames to run: sleep until the window system has news.
            SDL_WaitEventTimeout(nullptr, 100);
            // Given a null event, the wait leaves what arrived in the queue for SDL_PollEvent. The
            // restart keeps the time spent asleep out of the next frame's elapsed time.
            frameStart = SteadyNow();
            continue;
        }
        const int wantScreenSaver = pacing.keepScreenOn ? 0 : 1;
        if (wantScreenSaver != screenSaver) {
            if (wantScreenSaver)
                SDL_EnableScreenSaver();
            else
                SDL_DisableScreenSaver();
            screenSaver = wantScreenSaver;
        }
        const int wantVSync = pacing.vSyncCount > 0 ? 1 : 0;
        if (wantVSync != vSync) {
            if (SDL_RenderSetVSync(renderer_, wantVSync) != 0) {
                Log::Warning(std::string("Cannot switch vertical sync: ") + SDL_GetError());
            }
            // Stored even after a failure, so that the warning is not repeated on every frame.
            vSync = wantVSync;
        }

        // The clear comes before the engine's frame, which draws on top of it. The present hooks
        // run before SDL_RenderPresent because the back buffer's contents cannot be relied on
        // afterwards.
        SDL_SetRenderDrawColor(renderer_, 12, 12, 20, 255);
        SDL_RenderClear(renderer_);
        engine.RunRealFrame();
        HostWindow::RunPresentHooks();
        SDL_RenderPresent(renderer_);

        const double wait = Application::FrameWaitSeconds(pacing, Screen::refreshRate(), SteadyNow() - frameStart);
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        // Measured after the sleep, so a sleep that overruns is not taken off the next frame.
        frameStart = SteadyNow();
    }
    return 0;
}

}  // namespace engine
