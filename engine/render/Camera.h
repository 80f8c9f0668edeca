#pragma once
// A camera: sees from its transform (looking along its forward, +z), orthographic or
// perspective, and maps world points to screen pixels (y up, the bottom-left is (0, 0)) and back.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class CameraClearFlags { SolidColor = 0, Depth = 1, Nothing = 2 };

class Camera : public Component {
public:
    Camera() = default;
    ~Camera() override;

    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    // A viewport narrower than this aspect (width / height) widens its vertical field so that
    // it sees as wide as this aspect does: a tall phone shows more above and below, never less
    // at the sides. 0: the vertical field is kept on every viewport.
    float minAspect = 0.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // lower cameras draw first
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor = Color::FromBytes(12, 12, 20);
    Rect rect{0, 0, 1, 1};  // viewport as screen fractions
    int cullingMask = -1;   // bit per GameObject::layer

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // tan(half the vertical field) on a viewport of `aspect`, minAspect taken into account.
    float HalfFieldOfViewTanFor(float aspect) const;

    Vector3 WorldToScreenPoint(Vector3 world) const;    // z: distance in front of the camera
    Vector3 WorldToViewportPoint(Vector3 world) const;  // x, y as fractions of the viewport
    Vector3 ScreenToWorldPoint(Vector3 screen) const;   // z: distance in front of the camera
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // World to camera space (x right, y up, z forward), scale ignored.
    Matrix4x4 worldToCameraMatrix() const;
    // The same mappings for a target of `width` x `height` pixels (off-screen frames).
    Vector3 ProjectToTarget(Vector3 cameraSpace, int width, int height) const;
    Vector3 UnprojectFromTarget(Vector3 screen, int width, int height) const;  // to camera space

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();
    bool listed_ = false;
    // The last world-to-camera matrix and the pose it was made from: many points are projected
    // each frame from a camera that does not move.
    mutable Matrix4x4 worldToCamera_{};
    mutable Vector3 worldToCameraPosition_{};
    mutable Quaternion worldToCameraRotation_{};
    mutable bool worldToCameraValid_ = false;
    mutable uint64_t worldToCameraVersion_ = 0;
    // tan(fieldOfView / 2) and the field of view it was taken for.
    float HalfFieldOfViewTan() const;
    mutable float halfTanFieldOfView_ = 0.0f;
    mutable float halfTan_ = 0.0f;
    mutable bool halfTanValid_ = false;
};

}  // namespace engine
