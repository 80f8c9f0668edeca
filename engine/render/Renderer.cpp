/*
 * Keeps one shared list of enabled renderers and resolves the colour and texture each one draws
 * with. Enabling appends a renderer and stores its slot; disabling, destruction and the destructor
 * all go through Unlist, which does nothing once the slot is -1. Colour and texture lookups ask
 * the property block first, then the material.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/RenderPipeline.h"

namespace engine {
namespace {
std::vector<Renderer*>& List() {
    // survives Engine::Reset: the live components of its kind; each takes itself off when destroyed
    static std::vector<Renderer*> list;
    return list;
}
}  // namespace

Renderer::Renderer() {}
Renderer::~Renderer() {
    Unlist();
}

const std::vector<Renderer*>& Renderer::Enabled() {
    return List();
}

void Renderer::OnEnable() {
    if (listIndex_ < 0) {
        auto& l = List();
        listIndex_ = static_cast<int32_t>(l.size());
        l.push_back(this);
    }
}
void Renderer::OnDisable() {
    Unlist();
    visible_ = false;
}
void Renderer::OnDestroy() {
    Unlist();
}

void Renderer::Unlist() {
    if (listIndex_ < 0) return;
    // The last renderer takes its place (by its kept index: no search).
    auto& l = List();
    size_t at = static_cast<size_t>(listIndex_);
    if (at >= l.size() || l[at] != this) at = static_cast<size_t>(std::find(l.begin(), l.end(), this) - l.begin());
    if (at < l.size()) {
        // Removing A from [A, B, C] moves C to slot 0 and leaves [C, B], so enabling order is not
        // kept. The last entry is assigned to itself here, which is why listIndex_ is set to -1
        // only afterwards.
        l[at] = l.back();
        l[at]->listIndex_ = static_cast<int32_t>(at);
        l.pop_back();
    }
    listIndex_ = -1;
}

Material* Renderer::material() {
    // Copies once, until SetSharedMaterial clears the flag; with no material set, a "Default" one
    // is created.
    if (!ownsMaterial_) {
        sharedMaterial_ = sharedMaterial_ ? Material::Instantiate(*sharedMaterial_)
                                          : Material::Create("Default", "Default (Instance)");
        ownsMaterial_ = true;
    }
    return sharedMaterial_.get();
}

Vector3 Renderer::SortPoint() const {
    return transform()->position();
}

Color Renderer::ResolveColor(Color base) const {
    Color c;
    // A block colour replaces the material's; the two are not multiplied together.
    if (block_.TryGetColor(Shader::ColorId(), c)) return base * c;
    if (sharedMaterial_) return base * sharedMaterial_->color();
    return base;
}

Texture* Renderer::ResolveTexture() const {
    if (TexturePtr t = block_.GetTexture(Shader::MainTexId())) return t.get();
    if (sharedMaterial_) return sharedMaterial_->mainTexture().get();
    return nullptr;
}

}  // namespace engine
