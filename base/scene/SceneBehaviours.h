#pragma once
// Small behaviours placed by the scene builders: a reflection probe that follows the main
// camera's mirror image, a constant spinner, a timed spawner that recycles its oldest copy,
// a tap-selectable 2D object and a rounded-rectangle grid mesh.
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/render/Mesh.h"

namespace engine {
class Camera;
struct Touch;
}  // namespace engine

// A reflection probe: where it last rendered from, and how often. The game's renderer draws
// sprites and flat meshes with no reflective materials, so nothing samples the probe; it
// keeps its pose so that a renderer that does can use it.
class ReflectionProbe : public engine::Component {
public:
    void RenderProbe();
    int renderCount() const { return renderCount_; }
    engine::Vector3 lastRenderPosition() const { return lastRenderPosition_; }

private:
    int renderCount_ = 0;
    engine::Vector3 lastRenderPosition_{};
};

// Moves its probe to the main camera mirrored in the plane y = 0 and renders it every frame.
class RealTimeReflect : public engine::Component {
public:
    engine::WeakRef<ReflectionProbe> probe;

protected:
    void Awake() override;
    void Update() override;
};

class ConstantRotation : public engine::Component {
public:
    enum class UpdateType { DeltaTime = 0, SmoothDeltaTime = 1, UnscaledDeltaTime = 2, Constant = 3 };
    enum class Space { World = 0, Self = 1 };
    static constexpr float CONSTANT_STEP = 0.01666f;

    Space space = Space::World;
    engine::Vector3 rotationAxis{0, 1, 0};
    float degreePerSecond = 90.0f;
    UpdateType updateType = UpdateType::DeltaTime;

    void SetRotationPerSecond(float rotationPerSecond) { degreePerSecond = rotationPerSecond; }
    void SetXRotationAxis(float x) { rotationAxis.x = x; }
    void SetYRotationAxis(float y) { rotationAxis.y = y; }
    void SetZRotationAxis(float z) { rotationAxis.z = z; }
    // The time step of `updateType`; 0 with an error line for a value outside the four.
    float deltaTime() const;

protected:
    void LateUpdate() override;

private:
    engine::Quaternion rotationPerUpdate{};
};

// Copies its template every cooldown until `maxInstances` copies exist, then moves the
// oldest copy back to the spawner instead (placed as a new copy would be).
class ObjectSpawner : public engine::Component {
public:
    engine::Prefab spawnTemplate;
    float spawnCooldownSeconds = 0.5f;
    int32_t maxInstances = 200;

    void SpawnObject();
    int32_t Instances() const { return instances; }
    const std::deque<engine::WeakRef<engine::GameObject>>& SpawnedObjects() const { return spawnedObjects; }

protected:
    void Awake() override;
    void Update() override;

private:
    int32_t instances = 0;
    std::deque<engine::WeakRef<engine::GameObject>> spawnedObjects;
    float lastSpawnTime = 0.0f;
};

// An axis-aligned box in the x-y plane of its object, for taps on 2D objects.
class BoxCollider2D : public engine::Component {
public:
    engine::Vector2 offset{};
    engine::Vector2 size{1, 1};
    bool OverlapPoint(engine::Vector2 worldPoint) const;
};

// Selected by a tap inside its collider; optionally deselected by a tap elsewhere.
class Selectable2D : public engine::Component {
public:
    engine::WeakRef<engine::Camera> _camera;
    engine::WeakRef<BoxCollider2D> _collider;
    bool _deselectOnTapElsewhere = true;
    std::vector<std::function<void()>> onSelected;
    std::vector<std::function<void()>> onDeselected;
    bool IsSelected = false;

    void Select();
    void Deselect();
    void OnFingerDown(const engine::Touch& finger);
    bool IsInitialized() const { return _isInitialized; }
    bool IsListening() const { return _isListeningForTouches; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopListening();
    bool _isInitialized = false;
    bool _isListeningForTouches = false;
    int _listenerId = 0;
};

// A flat grid in the x-z plane with rounded corners, built into the object's mesh filter.
class ProceduralGrid : public engine::Component {
public:
    int32_t xCells = 20;
    int32_t zCells = 20;
    float cellSize = 1.0f;
    engine::Vector2 pivotOffset{0.5f, 0.5f};
    float cornerRadius = 2.0f;

    // The validation hook: clamps the radius, then rebuilds. Runs when the component loads.
    void OnValidate();
    // A grid without cells (or cells without size) is an empty mesh.
    void GenerateGrid();
    const engine::MeshPtr& Mesh() const { return mesh; }

protected:
    void Awake() override { OnValidate(); }

private:
    engine::MeshPtr mesh;
};
