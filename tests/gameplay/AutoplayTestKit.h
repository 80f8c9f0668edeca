#pragma once
// Autoplay runs over the test resources' songs, with the audio and charts the build generates.
#include <cstdint>

#include "gameplay/scene/AutoplayRun.h"

namespace playtest {

inline AutoplayOptions TestSongOptions(int32_t songId, float frameSeconds = 1.0f / 60.0f) {
    AutoplayOptions options;
    options.songId = songId;
    options.resourcesDir = TOLVA_TEST_RESOURCES;
    options.generatedDir = TOLVA_GENERATED_RESOURCES;
    options.frameSeconds = frameSeconds;
    return options;
}

}  // namespace playtest
