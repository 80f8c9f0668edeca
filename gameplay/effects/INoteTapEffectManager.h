#pragma once
// Where note views ask for their hit and fail effects. The play scene's effect manager
// implements it; until it is placed in the scene the views simply show no effects.
#include "common/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ConfigNote;

class INoteTapEffectManager : public engine::Component {
public:
    // An effect for a note of kind `direction` at `position`, `delayFrames` frames from now.
    virtual void Show_Delay(NoteType /*direction*/, engine::Vector3 /*position*/, int /*delayFrames*/, float /*speed*/,
                            bool /*isFail*/, float /*size*/, bool /*playAnim*/, const ConfigNote* /*data*/) {}
    // A success effect now.
    virtual void Show(NoteType /*direction*/, engine::Vector3 /*position*/, float /*size*/, float /*speed*/,
                      const ConfigNote* /*data*/) {}
};
