#pragma once
#include "engine/core/ResetRegistrar.h"
// Process-wide play options.

struct ActionPhaseOption {
    // Newly spawned note views are registered with the lane input.
    static inline bool ALLOW_RECEIVE_LANE_INPUT = true;
    // When set, a note that passes the perfect line is not treated as missed.
    static inline bool NO_DIE_IF_MISS = false;
    static inline bool ALLOW_RECEIVE_NOTE_INPUT = false;
    static constexpr int MOVE_TO_PERFECT_WHEN_FAIL_STAGE = 0;

    static void ResetStatics() {
        ALLOW_RECEIVE_LANE_INPUT = true;
        NO_DIE_IF_MISS = false;
        ALLOW_RECEIVE_NOTE_INPUT = false;
    }
};

// A fresh game after Engine::Reset.
inline const engine::ResetRegistrar kResetActionPhaseOption([] { ActionPhaseOption::ResetStatics(); });
