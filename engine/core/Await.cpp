/*
 * Decides when a suspended coroutine's wait may end. BeginWait stamps the wait with the current
 * frame and turns a length into a due time; a tick must then ask WaitIsEligible before WaitIsOver,
 * which counts frames down. The shared end-of-frame mark tells waits begun before that tick from
 * those begun during or after it.
 */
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

bool WaitIsImmediate(const WaitSpec& waitFor) {
    return waitFor.kind == WaitKind::Frames && waitFor.frames <= 0;
}

// Call once per wait: a second call would add the clock to seconds again.
void BeginWait(WaitSpec& waitFor) {
    waitFor.frame = Time::frameCount();
    waitFor.afterEndOfFrame = g_endOfFrameTickFrame == waitFor.frame;
    if (waitFor.kind == WaitKind::Seconds) {
        waitFor.seconds += Time::timeAsDouble();
    } else if (waitFor.kind == WaitKind::SecondsRealtime) {
        waitFor.seconds += Time::unscaledTimeAsDouble();
    }
}

bool WaitIsEligible(const WaitSpec& waitFor, TickPhase phase) {
    const int64_t now = Time::frameCount();
    if (phase == TickPhase::EndOfFrame) {
        // A wait begun in frame 10 before the mark can end in frame 10; one begun after it has to
        // wait for frame 11.
        return waitFor.kind == WaitKind::EndOfFrame && (now > waitFor.frame || !waitFor.afterEndOfFrame);
    }
    return waitFor.kind != WaitKind::EndOfFrame && now > waitFor.frame;
}

bool WaitIsOver(WaitSpec& waitFor, TickPhase phase) {
    switch (waitFor.kind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Frames:
            // WaitFrames(2) begun in frame 10 drops to 1 in frame 11 and ends in frame 12, given
            // one call per frame.
            return --waitFor.frames <= 0;
        case WaitKind::Seconds:
            return Time::timeAsDouble() + kTimeEpsilon >= waitFor.seconds;
        case WaitKind::SecondsRealtime:
            return Time::unscaledTimeAsDouble() + kTimeEpsilon >= waitFor.seconds;
        case WaitKind::EndOfFrame:
            return phase == TickPhase::EndOfFrame;
        case WaitKind::Until:
            // An empty predicate ends the wait, since calling an empty std::function would throw.
            return !waitFor.predicate || waitFor.predicate();
        case WaitKind::While:
            return !waitFor.predicate || !waitFor.predicate();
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

// Rethrowing gives access to the exception behind the pointer; one not derived from std::exception
// gets a fixed text.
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
