/*
 * Queues vibration pulses and counts each one down in Update frames. Haptic appends to a
 * process-wide queue and wakes the enabled components. Update ages the entries, fires the due ones
 * through CallHaptic, drops them, and goes to sleep when it finds the queue empty.
 */
#include "gameplay/play/TouchLimitation.h"

#include <algorithm>

#include "engine/core/ResetRegistrar.h"
#include "gameplay/play/VibrationAndroid.h"

namespace {
// A fresh game after Engine::Reset.
const engine::ResetRegistrar kResetStatics([] {
    TouchLimitation::CanVibration = true;
    TouchLimitation::ResetState();
});
}  // namespace

void TouchLimitation::Haptic() {
    if (!CanVibration) return;
    _hapticRequests.push_back(HapticRequest{DELAY_FRAMES, 0, false});
    for (TouchLimitation* t : _enabled) t->WakeUpdate();
}

void TouchLimitation::CallHaptic() {
    VibrationAndroid::Vibrate(PULSE_MS, PULSE_AMPLITUDE);
}

void TouchLimitation::ResetState() {
    CanVibration = true;
    _hapticRequests.clear();
}

void TouchLimitation::OnEnable() {
    _enabled.push_back(this);
}

void TouchLimitation::OnDisable() {
    std::erase(_enabled, this);
}

void TouchLimitation::Update() {
    if (_hapticRequests.empty()) return SleepUpdate();
    bool anyFired = false;
    // Index loop: a pulse may not queue more requests, but stay safe if it ever does.
    for (size_t i = 0; i < _hapticRequests.size(); ++i) {
        HapticRequest& request = _hapticRequests[i];
        if (request.executed) continue;
        // With a delay of 2, the first Update counts 1 and the second counts 2 and fires.
        ++request.numOfElapsedFrames;
        if (request.numOfElapsedFrames >= request.numOfDelayFrames) {
            // Marked before the pulse, because the reference must not be used after CallHaptic: a
            // vector grown in there would leave it dangling.
            request.executed = true;
            anyFired = true;
            CallHaptic();
        }
    }
    if (anyFired) std::erase_if(_hapticRequests, [](const HapticRequest& r) { return r.executed; });
}
