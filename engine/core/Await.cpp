#include "engine/core/Await.h"

#include "engine/core/Time.h"

namespace engine::detail {
namespace {

// The frame whose end-of-frame tick has begun (-1: none since the last reset).
int64_t g_endOfFrameTickFrame = -1;

// Float frame lengths summed in double can land a hair short of a due time; this keeps a
// wait from slipping a whole frame over rounding.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

bool WaitIsImmediate(const WaitSpec& spec) {
    return spec.kind == WaitKind::Frames && spec.frames <= 0;
}

void BeginWait(WaitSpec& spec) {
    spec.frame = Time::frameCount();
    spec.afterEndOfFrame = g_endOfFrameTickFrame == spec.frame;
    if (spec.kind == WaitKind::Seconds) {
        spec.seconds += Time::timeAsDouble();
    } else if (spec.kind == WaitKind::SecondsRealtime) {
        spec.seconds += Time::unscaledTimeAsDouble();
    }
}

bool WaitIsEligible(const WaitSpec& spec, TickPhase phase) {
    const int64_t now = Time::frameCount();
    if (phase == TickPhase::EndOfFrame) {
        return spec.kind == WaitKind::EndOfFrame && (now > spec.frame || !spec.afterEndOfFrame);
    }
    return spec.kind != WaitKind::EndOfFrame && now > spec.frame;
}

bool WaitIsOver(WaitSpec& spec, TickPhase phase) {
    switch (spec.kind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Frames:
            return --spec.frames <= 0;
        case WaitKind::Seconds:
            return Time::timeAsDouble() + kTimeEpsilon >= spec.seconds;
        case WaitKind::SecondsRealtime:
            return Time::unscaledTimeAsDouble() + kTimeEpsilon >= spec.seconds;
        case WaitKind::EndOfFrame:
            return phase == TickPhase::EndOfFrame;
        case WaitKind::Until:
            return !spec.predicate || spec.predicate();
        case WaitKind::While:
            return !spec.predicate || !spec.predicate();
    }
    return true;
}

void MarkEndOfFrameTick() {
    g_endOfFrameTickFrame = Time::frameCount();
}

void ResetWaitClock() {
    g_endOfFrameTickFrame = -1;
}

}  // namespace engine::detail

namespace engine::detail {

std::string ExceptionText(const std::exception_ptr& error) {
    if (!error) return "no exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown exception";
    }
}

}  // namespace engine::detail
