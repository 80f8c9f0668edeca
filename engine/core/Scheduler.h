#pragma once
// Entry points through which the frame loop drives timers, delayed messages, step
// routines and tasks. Each facility's own header gives its public interface.

namespace engine {

struct CoreTicks {
    // After the Update hooks: routines, then tasks, waiting for the next frame, frames, time,
    // a condition or an operation.
    static void AfterUpdate();
    // Timers that are due, then delayed messages that are due.
    static void Timers();
    // Routines, then tasks, waiting for the end of the frame.
    static void EndOfFrame();
    // Cancels every waiting task, stops every routine, and drops every timer, delayed message
    // and message listener.
    static void Reset();
};

}  // namespace engine
