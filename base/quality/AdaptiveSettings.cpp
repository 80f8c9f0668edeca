#include "base/quality/AdaptiveSettings.h"

#include <algorithm>
#include <cmath>

#include "base/core/SystemHelper.h"
#include "base/quality/DevicePriceDetector.h"
#include "common/GameStaticFlag.h"
#include "common/GameStaticObj.h"
#include "common/InGameMessageType.h"
#include "engine/core/Messenger.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/Screen.h"
#include "engine/platform/AppControl.h"
#include "engine/platform/Device.h"
#include "engine/render/QualitySettings.h"

namespace {
// A fresh game after Engine::Reset.
const engine::ResetRegistrar kResetStatics([] { AdaptiveSettings::ResetStatics(); });
}  // namespace

void AdaptiveSettings::Awake() {
    _devicePrice = DevicePriceDetector::DetectPrice();
    switch (engine::Device::platform()) {
        case engine::RuntimePlatform::IPhonePlayer:
            _isStrongerThanIPhoneX = false;
            SetRenderScale(1.0f);
            EnableAntiAliasing(2);
            GameStaticObj::ANTIALIAS_LEVEL = 2;
            GameStaticFlag::IsShowActionPhaseBackgroundPattern = true;
            if (LimitsPixelDensity && _maxDpi < static_cast<int>(std::floor(engine::Screen::dpi()))) SetDpi(_maxDpi);
            break;
        case engine::RuntimePlatform::Android:
            EnableAntiAliasing(1);
            SetRenderScale(1.0f);
            switch (_devicePrice) {
                case DevicePrice::High:
                case DevicePrice::SuperHigh:
                    GameStaticFlag::IsShowActionPhaseBackgroundPattern = true;
                    break;
                case DevicePrice::Medium:
                    GameStaticFlag::IsShowActionPhaseBackgroundPattern = false;
                    break;
                default:
                    GameStaticFlag::IsShowActionPhaseBackgroundPattern = false;
                    GameStaticFlag::SMOOTH_DELTA_TIME = false;
                    break;
            }
            if (LimitsPixelDensity) LimitDpiOfOldAndroidDevice();
            break;
        default:
            SetRenderScale(1.0f);
            EnableAntiAliasing(4);
            GameStaticObj::ANTIALIAS_LEVEL = 4;
            GameStaticFlag::IsShowActionPhaseBackgroundPattern = true;
            break;
    }
    _heavyEffects.insert("hold_fullRingsCenter");
    _heavyEffects.insert("normal center - many white cirles + a black cirle - speard");
    _heavyEffects.insert("hold_manyRingsLight1_center");
}

bool AdaptiveSettings::ListensToMessages() {
    return SystemHelper::IsAndroid() && SystemHelper::IsRealDevice();
}

void AdaptiveSettings::Start() {
    if (!ListensToMessages()) return;
    engine::Messenger::AddListener(InGameMessageType::ENABLE_ANTIALIAS, this,
                                   [this](const std::any& payload) { OnEnableAntialias(payload); });
    listening_ = true;
}

void AdaptiveSettings::OnDestroy() {
    if (listening_) engine::Messenger::RemoveListeners(this);
}

void AdaptiveSettings::OnEnableAntialias(const std::any& payload) {
    const bool on = engine::PayloadOr<bool>(payload, false);
    EnableAntiAliasing(on ? 4 : GameStaticObj::ANTIALIAS_LEVEL);
}

void AdaptiveSettings::LimitDpiOfOldAndroidDevice() {
    const float screenDpi = engine::Screen::dpi();
    const int d = static_cast<int>(std::nearbyint(static_cast<double>(screenDpi) * 0.8));
    int cap = 300;
    if ((_devicePrice == DevicePrice::VeryLow || _devicePrice == DevicePrice::Low) && screenDpi > 240) cap = 240;
    if (engine::Device::androidApiLevel() > 34 && screenDpi > 300) cap = 300;
    SetDpi(std::min({d, cap, 300}));
}

void AdaptiveSettings::SetDpi(int dpi) {
    if (dpi == currentDpi_) return;
    const float screenDpi = engine::Screen::dpi();
    if (dpi <= 0 || screenDpi <= 0) return;  // no density to scale from
    currentDpi_ = dpi;
    const double s = static_cast<double>(dpi) / static_cast<double>(screenDpi);
    const engine::Resolution current = engine::AppControl::currentResolution();
    engine::AppControl::SetResolution(static_cast<int>(std::ceil(s * current.width)),
                                      static_cast<int>(std::ceil(s * current.height)), true);
}

void AdaptiveSettings::SetFps_60() {
    engine::AppControl::SetTargetFrameRate(60);
}

int AdaptiveSettings::SetFps_Maximum() {
    const int rate = engine::Screen::refreshRate();
    engine::AppControl::SetTargetFrameRate(rate);
    return rate;
}

void AdaptiveSettings::SetFps_UI() {
    engine::AppControl::SetTargetFrameRate(engine::Screen::refreshRate());
}

void AdaptiveSettings::SetFps_Haft() {
    engine::AppControl::SetTargetFrameRate(engine::Screen::refreshRate() / 2);
}

void AdaptiveSettings::SetRenderScale(float scale) {
    engine::QualitySettings::SetRenderScale(scale);
}

void AdaptiveSettings::EnableAntiAliasing(int value) {
    if (engine::QualitySettings::antiAliasing() != value) engine::QualitySettings::SetAntiAliasing(value);
}

std::string AdaptiveSettings::RemoveHeavyEffect(const std::string& effectName, const std::string& replaceName) {
    switch (_devicePrice) {
        case DevicePrice::SuperHigh:
            return effectName;
        case DevicePrice::High:
        case DevicePrice::Medium:
            return _heavyEffects.count(effectName) ? replaceName : effectName;
        default:
            return {};
    }
}

void AdaptiveSettings::ResetStatics() {
    _devicePrice = DevicePrice::None;
    _isStrongerThanIPhoneX = false;
    _heavyEffects.clear();
    currentDpi_ = 0;
    LimitsPixelDensity = true;
}
