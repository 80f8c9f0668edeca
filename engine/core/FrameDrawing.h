#pragma once
// Whether this run's frames are drawn. A run that shows nothing (a headless autoplay) turns
// drawing off: components whose per-frame work only changes how things look (particles,
// poses and colours of animations) skip that work while it is off and catch up when they are
// next drawn or read. What the run does and decides is the same either way.
#include "engine/core/ResetRegistrar.h"

namespace engine {

struct FrameDrawing {
    static bool on() { return on_; }
    static void Set(bool on) { on_ = on; }

    // Turns drawing off (or on) for its own lifetime and puts the previous value back.
    class Scope {
    public:
        explicit Scope(bool on) : previous_(on_) { on_ = on; }
        ~Scope() { on_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool previous_;
    };

private:
    static inline bool on_ = true;
    friend struct FrameDrawingReset;
};

// A fresh engine draws its frames.
struct FrameDrawingReset {
    static void Reset() { FrameDrawing::on_ = true; }
};
inline const ResetRegistrar kResetFrameDrawing([] { FrameDrawingReset::Reset(); });

}  // namespace engine
