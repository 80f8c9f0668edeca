/*
 * Fills and checks the data of a mesh and keeps its bounding box in step with its vertices.
 * SetTriangles checks indices against the vertices already present, so vertices must be set first.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

MeshPtr Mesh::Quad() {
    MeshPtr m = Create("Quad");
    // Corners run top left, top right, bottom right, bottom left; the uvs below follow the same
    // order with v down.
    m->SetVertices({{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}});
    m->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m->SetTriangles({0, 1, 2, 0, 2, 3});
    return m;
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    if (indexFormat == IndexFormat::UInt16 && v.size() > 65535)
        Log::Warning("Mesh " + name + " has " + std::to_string(v.size()) +
                     " vertices, beyond 16-bit indices; set IndexFormat::UInt32");
    vertices_ = std::move(v);
    ++version_;
    RecalculateBounds();
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh " + name + ": triangle index count is not a multiple of 3");
        return false;
    }
    // With 16-bit indices and 70000 vertices the limit is 65535, so 65534 is the highest index
    // accepted.
    size_t limit = indexFormat == IndexFormat::UInt16 ? std::min<size_t>(vertices_.size(), 65535) : vertices_.size();
    // All indices are checked before anything is stored, so a refused list leaves the old
    // triangles and version as they were.
    for (int i : triangles)
        if (i < 0 || static_cast<size_t>(i) >= limit) {
            Log::Error("Mesh " + name + ": triangle index " + std::to_string(i) + " out of range");
            return false;
        }
    triangles_ = std::move(triangles);
    ++version_;
    return true;
}

void Mesh::Clear() {
    vertices_.clear();
    triangles_.clear();
    uv_.clear();
    colors_.clear();
    bounds_ = {};
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex, not zero, keeps the origin out of the box.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    // Extents are half sizes: x from 2 to 6 gives centre 4 and extent 2.
    bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace engine
