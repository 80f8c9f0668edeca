/*
 * Turns a mesh into world-space triangles for the render sink. Render copies the mesh into scratch
 * lists, lets the material's vertex program change them, applies the tint and the object's matrix,
 * and hands over the triangles whose indices are still valid. The shared mesh itself is never
 * written.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {
namespace {
// The renderer's block over its material, as a vertex program sees them.
class BlockOverMaterial : public PropertySource {
public:
    // Keeps a reference and a raw pointer, so it must not outlive the block or the material;
    // Render uses it for one program call.
    BlockOverMaterial(const MaterialPropertyBlock& block, const Material* material)
        : block_(block), material_(material) {}
    bool TryGetFloat(int id, float& out) const override {
        // The block is asked first, and the material only when the block has no such id.
        return block_.TryGetFloat(id, out) || (material_ && material_->values().TryGetFloat(id, out));
    }
    bool TryGetColor(int id, Color& out) const override {
        return block_.TryGetColor(id, out) || (material_ && material_->values().TryGetColor(id, out));
    }

private:
    const MaterialPropertyBlock& block_;
    const Material* material_;
};
}  // namespace

Vector3 MeshRenderer::SortPoint() const {
    auto* filter = GetComponent<MeshFilter>();
    // The centre of the bounds is used because a mesh's vertices may lie far from its object's
    // origin.
    if (filter && filter->sharedMesh()) return transform()->TransformPoint(filter->sharedMesh()->bounds().center);
    return transform()->position();
}

void MeshRenderer::Render(RenderSink& sink) {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return;
    const Mesh& mesh = *filter->sharedMesh();
    if (mesh.vertexCount() == 0 || mesh.triangles().empty()) return;
    size_t n = mesh.vertices().size();
    positions_.assign(mesh.vertices().begin(), mesh.vertices().end());
    // Colours are taken only when there is one per vertex; otherwise all are white, which leaves
    // the tint unchanged. The uvs below follow the same rule with zero.
    if (mesh.colors().size() == n)
        colors_.assign(mesh.colors().begin(), mesh.colors().end());
    else
        colors_.assign(n, Color::white());
    if (mesh.uv().size() == n)
        uvs_.assign(mesh.uv().begin(), mesh.uv().end());
    else
        uvs_.assign(n, Vector2{});

    const Material* mat = sharedMaterial().get();
    if (mat && mat->shader() && mat->shader()->program()) {
        BlockOverMaterial props(propertyBlock(), mat);
        ShaderVertices v{positions_, colors_, uvs_};
        // The program runs before the matrix is applied, so it sees positions in the object's own
        // space.
        mat->shader()->program()(props, v);
        // A program may drop or add vertices; keep the three lists the same length.
        colors_.resize(positions_.size(), Color::white());
        uvs_.resize(positions_.size(), Vector2{});
    }
    Color tint = ResolveColor(Color::white());
    const Matrix4x4& m = transform()->localToWorldMatrix();
    for (size_t i = 0; i < positions_.size(); ++i) {
        positions_[i] = m.MultiplyPoint3x4(positions_[i]);
        colors_[i] = colors_[i] * tint;
    }
    const auto& tris = mesh.triangles();
    // Sized for the case that no triangle is skipped; `count` tells how many entries are really
    // filled, and only those are passed on.
    indices_.resize(tris.size());
    size_t count = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        // Skip triangles a program made point outside the vertex list.
        if (static_cast<size_t>(tris[i]) >= positions_.size() ||
            static_cast<size_t>(tris[i + 1]) >= positions_.size() ||
            static_cast<size_t>(tris[i + 2]) >= positions_.size())
            continue;
        indices_[count++] = static_cast<uint32_t>(tris[i]);
        indices_[count++] = static_cast<uint32_t>(tris[i + 1]);
        indices_[count++] = static_cast<uint32_t>(tris[i + 2]);
    }
    sink.AddTriangles(ResolveTexture(), positions_.data(), colors_.data(), uvs_.data(),
                      static_cast<int>(positions_.size()), indices_.data(), static_cast<int>(count));
}

}  // namespace engine
