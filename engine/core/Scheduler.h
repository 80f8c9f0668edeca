#pragma once
// Entry points through which the frame loop drives timers, delayed messages, step
// routines and tasks. Each facility's own header gives its public interface.

namespace engine {

struct CoreTicks {
    // After the Update hooks: routines and tasks waiting for the next frame, frames or time.
    static void AfterUpdate();
    // Timers and delayed messages that are due.
    static void Timers();
    // Routines and tasks waiting for the end of the frame.
    static void EndOfFrame();
    // Clears every timer, delayed message, routine and task.
    static void Reset();
};

}  // namespace engine
