/*
 * Answers platform, network and screen questions by asking the engine's device and screen objects
 * at each call. The exception is IsTablet(), which keeps its first answer in two static fields.
 */
#include "base/core/SystemHelper.h"

#include "engine/core/Screen.h"
#include "engine/platform/Device.h"

bool SystemHelper::IsAndroid() {
    return engine::Device::platform() == engine::RuntimePlatform::Android;
}
bool SystemHelper::IsIOS() {
    return engine::Device::platform() == engine::RuntimePlatform::IPhonePlayer;
}
bool SystemHelper::IsWebGL() {
    return engine::Device::platform() == engine::RuntimePlatform::WebGLPlayer;
}
bool SystemHelper::IsEditor() {
    auto p = engine::Device::platform();
    return p == engine::RuntimePlatform::LinuxEditor || p == engine::RuntimePlatform::WindowsEditor ||
           p == engine::RuntimePlatform::OSXEditor;
}
bool SystemHelper::IsOnline() {
    return engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;
}

std::string SystemHelper::GetDeviceId() {
    return engine::Device::deviceUniqueIdentifier();
}

float SystemHelper::GetCurrentRatio() {
    return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
}

bool SystemHelper::IsTabletDevice() {
    // The ratio is width over height: 1536 x 2048 gives 0.75 and counts as a tablet, 1080 x 2400
    // gives 0.45 and does not.
    return GetCurrentRatio() >= 0.69849247f;
}

bool SystemHelper::IsTablet() {
    // A later change of screen size does not alter the stored answer; IsTabletDevice() measures
    // afresh.
    if (!_isCheckedTablet) {
        _isTablet = IsTabletDevice();
        _isCheckedTablet = true;
    }
    return _isTablet;
}
