#pragma once
#include "engine/core/ResetRegistrar.h"
// Process-wide developer switches. The profile service sets them from the player's
// device-local developer options; the developer dialog changes the last three.

struct RunFlag {
    // Developer content-tool mode.
    static inline bool CONTENT_TOOL = false;
    // The chart loader removes or shortens overlapping notes.
    static inline bool CHOP_NOTES = false;
    // Downloaded songs are not kept in the disk cache.
    static inline bool DISABLE_SONG_CACHE = false;
    // Lane-switch notes may end in a swipe.
    static inline bool ENABLE_SWITCH_SWIPE = false;

    static void ResetStatics() { CONTENT_TOOL = CHOP_NOTES = DISABLE_SONG_CACHE = ENABLE_SWITCH_SWIPE = false; }
};

// A fresh game after Engine::Reset.
inline const engine::ResetRegistrar kResetRunFlag([] { RunFlag::ResetStatics(); });
