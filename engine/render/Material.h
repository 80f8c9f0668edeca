#pragma once
// A material: a shader and its named values (colours, floats, textures). Shared by every
// renderer that uses it; per-object values go into property blocks instead.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"

namespace engine {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
public:
    explicit Material(std::string_view shaderName = "Default", std::string name = {});
    // A copy with its own values (pools of materials clone a template this way).
    static MaterialPtr Create(std::string_view shaderName = "Default", std::string name = {});
    static MaterialPtr Instantiate(const Material& source, std::string name = {});

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Shader* shader() const { return shader_; }
    void SetShader(Shader* shader) { shader_ = shader ? shader : Shader::Find("Default"); }
    int renderQueue = 2000;

    void SetFloat(int id, float v) { values_.SetFloat(id, v); }
    void SetColor(int id, Color c) { values_.SetColor(id, c); }
    void SetTexture(int id, TexturePtr t) { values_.SetTexture(id, std::move(t)); }
    void SetFloat(std::string_view n, float v) { SetFloat(Shader::PropertyToID(n), v); }
    void SetColor(std::string_view n, Color c) { SetColor(Shader::PropertyToID(n), c); }
    void SetTexture(std::string_view n, TexturePtr t) { SetTexture(Shader::PropertyToID(n), std::move(t)); }
    float GetFloat(int id) const { return values_.GetFloat(id); }
    Color GetColor(int id) const { return values_.GetColor(id); }
    TexturePtr GetTexture(int id) const { return values_.GetTexture(id); }
    float GetFloat(std::string_view n) const { return GetFloat(Shader::PropertyToID(n)); }
    Color GetColor(std::string_view n) const { return GetColor(Shader::PropertyToID(n)); }
    bool HasProperty(int id) const { return values_.HasFloat(id) || values_.HasColor(id) || values_.GetTexture(id); }
    bool HasProperty(std::string_view n) const { return HasProperty(Shader::PropertyToID(n)); }

    // "_Color" (white by default) and "_MainTex".
    Color color() const;
    void SetColor(Color c) { SetColor(Shader::ColorId(), c); }
    TexturePtr mainTexture() const { return GetTexture(Shader::MainTexId()); }
    void SetMainTexture(TexturePtr t) { SetTexture(Shader::MainTexId(), std::move(t)); }

    const MaterialPropertyBlock& values() const { return values_; }

private:
    std::string name_;
    Shader* shader_;
    MaterialPropertyBlock values_;
};

}  // namespace engine
