#pragma once
// A snapshot of a rectangle's placement, taken from one rectangle and pushed onto another.
// The anchored position is written after the anchors and pivot, so it decides where the
// rectangle ends up.
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

struct RectTransformData {
    engine::Vector3 LocalPosition{};
    engine::Vector2 AnchoredPosition{};
    engine::Vector2 SizeDelta{};
    engine::Vector2 AnchorMin{};
    engine::Vector2 AnchorMax{};
    engine::Vector2 Pivot{};
    engine::Vector3 Scale{};
    engine::Quaternion Rotation{};

    void PullFromTransform(const engine::RectTransform* transform);
    void PushToTransform(engine::RectTransform* transform) const;
};
