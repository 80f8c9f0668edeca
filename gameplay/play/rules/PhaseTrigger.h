#pragma once
// Turns the streak level into the visual phase of the play and announces each change.
#include <cstdint>

#include "common/GameEnums.h"

class PhaseTrigger {
public:
    // Seconds between a phase change and its announcement.
    static constexpr float ANNOUNCE_DELAY = 0.15f;

    // The phase last announced; a new play sets it back to Begin.
    static inline Phase CurrentPhase = Phase::Begin;

    // Run at every streak change. The phase never drops back on its own when the streak falls.
    static void CheckingForChangingPhase(Difficulty songDifficulty, int32_t curStreakBonus, float curStreakOnProgress);
    static void ChangPhaseTo(Phase newPhase);
    // The start of a play: Begin, without an announcement (the listeners start there themselves).
    static void ResetToBegin();
};
