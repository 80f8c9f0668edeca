#pragma once
// Marks the first creation of such a component in the process; on this platform it does
// nothing else.
#include "engine/core/Component.h"
#include "engine/core/ResetRegistrar.h"

class AudioOnPcBestExperience : public engine::Component {
public:
    static bool IsFirstAwake() { return _isFirstAwake; }

protected:
    void Awake() override { _isFirstAwake = false; }

private:
    static inline bool _isFirstAwake = true;
    // A fresh game after Engine::Reset.
    static inline const engine::ResetToInitial kResetStatics{_isFirstAwake};
};
