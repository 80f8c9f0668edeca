#include "engine/audio/AudioSettings.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

double AudioSettings::dspTime() {
    AudioMixer& m = AudioMixer::Get();
    m.EnsureStarted();
    return m.dspTime();
}

int AudioSettings::outputSampleRate() {
    return AudioMixer::kSampleRate;
}

}  // namespace engine
