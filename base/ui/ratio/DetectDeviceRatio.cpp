/*
 * Sorts the screen in two separate ways: Awake stores the device ratio in a static field, while
 * the scale class is computed afresh on each call.
 */
#include "base/ui/ratio/DetectDeviceRatio.h"

#include "base/ui/UIHelper.h"
#include "engine/core/Screen.h"

float DetectDeviceRatio::GetCurrentRatio() {
    // Cast before dividing, as integer division would give 0 on a portrait screen.
    return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
}

::DeviceRatio DetectDeviceRatio::Classify(float ratio) {
    // The reference ratios with their tolerance, as the 32-bit values the rule is written in.
    if (ratio < 0.5525f) return ::DeviceRatio::IphoneX;
    // For example, 1080 x 1920 gives 0.5625 and lands here, while 1536 x 2048 gives 0.75 and falls
    // through to Ipad.
    if (ratio < 0.5725f) return ::DeviceRatio::FullHD;
    if (ratio < 0.70849246f) return ::DeviceRatio::IpadPro;
    return ::DeviceRatio::Ipad;
}

ScreenScaleClass DetectDeviceRatio::ScaleClassOf(float scale) {
    if (scale < 0.95f) return ScreenScaleClass::Tall;
    if (scale <= 1.01f) return ScreenScaleClass::Standard;
    return ScreenScaleClass::Wide;
}

ScreenScaleClass DetectDeviceRatio::CurrentScaleClass() {
    return ScaleClassOf(UIHelper::CalculateScale());
}

void DetectDeviceRatio::Awake() {
    DeviceRatio = Classify(GetCurrentRatio());
}
