#pragma once
// The iOS audio and tracking settings. This build has no iOS platform calls: every operation
// does nothing, as on Android; an iOS build supplies them.
#include "engine/core/Component.h"

class IOSSettings : public engine::Component {
public:
    // Lets the app's audio play while the device is switched to silent.
    static void PlaySoundInSilentMode() {}
    // Restores the engine's audio output after the app returns to the foreground.
    static void FixAudioSound() {}
    static void SetAdvertiserTrackingEnabled(bool /*enabled*/) {}
};
