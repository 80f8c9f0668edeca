/*
 * Builds and clones materials, whose values live in a property block of their own beside a shader
 * pointer.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string_view shaderName, std::string name)
    : name_(std::move(name)), shader_(Shader::Find(shaderName.empty() ? "Default" : shaderName)) {}

MaterialPtr Material::Create(std::string_view shaderName, std::string name) {
    return std::make_shared<Material>(shaderName, std::move(name));
}

MaterialPtr Material::Instantiate(const Material& source, std::string name) {
    // The copy gets its own value lists but points to the same shader and the same textures.
    auto m = std::make_shared<Material>(source);
    m->name_ = name.empty() ? source.name_ + " (Instance)" : std::move(name);
    return m;
}

Color Material::color() const {
    Color c;
    return values_.TryGetColor(Shader::ColorId(), c) ? c : Color::white();
}

}  // namespace engine
