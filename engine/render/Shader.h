#pragma once
// Shaders are named CPU programs: the built-in one colours vertices by "_Color" and samples
// "_MainTex"; the game may register its own vertex program under a name (stretching a base
// mesh, bending it sideways, recolouring) that reads the material's and the renderer's
// property block values. Property names map to process-wide ids, looked up once.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

// Read access to the properties seen by one draw: the renderer's block over its material.
class PropertySource {
public:
    virtual ~PropertySource() = default;
    virtual bool TryGetFloat(int id, float& out) const = 0;
    virtual bool TryGetColor(int id, Color& out) const = 0;
    float GetFloat(int id, float fallback = 0.0f) const {
        float v;
        return TryGetFloat(id, v) ? v : fallback;
    }
    Color GetColor(int id, Color fallback = Color::white()) const {
        Color c;
        return TryGetColor(id, c) ? c : fallback;
    }
};

// The object-space vertices of one mesh draw, which a vertex program may change in place.
struct ShaderVertices {
    std::vector<Vector3>& positions;
    std::vector<Color>& colors;
    std::vector<Vector2>& uvs;
};

class Shader {
public:
    using VertexProgram = std::function<void(const PropertySource&, ShaderVertices&)>;

    // The same id for the same name for the life of the process.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    // The shader of `name`, made (with no program: the built-in look) when missing.
    static Shader* Find(std::string_view name);
    // Registers (or replaces) the vertex program of a named shader.
    static Shader* Register(std::string_view name, VertexProgram program);

    const std::string& name() const { return name_; }
    const VertexProgram& program() const { return program_; }

    // Ids of the built-in properties.
    static int ColorId();    // "_Color"
    static int MainTexId();  // "_MainTex"

private:
    std::string name_;
    VertexProgram program_;
};

}  // namespace engine
