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
    if (!listed_) {
        List().push_back(this);
        listed_ = true;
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
    if (!listed_) return;
    auto& l = List();
    if (auto it = std::find(l.begin(), l.end(), this); it != l.end()) {
        *it = l.back();
        l.pop_back();
    }
    listed_ = false;
}

Material* Renderer::material() {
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
