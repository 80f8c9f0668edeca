#pragma once
// An object's or transform's rectangle transform, or null when it has none.
namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

class RectTransformExtensions {
public:
    static engine::RectTransform* AsRectTransform(const engine::GameObject* gameObject);
    static engine::RectTransform* AsRectTransform(engine::Transform* transform);
};
