#include "base/quality/AdaptiveRationOfActionPlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace {
// A fresh game after Engine::Reset.
const engine::ResetRegistrar kResetStatics([] {
    AdaptiveRationOfActionPlay::DeviceRatio = AdaptiveRationOfActionPlay::Ratio::IphoneX;
});
}  // namespace

float AdaptiveRationOfActionPlay::GetCurrentRatio() {
    return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
}

void AdaptiveRationOfActionPlay::Awake() {
    const float r = GetCurrentRatio();
    struct Setup {
        float laneSize;
        float laneY;
        float fieldOfView;
        float tilt;
    };
    Setup setup{};
    if (r < _iphoneFullHD - TOLERANCE) {
        DeviceRatio = Ratio::IphoneX;
        return;  // the scene is laid out for the tallest screens
    }
    if (r < _iphoneFullHD + TOLERANCE) {
        DeviceRatio = Ratio::FullHD;
        setup = {4.35f, -0.385f, 39.8f, 63.62f};
    } else if (r < _ipadPro + TOLERANCE) {
        DeviceRatio = Ratio::IpadPro;
        setup = {4.0f, -0.68f, 37.0f, 65.022f};
    } else {
        DeviceRatio = Ratio::Ipad;
        setup = {4.0f, -0.71f, 37.0f, 65.022f};
    }
    if (engine::Camera* lane = _cameraOf2DLane.get()) {
        lane->orthographicSize = setup.laneSize;
        lane->transform()->SetLocalPosition({0.0f, setup.laneY, -20.0f});
    }
    for (const auto& ref : _cameraOf3Ds) {
        if (engine::Camera* camera = ref.get()) {
            camera->fieldOfView = setup.fieldOfView;
            camera->transform()->SetEulerAngles({setup.tilt, 0.0f, 0.0f});
        }
    }
}
