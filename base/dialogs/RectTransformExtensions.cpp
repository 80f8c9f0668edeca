/*
 * Puts a check in front of the engine's lookup of the same name: a null pointer, or an object no
 * longer alive, gives null.
 */
#include "base/dialogs/RectTransformExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

engine::RectTransform* RectTransformExtensions::AsRectTransform(const engine::GameObject* gameObject) {
    if (!gameObject || !gameObject->IsAlive()) return nullptr;
    return engine::AsRectTransform(gameObject->transform());
}

engine::RectTransform* RectTransformExtensions::AsRectTransform(engine::Transform* transform) {
    return transform ? engine::AsRectTransform(transform) : nullptr;
}
