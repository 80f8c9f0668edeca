#pragma once
// Sets the play scene's cameras for the screen's aspect ratio when it is created: the lane
// camera's size and place, and the 3D cameras' field of view and tilt.
#include <vector>

#include "base/quality/DeviceRatio.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

class AdaptiveRationOfActionPlay : public engine::Component {
public:
    using Ratio = ::DeviceRatio;
    // The play screen's ratio class; IphoneX until computed.
    static inline Ratio DeviceRatio = Ratio::IphoneX;

    // Scene values.
    engine::WeakRef<engine::Camera> _cameraOf2DLane;
    std::vector<engine::WeakRef<engine::Camera>> _cameraOf3Ds;

    static constexpr float _iphoneX = 0.46182266f;
    static constexpr float _iphoneFullHD = 0.5625f;
    static constexpr float _ipadPro = 0.69849247f;
    static constexpr float _ipad = 0.75f;
    static constexpr float TOLERANCE = 0.01f;

    static float GetCurrentRatio();

protected:
    void Awake() override;
};
