#pragma once
// The screen-space cut of the switch bodies: the play camera's screen fraction of a world
// point, and back from a fraction to the depth on the lane plane it shows. On the flat lane
// plane a screen fraction and a depth along the track name the same cut, so the bodies hand
// the shader the depth of every fraction they clip at.
#include "engine/core/Math.h"

namespace engine {
class MaterialPropertyBlock;
class Renderer;
class Transform;
}  // namespace engine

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

// The cut of a held switch body at the hold point: set once from the screen fraction where the
// hold is, then followed every frame while the note moves on under a point that stays put.
class SwitchHoldCut {
public:
    // Writes the fraction ("_Hide") and, when the lane plane is in view, the cut's depth.
    void Set(engine::Renderer* renderer, engine::MaterialPropertyBlock& block, float rate);
    // Moves the cut's depth with the body; nothing while no cut is set.
    void Follow(engine::Renderer* renderer, engine::MaterialPropertyBlock& block) const;
    void Clear() { _active = false; }
    bool active() const { return _active; }

private:
    bool _active = false;
    float _worldZ = 0.0f;
};
