#pragma once
// The screen-space cut of the switch bodies: the play camera's screen fraction of a world
// point, and back from a fraction to the depth on the lane plane it shows. On the flat lane
// plane a screen fraction and a depth along the track name the same cut, so the bodies hand
// the shader the depth of every fraction they clip at.
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

class SwitchClip {
public:
    // The screen fraction (0 bottom, 1 top) of a world point; false without the play camera.
    static bool ScreenFraction(engine::Vector3 world, float screenHeight, float& out);
    // The world depth on the plane y = planeY seen at screen fraction `rate` (screen height
    // of the engine's screen); false without the camera or when the plane is not in view.
    static bool WorldZOfScreenFraction(float rate, float planeY, float& outZ);
    // A world depth in `t`'s local space, measured along the track.
    static float LocalZ(const engine::Transform* t, float worldZ);
};
