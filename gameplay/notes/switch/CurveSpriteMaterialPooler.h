#pragma once
// The play scene's pool of sprite-segment materials ("SwitchHoldTail"): the sprite head and
// tail of a switch holding view take a copy while they are in use and give it back when they
// are recycled. Registers itself as the process-wide instance when it is created.
#include <string>

#include "base/pools/MaterialPooler.h"
#include "engine/core/Object.h"

class CurveSpriteMaterialPooler : public MaterialPooler {
public:
    static inline const std::string SWITCH_HOLD_TAIL = "SwitchHoldTail";

    static CurveSpriteMaterialPooler* Instance() { return _instance.get(); }
    // Makes the copies of the items now, so that segments set up in the scene's first frame
    // find them.
    void Prepare() { Initialize(); }

protected:
    void Awake() override { _instance = this; }
    // The copies are made by Prepare; a second pass would drop those already handed out.
    void Start() override {}

private:
    // survives Engine::Reset: a weak handle, empty once its object is destroyed
    static inline engine::WeakRef<CurveSpriteMaterialPooler> _instance;
};
