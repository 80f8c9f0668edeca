#include "gameplay/play/VibrationAndroid.h"

#include "engine/core/ResetRegistrar.h"
#include "engine/platform/AndroidBridge.h"

namespace {
// A fresh game after Engine::Reset.
const engine::ResetRegistrar kResetStatics([] { VibrationAndroid::allowVibration = true; });
}  // namespace

int VibrationAndroid::Sdk() {
    return engine::AndroidBridge::SdkInt();
}

bool VibrationAndroid::IsSupportVibration() {
    return Sdk() > 25;
}

void VibrationAndroid::Vibrate(int64_t durationMs, int amplitude) {
    if (!IsSupportVibration() || !allowVibration) return;
    // A missing vibrator service answers false; the game has nothing to report about it.
    engine::AndroidBridge::Vibrate(durationMs, amplitude);
}
