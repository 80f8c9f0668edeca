#pragma once
// A light: colour and intensity that effects read and animate (beat lamps). The flat shading
// of the play field does not light meshes by it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Directional = 0, Point = 1, Spot = 2 };

class Light : public Component {
public:
    Light() = default;
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;
};

}  // namespace engine
