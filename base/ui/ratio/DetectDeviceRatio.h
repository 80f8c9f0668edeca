#pragma once
// The screen's shape, worked out once when the component is created: the device ratio of
// width / height (tallest phones, 16:9 phones, tall tablets, 4:3 tablets), and the scale
// class of the layouts (tall below 0.95 of a 9:16 screen, standard up to 1.01, wide above).
#include "base/quality/DeviceRatio.h"
#include "engine/core/Component.h"
#include "engine/core/ResetRegistrar.h"

enum class ScreenScaleClass { Tall = 0, Standard = 1, Wide = 2 };

class DetectDeviceRatio : public engine::Component {
public:
    static inline ::DeviceRatio DeviceRatio = ::DeviceRatio::IphoneX;

    static constexpr float _iphoneX = 0.46182266f;
    static constexpr float _iphoneFullHD = 0.5625f;
    static constexpr float _ipadPro = 0.69849247f;
    static constexpr float _ipad = 0.75f;
    static constexpr float TOLERANCE = 0.01f;

    static float GetCurrentRatio();
    static ::DeviceRatio Classify(float ratio);
    // The scale class of UIHelper::CalculateScale() (or of a given scale).
    static ScreenScaleClass CurrentScaleClass();
    static ScreenScaleClass ScaleClassOf(float scale);

protected:
    void Awake() override;
};

// A fresh game after Engine::Reset.
inline const engine::ResetToInitial kResetDetectDeviceRatio(DetectDeviceRatio::DeviceRatio);
