#pragma once
// A queued fixed scene effect of StaticEffectManager.
#include "engine/core/Object.h"

class StaticEffect;

struct StaticEffectCreateRequest {
    int numOfDelayFrames = 0;
    int numOfElapsedFrames = 0;
    bool executed = false;

    engine::WeakRef<StaticEffect> effect;
};
