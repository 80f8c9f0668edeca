#pragma once
// A procedural mesh: vertices, triangles (as indices, 16- or 32-bit), uvs and colours.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class IndexFormat { UInt16 = 0, UInt32 = 1 };

struct Bounds {
    Vector3 center;
    Vector3 extents;
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
};

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

class Mesh {
public:
    static MeshPtr Create(std::string name = {}) {
        auto m = std::make_shared<Mesh>();
        m->name = std::move(name);
        return m;
    }
    // A 1 x 1 quad in the x-y plane centred on the origin, facing -z.
    static MeshPtr Quad();

    std::string name;
    // 16-bit meshes hold at most 65535 vertices; large procedural meshes use UInt32.
    IndexFormat indexFormat = IndexFormat::UInt16;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    void SetVertices(std::vector<Vector3> v);
    // Indices in threes; indices out of range or a count not divisible by 3 are refused.
    bool SetTriangles(std::vector<int> triangles);
    void SetUVs(std::vector<Vector2> uv) { uv_ = std::move(uv); }
    void SetColors(std::vector<Color> colors) { colors_ = std::move(colors); }
    void Clear();

    Bounds bounds() const { return bounds_; }
    void RecalculateBounds();
    // Bumped by every change, so cached copies know when to refresh.
    uint64_t version() const { return version_; }

private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    Bounds bounds_{};
    uint64_t version_ = 0;
};

}  // namespace engine
