#pragma once
// Process-wide flags that several subsystems read. They live for the process and are
// never stored.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/ResetRegistrar.h"

struct GameStaticFlag {
    // Set (and never cleared) when the live song list could not be downloaded during the
    // first tutorial steps.
    static inline bool IsOfflineMode = false;
    // Debug mode was on at the splash: song rows show the song id before its name.
    static inline bool IsShowingDebugConsole = false;
    // The play scene shows its background pattern.
    static inline bool IsShowActionPhaseBackgroundPattern = false;
    static inline bool SMOOTH_DELTA_TIME = true;
    // When set, replaces a song's five colour-schema ids.
    static inline std::optional<std::vector<int32_t>> DevColorSchema;
    // The process draws no frame (a headless autoplay): views skip the per-frame work that
    // only changes how they look. The play and its result are the same either way.
    static inline bool DrawsNothing = false;

    static void ResetStatics() {
        IsOfflineMode = false;
        IsShowingDebugConsole = false;
        IsShowActionPhaseBackgroundPattern = false;
        SMOOTH_DELTA_TIME = true;
        DevColorSchema.reset();
        DrawsNothing = false;
    }
};

// A fresh game after Engine::Reset.
inline const engine::ResetRegistrar kResetGameStaticFlag([] { GameStaticFlag::ResetStatics(); });
