/*
 * Forwards both queries to the mixer: the clock to its instance, the rate to a constant.
 */
#include "engine/audio/AudioSettings.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

double AudioSettings::dspTime() {
    return AudioMixer::Get().dspTime();
}

int AudioSettings::outputSampleRate() {
    return AudioMixer::kSampleRate;
}

}  // namespace engine
