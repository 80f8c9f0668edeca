#pragma once
// The two backends of the application, chosen once at start (Application::Run):
//
//   WindowedHost  an SDL window and renderer, the SDL sound device, frames on the real clock
//                 until the window closes, paced as the frame pacing source says.
//   HeadlessHost  no window and no sound card: the virtual audio device, frames on the
//                 virtual clock for a given count or until something asks to quit.
//
// Everything below the application learns what it needs of the host through small seams
// below it (engine/core/HostWindow.h for the window, engine/audio/AudioDevice.h for the
// sound), never by asking which host runs.
#include <memory>

#include "engine/app/Application.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"

namespace engine {

class Host {
public:
    virtual ~Host() = default;
    virtual ClockMode clockMode() const = 0;
    // Opens what the host shows frames in; false (and a log line) when it cannot.
    virtual bool Open(const AppOptions& options) = 0;
    // The sound device of this host, for the mixer.
    virtual std::unique_ptr<AudioDevice> MakeAudioDevice() = 0;
    // Runs frames until the host is done; returns the exit code.
    virtual int Loop(const AppOptions& options) = 0;
    // Lets go of the window and the device (after the quit message went out).
    virtual void Close() = 0;
};

class HeadlessHost : public Host {
public:
    ClockMode clockMode() const override { return ClockMode::Virtual; }
    bool Open(const AppOptions& options) override;
    std::unique_ptr<AudioDevice> MakeAudioDevice() override;
    int Loop(const AppOptions& options) override;
    // Keeps the engine as it is, so that the caller can still read the last frame.
    void Close() override {}
};

class WindowedHost : public Host {
public:
    ~WindowedHost() override { Close(); }
    ClockMode clockMode() const override { return ClockMode::Real; }
    bool Open(const AppOptions& options) override;
    // The SDL sound device; the virtual one when TOLVA_HEADLESS asks for no sound card
    // (test runs of the window).
    std::unique_ptr<AudioDevice> MakeAudioDevice() override;
    int Loop(const AppOptions& options) override;
    void Close() override;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool sdlStarted_ = false;
};

}  // namespace engine
