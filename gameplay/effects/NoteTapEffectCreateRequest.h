#pragma once
// A queued tap or fail effect of NoteTapEffectManager.
#include "common/GameEnums.h"
#include "engine/core/Math.h"

class ConfigNote;

struct NoteTapEffectCreateRequest {
    int numOfDelayFrames = 0;
    int numOfElapsedFrames = 0;
    bool executed = false;

    NoteType direction = NoteType::None;
    bool isFail = false;
    bool playAnim = false;
    engine::Vector3 position{};
    float size = 0.0f;
    float speed = 0.0f;
    const ConfigNote* data = nullptr;  // may be null
};
