/*
 * Stores shader values in three flat lists of id and value pairs, one for each value type. The
 * setters go through Put and the readers through Find, both linear searches, so an id occurs at
 * most once in a list.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {
namespace {
template <typename V, typename T>
void Put(V& list, int id, T value) {
    // Overwrites in place when the id is known and appends otherwise.
    for (auto& [k, v] : list)
        if (k == id) {
            v = std::move(value);
            return;
        }
    list.emplace_back(id, std::move(value));
}
// The pointer leads into the list itself, so it holds only until the list next grows or is
// cleared.
template <typename V>
auto Find(const V& list, int id) -> decltype(&list.front().second) {
    for (auto& [k, v] : list)
        if (k == id) return &v;
    return nullptr;
}
}  // namespace

void MaterialPropertyBlock::SetFloat(int id, float value) {
    Put(floats_, id, value);
}
void MaterialPropertyBlock::SetColor(int id, Color value) {
    Put(colors_, id, value);
}
void MaterialPropertyBlock::SetTexture(int id, TexturePtr texture) {
    Put(textures_, id, std::move(texture));
}

float MaterialPropertyBlock::GetFloat(int id) const {
    auto* v = Find(floats_, id);
    return v ? *v : 0.0f;
}
Color MaterialPropertyBlock::GetColor(int id) const {
    auto* v = Find(colors_, id);
    return v ? *v : Color::clear();
}
bool MaterialPropertyBlock::HasFloat(int id) const {
    return Find(floats_, id) != nullptr;
}
bool MaterialPropertyBlock::HasColor(int id) const {
    return Find(colors_, id) != nullptr;
}
bool MaterialPropertyBlock::TryGetFloat(int id, float& out) const {
    auto* v = Find(floats_, id);
    // On a miss `out` is left untouched, so a caller can chain a second source or keep its
    // default.
    if (v) out = *v;
    return v != nullptr;
}
bool MaterialPropertyBlock::TryGetColor(int id, Color& out) const {
    auto* v = Find(colors_, id);
    if (v) out = *v;
    return v != nullptr;
}
TexturePtr MaterialPropertyBlock::GetTexture(int id) const {
    auto* v = Find(textures_, id);
    return v ? *v : nullptr;
}

}  // namespace engine
