#pragma once
// A queued pooled particle effect of DynamicEffectManager.
#include <string>

#include "engine/core/Math.h"

struct EffectCreateRequest {
    int numOfDelayFrames = 0;
    int numOfElapsedFrames = 0;
    bool executed = false;

    // One of the EffectName string ids (short enough to be kept without allocating).
    std::string effectName;
    engine::Vector3 position{};
};
