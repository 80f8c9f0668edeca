#pragma once
// Holds the mesh that its object's MeshRenderer draws.
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    const MeshPtr& sharedMesh() const { return mesh_; }
    void SetSharedMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }
    // The mesh, made empty on first use when none was set.
    Mesh* mesh() {
        if (!mesh_) mesh_ = Mesh::Create();
        return mesh_.get();
    }
    void SetMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

private:
    MeshPtr mesh_;
};

}  // namespace engine
