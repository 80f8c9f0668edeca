/*
 * Keeps the list of enabled cameras and converts points between world space, camera space, target
 * pixels and viewport fractions. A world point passes through worldToCameraMatrix and then
 * ProjectToTarget; the way back is UnprojectFromTarget, then the transform's rotation and
 * position. Both directions use the same viewport rect and half-field tangent, so a change to one
 * must be mirrored in the other. The matrix and the tangent are cached in mutable members filled
 * by const methods, without a lock.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderPipeline.h"

namespace engine {
namespace {
std::vector<Camera*>& List() {
    // survives Engine::Reset: the live components of its kind; each takes itself off when destroyed
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

Camera::~Camera() {
    Unlist();
}

void Camera::OnEnable() {
    if (!listed_) {
        List().push_back(this);
        listed_ = true;
    }
}
void Camera::OnDisable() {
    Unlist();
}

void Camera::Unlist() {
    if (!listed_) return;
    auto& l = List();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    listed_ = false;
}

const std::vector<Camera*>& Camera::allCameras() {
    return List();
}

Camera* Camera::main() {
    // The list is in order of enabling, so among several tagged cameras the one enabled earliest
    // wins; switching a camera off and on sends it to the back.
    for (Camera* c : List())
        if (c->gameObject() && c->gameObject()->tag == "MainCamera") return c;
    return List().empty() ? nullptr : List().front();
}

int Camera::pixelWidth() const {
    // At least one pixel, because aspect and ScreenToViewportPoint divide by these sizes.
    return std::max(1, static_cast<int>(std::lround(Screen::width() * rect.width)));
}
int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(std::lround(Screen::height() * rect.height)));
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Unmoved since the last call (nor any parent): the same matrix, without walking the
    // parents for the pose.
    const uint64_t version = t->worldVersion();
    if (worldToCameraValid_ && version == worldToCameraVersion_) return worldToCamera_;
    // Stored before the pose is compared: if the version changed but the pose did not, the next
    // call returns early again.
    worldToCameraVersion_ = version;
    const Vector3 position = t->position();
    const Quaternion rotation = t->rotation();
    // The same pose, bit for bit, gives the same matrix.
    if (!worldToCameraValid_ || std::memcmp(&position, &worldToCameraPosition_, sizeof(Vector3)) != 0 ||
        std::memcmp(&rotation, &worldToCameraRotation_, sizeof(Quaternion)) != 0) {
        // The pose is taken with unit scale, so a scaled parent does not stretch camera-space
        // distances.
        worldToCamera_ = Matrix4x4::TRS(position, rotation, Vector3::one()).Inverse();
        worldToCameraPosition_ = position;
        worldToCameraRotation_ = rotation;
        worldToCameraValid_ = true;
    }
    return worldToCamera_;
}

float Camera::HalfFieldOfViewTan() const {
    if (!halfTanValid_ || std::memcmp(&fieldOfView, &halfTanFieldOfView_, sizeof(float)) != 0) {
        halfTan_ = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
        halfTanFieldOfView_ = fieldOfView;
        halfTanValid_ = true;
    }
    return halfTan_;
}

float Camera::HalfFieldOfViewTanFor(float aspect) const {
    const float th = HalfFieldOfViewTan();
    // With minAspect 0.5625 on a viewport of aspect 0.45 the tangent grows by 1.25; the horizontal
    // extent, tangent times aspect, is then the same as at 0.5625.
    return minAspect > 0 && aspect > 0 && aspect < minAspect ? th * (minAspect / aspect) : th;
}

Vector3 Camera::ProjectToTarget(Vector3 v, int width, int height) const {
    float pw = width * rect.width, ph = height * rect.height;
    float a = pw / ph;
    float nx, ny;
    if (orthographic) {
        // nx and ny run from -1 to 1 across the viewport. With orthographicSize 5 on a full 200 x
        // 100 target, x = 5 gives 5 / (5 * 2) = 0.5, which is pixel 150.
        nx = v.x / (orthographicSize * a);
        ny = v.y / orthographicSize;
    } else {
        float th = HalfFieldOfViewTanFor(a);
        // Keeps the division finite at the camera's own plane. The returned z is the untouched
        // depth, and a negative one means the point is behind the camera, where x and y come out
        // mirrored.
        float z = std::fabs(v.z) < 1e-6f ? 1e-6f : v.z;
        nx = v.x / (z * th * a);
        ny = v.y / (z * th);
    }
    return {width * rect.x + (nx * 0.5f + 0.5f) * pw, height * rect.y + (ny * 0.5f + 0.5f) * ph, v.z};
}

Vector3 Camera::UnprojectFromTarget(Vector3 s, int width, int height) const {
    float pw = width * rect.width, ph = height * rect.height;
    float a = pw / ph;
    float nx = ((s.x - width * rect.x) / pw) * 2.0f - 1.0f;
    float ny = ((s.y - height * rect.y) / ph) * 2.0f - 1.0f;
    if (orthographic) return {nx * orthographicSize * a, ny * orthographicSize, s.z};
    float th = HalfFieldOfViewTanFor(a);
    // Perspective offsets grow with depth, so at z = 0 every pixel maps to the camera's position.
    return {nx * s.z * th * a, ny * s.z * th, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ProjectToTarget(worldToCameraMatrix().MultiplyPoint3x4(world), Screen::width(), Screen::height());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 cam = UnprojectFromTarget(screen, Screen::width(), Screen::height());
    const Transform* t = transform();
    return t->position() + t->rotation() * cam;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    return {(s.x - Screen::width() * rect.x) / pixelWidth(), (s.y - Screen::height() * rect.y) / pixelHeight(), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {Screen::width() * rect.x + v.x * pixelWidth(), Screen::height() * rect.y + v.y * pixelHeight(), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(v));
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    Vector3 nearP = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    if (orthographic) return {nearP, transform()->forward()};
    // A second point one unit deeper under the same pixel gives the direction of a perspective
    // ray. The ray starts on the near plane, not at the camera.
    Vector3 farP = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.0f});
    return {nearP, (farP - nearP).normalized()};
}

Ray Camera::ViewportPointToRay(Vector3 v) const {
    return ScreenPointToRay(ViewportToScreenPoint(v));
}

}  // namespace engine
