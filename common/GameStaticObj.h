#pragma once
// Process-wide note colour, phase and quality values shared by the theming, the chart
// loader and the adaptive quality components.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/GameEnums.h"
#include "engine/core/Math.h"
#include "engine/core/ResetRegistrar.h"

struct GameStaticObj {
    // Note colour of the old colour system.
    static inline engine::Color NoteTargetColor{0, 0, 1, 1};
    // The current theme uses glow colour and boost.
    static inline bool IsUseNewColorSystem = false;
    static inline engine::Color NoteTargetGlowColor{0, 0, 1, 1};
    // Glow strength by phase, one entry per phase Begin..Phase_3; empty until a theme sets it.
    static inline std::vector<float> NoteTargetGlowBoost;
    // Index into NoteTargetGlowBoost: the current phase minus 1.
    static inline int32_t _CurrentPhase = 0;
    // How far, in scene units along the lane, two note views may overlap.
    static inline float NoteAllowOverlapSize = 0.08f;
    static inline int32_t ActionPhaseFPS = 0;
    // The multisample count restored when anti-aliasing is switched back off.
    static inline int32_t ANTIALIAS_LEVEL = 1;

    // The glow strength of the current phase; 0 while no theme has filled the table or the
    // phase lies outside it, so that an early caller gets no glow instead of a bad read.
    static float CurGlowBoost() {
        if (_CurrentPhase < 0 || static_cast<size_t>(_CurrentPhase) >= NoteTargetGlowBoost.size()) return 0.0f;
        return NoteTargetGlowBoost[static_cast<size_t>(_CurrentPhase)];
    }

    static void SetCurrentPhase(Phase phase) { _CurrentPhase = static_cast<int32_t>(phase) - 1; }

    static void ResetStatics() {
        NoteTargetColor = {0, 0, 1, 1};
        IsUseNewColorSystem = false;
        NoteTargetGlowColor = {0, 0, 1, 1};
        NoteTargetGlowBoost.clear();
        _CurrentPhase = 0;
        NoteAllowOverlapSize = 0.08f;
        ActionPhaseFPS = 0;
        ANTIALIAS_LEVEL = 1;
    }
};

// A fresh game after Engine::Reset.
inline const engine::ResetRegistrar kResetGameStaticObj([] { GameStaticObj::ResetStatics(); });
