#pragma once
// The play scene's sound effects as tolva-sfxgen makes them: file name (under Sounds/),
// main pitch, length, loudness and decay. The test of the mixed play output looks for each
// effect by its pitch.
#include <array>

struct SfxTone {
    static constexpr int RATE = 48000;
    static constexpr const char* FOLDER = "Sounds";

    const char* name;
    float hz;
    float seconds;
    float volume;
    float decay;  // per second
    bool looped;

    static constexpr std::array<SfxTone, 9> All() {
        return {{
            {"StreakGet", 3136.0f, 0.30f, 0.55f, 10.0f, false},
            {"StreakLost", 1975.5f, 0.35f, 0.50f, 8.0f, false},
            {"FinishedStage", 4186.0f, 0.50f, 0.60f, 6.0f, false},
            {"Miss", 2349.3f, 0.20f, 0.50f, 14.0f, false},
            {"TapNow", 3520.0f, 0.15f, 0.50f, 16.0f, false},
            {"TapPerfect", 4698.6f, 0.12f, 0.50f, 18.0f, false},
            {"ReturnNote", 2793.8f, 0.25f, 0.50f, 10.0f, false},
            {"TwoThumbStart", 5274.0f, 0.40f, 0.60f, 7.0f, false},
            {"TapToStart", 3951.1f, 1.00f, 0.40f, 0.0f, true},
        }};
    }
};
