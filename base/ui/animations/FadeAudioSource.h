#pragma once
// A step routine that fades an audio source's volume to a target over `duration` seconds
// and then runs `onCompleted`; the caller runs it on one of its components.
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
}

class FadeAudioSource {
public:
    static engine::Routine StartFade(engine::AudioSource* audioSource, float duration, float targetVolume,
                                     std::function<void()> onCompleted);
};
