#pragma once
// Short vibration pulses of good hits and the start tap. Requests are queued and fired two
// frames later from this component's per-frame step, so a pulse never runs inside the touch
// handling itself. The queue is process-wide: requests may come before the component is in
// the scene, and fire once it is.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

struct HapticRequest {
    int32_t numOfDelayFrames = 2;
    int32_t numOfElapsedFrames = 0;
    bool executed = false;
};

class TouchLimitation : public engine::Component {
public:
    static constexpr int32_t DELAY_FRAMES = 2;
    static constexpr int64_t PULSE_MS = 35;
    static constexpr int32_t PULSE_AMPLITUDE = 90;

    // Pulses may be requested (set by the note views manager when a song is prepared).
    static inline bool CanVibration = true;

    // Requests one pulse, two frames from now.
    static void Haptic();
    // One pulse now.
    static void CallHaptic();

    static const std::vector<HapticRequest>& PendingRequests() { return _hapticRequests; }
    // Back to the start state (tests, a new play scene).
    static void ResetState();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    static inline std::vector<HapticRequest> _hapticRequests;
    // The enabled components, woken by a request (their Update sleeps while the queue is empty).
    // survives Engine::Reset: a component leaves it when disabled, and a reset destroys them all
    static inline std::vector<TouchLimitation*> _enabled;
};
