#pragma once
#include "engine/core/ResetRegistrar.h"
// Build switches of the log facade. The category channels of MyDebug are compiled in only
// where their switch is on; DEBUG_ADS is the one switch that changes at run time (the splash
// turns it on in debug mode).

struct DebugFlag {
    static constexpr bool NORMAL = true;
    static constexpr bool NETWORK = false;
    static constexpr bool DEV_KEY_LISTENER = false;
    static constexpr bool NATIVE = false;
    static constexpr bool ASSET_BUNDLE = false;
    static constexpr bool DEBUG_EVENT_TRACKING = false;
    static constexpr bool DEBUG_SOUND = false;
    static constexpr bool ACTION_PHASE = false;
    static constexpr bool DEBUG_NOTIFY = false;
    static constexpr bool DEBUG_REMOTE_CFG = false;

    static inline bool DEBUG_ADS = false;
    static void ResetStatics() { DEBUG_ADS = false; }
};

// A fresh game after Engine::Reset.
inline const engine::ResetRegistrar kResetDebugFlag([] { DebugFlag::ResetStatics(); });
