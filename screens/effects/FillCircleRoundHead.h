#pragma once
// A head image that rides the edge of a radial fill: after every frame's updates it is placed
// on the circle of `radius` at the fill's angle (clockwise from the top) plus `angle_offset`.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class FillCircleRoundHead : public engine::Component {
public:
    float radius = 1.0f;
    float angle_offset = 1.0f;  // degrees
    engine::WeakRef<engine::Image> img_fill;
    engine::WeakRef<engine::RectTransform> img_head;

protected:
    void LateUpdate() override;
};
