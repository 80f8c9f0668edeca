#pragma once
// Where renderers hand their world-space triangles during a camera pass. The pipeline projects
// them with the camera, cuts them at the near plane and sorts them with the renderer's keys.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Texture;

class RenderSink {
public:
    virtual ~RenderSink() = default;
    // `indices` in threes into the given vertices; null colours or uvs mean white and (0, 0).
    virtual void AddTriangles(Texture* texture, const Vector3* positions, const Color* colors, const Vector2* uvs,
                              int vertexCount, const uint32_t* indices, int indexCount) = 0;
    // Four corners (world space) of a textured quad, in the order top-left, top-right,
    // bottom-right, bottom-left, with the uv rect (v down).
    virtual void AddQuad(Texture* texture, const Vector3 corners[4], Color color, Rect uv) = 0;
    // The rotation of the camera of this pass, for quads that face it (particles).
    virtual Quaternion cameraRotation() const = 0;
};

}  // namespace engine
