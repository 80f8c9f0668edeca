#pragma once
// Draws the mesh of its object's MeshFilter with its material: vertex colours times the
// resolved "_Color", textured by "_MainTex", after the material shader's vertex program.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    void Render(RenderSink& sink) override;
    Vector3 SortPoint() const override;

private:
    // Scratch copies for vertex programs, reused between frames.
    std::vector<Vector3> positions_;
    std::vector<Color> colors_;
    std::vector<Vector2> uvs_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
