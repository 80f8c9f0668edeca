#pragma once
// The frame loop. One fixed update order, written once here:
//
//   1. clocks advance (real steady clock, or the virtual clock by the stepped length)
//   2. main-thread actions posted since the last frame run
//   3. EarlyUpdate systems: input polling, HTTP polling, audio position refresh
//   4. Start of every component enabled since the last frame
//   5. Update hooks, by order value, then creation
//   6. step routines and tasks waiting for the next frame or for time
//   7. LateUpdate hooks
//   8. PostLateUpdate systems: tweens
//   9. one-shot timers and delayed messages that are due
//  10. Render systems
//  11. routines waiting for the end of the frame
//  12. deferred destruction
//  13. scene loads advance (and activate when allowed)
#include <functional>
#include <string>

namespace engine {

enum class FramePhase { EarlyUpdate = 0, PostLateUpdate = 1, Render = 2 };

enum class ClockMode { Real, Virtual };

class Engine {
public:
    static Engine& Get();

    // Engine modules plug their per-frame work into a phase; lower order runs first (equal
    // orders in the order they were added). A system added or removed while its phase runs
    // takes effect when the phase is over.
    int AddSystem(FramePhase phase, int order, std::function<void()> system);
    void RemoveSystem(int id);

    // Called by Reset(), in the order they were added, so that modules and the game's statics
    // clear their state between tests (engine/core/ResetRegistrar.h registers one from a
    // static's own file).
    int AddResetHook(std::function<void()> hook);

    ClockMode clockMode() const { return clockMode_; }
    void SetClockMode(ClockMode mode);

    // One frame of `seconds` on the virtual clock.
    void StepFrame(float seconds);
    // `frames` frames of `seconds` each on the virtual clock.
    void StepFrames(int frames, float seconds);
    // Steps frames of `frameSeconds` until `seconds` of virtual time have passed.
    void StepSeconds(float seconds, float frameSeconds = 1.0f / 60.0f);
    // One frame on the real steady clock.
    void RunRealFrame();
    // Whether a frame is running (from its clock step to its deferred destruction).
    bool InFrame() const { return inFrame_; }

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Application state changes, delivered to every enabled component.
    void SendPause(bool paused);
    void SendFocus(bool focused);
    void SendQuit();

    // Destroys every object and scene, clears queues, timers, messages and routines, runs the
    // reset hooks (the modules' state and the game's statics) and resets the clocks: a fresh
    // engine and a fresh game for the next test.
    void Reset();

private:
    Engine() = default;
    void Frame(float unscaledDelta);
    void RunSystems(FramePhase phase);

    ClockMode clockMode_ = ClockMode::Virtual;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    double lastRealTime_ = -1.0;
};

}  // namespace engine
