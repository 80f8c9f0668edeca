/*
 * Implements independent scene components that share no state with one another. The probe, spinner
 * and spawner do their work in per-frame hooks, while the selectable object reacts to finger-down
 * events and the grid builds its mesh on load or on request. The selectable object needs its
 * references and touch tracking in place before Awake, because only a successful Awake lets
 * OnEnable subscribe.
 */
#include "base/scene/SceneBehaviours.h"

#include <algorithm>
#include <cmath>

#include "base/core/MyDebug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"

// ---- reflection ----

void ReflectionProbe::RenderProbe() {
    ++renderCount_;
    lastRenderPosition_ = transform()->position();
}

void RealTimeReflect::Awake() {
    probe = GetComponent<ReflectionProbe>();
}

void RealTimeReflect::Update() {
    ReflectionProbe* p = probe.get();
    engine::Camera* camera = engine::Camera::main();
    if (!p || !camera) return;
    const engine::Vector3 c = camera->transform()->position();
    // The probe moves before it renders, since RenderProbe records the current position. A camera
    // at (3, 5, -2) puts it at (3, -5, -2).
    p->transform()->SetPosition({c.x, -c.y, c.z});
    p->RenderProbe();
}

// ---- spinner ----

float ConstantRotation::deltaTime() const {
    switch (updateType) {
        case UpdateType::DeltaTime:
            return engine::Time::deltaTime();
        case UpdateType::SmoothDeltaTime:
            return engine::Time::smoothDeltaTime();
        case UpdateType::UnscaledDeltaTime:
            return engine::Time::unscaledDeltaTime();
        case UpdateType::Constant:
            return CONSTANT_STEP;
    }
    MyDebug::LogError("ConstantRotation: unknown update type " + std::to_string(static_cast<int>(updateType)));
    // A zero step leaves the object still instead of turning it by an undefined amount.
    return 0.0f;
}

void ConstantRotation::LateUpdate() {
    // The angle is degrees per second times the step: 90 with the constant step gives 90 * 0.01666
    // = 1.4994 degrees a frame, whatever the frame rate.
    rotationPerUpdate = engine::Quaternion::AngleAxis(degreePerSecond * deltaTime(), rotationAxis);
    engine::Transform* t = transform();
    // The side of the product decides the axis: multiplying on the right turns about the object's
    // own axis, on the left about the world's.
    if (space == Space::Self)
        t->SetLocalRotation(t->localRotation() * rotationPerUpdate);
    else
        t->SetRotation(rotationPerUpdate * t->rotation());
}

// ---- spawner ----

void ObjectSpawner::Awake() {
    spawnedObjects.clear();
    lastSpawnTime = engine::Time::time();
}

void ObjectSpawner::Update() {
    const float now = engine::Time::time();
    if (now < lastSpawnTime + spawnCooldownSeconds) return;
    SpawnObject();
    // The cooldown restarts from the actual frame time, so a long frame yields one spawn and no
    // catching up. With 0.5 s, a spawn at 0.7 allows the next at 1.2.
    lastSpawnTime = now;
}

void ObjectSpawner::SpawnObject() {
    if (maxInstances <= 0) return;
    const engine::Vector3 position = transform()->position();
    const engine::Quaternion rotation = transform()->rotation();
    // The counter holds copies made and does not drop when one is destroyed, so after the limit is
    // reached only surviving copies are reused.
    if (instances < maxInstances) {
        engine::GameObject* copy = spawnTemplate.Instantiate();
        // A failed copy is not counted, so a later call tries again.
        if (!copy) return;
        copy->transform()->SetPosition(position);
        copy->transform()->SetRotation(rotation);
        spawnedObjects.push_back(copy);
        ++instances;
        return;
    }
    // Copies destroyed by someone else are dropped from the queue.
    while (!spawnedObjects.empty() && !spawnedObjects.front()) spawnedObjects.pop_front();
    if (spawnedObjects.empty()) return;
    // The reference is copied before the pop destroys the queue's element. Pushing it to the back
    // afterwards keeps the front the least recently placed copy.
    engine::WeakRef<engine::GameObject> oldest = spawnedObjects.front();
    spawnedObjects.pop_front();
    // A recycled copy is placed exactly as a new one.
    oldest->transform()->SetPosition(position);
    oldest->transform()->SetRotation(rotation);
    spawnedObjects.push_back(oldest);
}

// ---- 2D selection ----

bool BoxCollider2D::OverlapPoint(engine::Vector2 worldPoint) const {
    // Offset and size follow the object's scale but not its rotation, and the edges count as
    // inside. The absolute value keeps the half size positive under a mirrored scale: position x
    // 2, offset 1, size 1 and scale -2 give centre 0 and the range -1 to 1.
    const engine::Vector3 p = transform()->position();
    const engine::Vector3 s = transform()->lossyScale();
    const float cx = p.x + offset.x * s.x, cy = p.y + offset.y * s.y;
    const float hw = std::fabs(size.x * s.x) / 2.0f, hh = std::fabs(size.y * s.y) / 2.0f;
    return worldPoint.x >= cx - hw && worldPoint.x <= cx + hw && worldPoint.y >= cy - hh && worldPoint.y <= cy + hh;
}

void Selectable2D::Awake() {
    if (!_camera) {
        MyDebug::Error("Selectable2D: Camera is not assigned.");
        return;
    }
    if (!_collider) {
        MyDebug::Error("Selectable2D: 2D collider is not assigned.");
        return;
    }
    if (!engine::Input::touchTrackingEnabled()) {
        MyDebug::Error("Selectable2D: Enhanced touch support is not enabled; enable it in a start-up script.");
        return;
    }
    _isInitialized = true;
}

void Selectable2D::OnEnable() {
    if (!_isInitialized || _isListeningForTouches) return;
    _isListeningForTouches = true;
    // The listener holds a weak reference, so a call arriving after this object is gone does
    // nothing.
    engine::WeakRef<Selectable2D> self(this);
    _listenerId = engine::Input::AddFingerDownListener([self](const engine::Touch& finger) {
        if (Selectable2D* me = self.get()) me->OnFingerDown(finger);
    });
}

void Selectable2D::StopListening() {
    // Disabling and destroying both end up here; the flag makes the second call a no-op, so the
    // listener is removed once.
    if (!_isListeningForTouches) return;
    _isListeningForTouches = false;
    engine::Input::RemoveListener(_listenerId);
    _listenerId = 0;
}

void Selectable2D::OnDisable() {
    if (_isInitialized) StopListening();
}

void Selectable2D::OnDestroy() {
    StopListening();
}

void Selectable2D::Select() {
    IsSelected = true;
    for (auto& action : onSelected)
        if (action) action();
}

void Selectable2D::Deselect() {
    IsSelected = false;
    for (auto& action : onDeselected)
        if (action) action();
}

void Selectable2D::OnFingerDown(const engine::Touch& finger) {
    if (!_isListeningForTouches) return;
    engine::Camera* camera = _camera.get();
    BoxCollider2D* collider = _collider.get();
    if (!camera || !collider) return;
    const engine::Vector3 world = camera->ScreenToWorldPoint({finger.position.x, finger.position.y, 0});
    if (collider->OverlapPoint({world.x, world.y}))
        Select();
    else if (_deselectOnTapElsewhere && IsSelected)
        Deselect();
}

// ---- grid ----

void ProceduralGrid::OnValidate() {
    // The radius may reach half the shorter side: 20 by 10 cells of size 1 allow 5. The inner max
    // keeps the upper bound from falling below 0, which std::clamp requires.
    const float limit = std::min(cellSize * static_cast<float>(xCells), cellSize * static_cast<float>(zCells)) / 2.0f;
    cornerRadius = std::clamp(cornerRadius, 0.0f, std::max(limit, 0.0f));
    GenerateGrid();
}

void ProceduralGrid::GenerateGrid() {
    // The mesh is created and handed to the filter once; later rebuilds refill the same object.
    if (!mesh) {
        mesh = engine::Mesh::Create("Rounded Grid");
        if (auto* filter = GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(mesh);
    }
    mesh->Clear();
    // The negated comparison also rejects a NaN cell size.
    if (xCells <= 0 || zCells <= 0 || !(cellSize > 0)) {
        mesh->RecalculateBounds();
        return;
    }
    const float W = cellSize * static_cast<float>(xCells);
    const float D = cellSize * static_cast<float>(zCells);
    const float r = cornerRadius;
    const size_t count = static_cast<size_t>(xCells + 1) * static_cast<size_t>(zCells + 1);
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uv;
    vertices.reserve(count);
    uv.reserve(count);
    // The pivot is a fraction of the grid's size: 0.5 on a width of 20 shifts x by -10, which
    // centres the grid on the object.
    const engine::Vector3 shift{-W * pivotOffset.x, 0, -D * pivotOffset.y};
    for (int32_t z = 0; z <= zCells; ++z) {
        for (int32_t x = 0; x <= xCells; ++x) {
            const engine::Vector3 p{static_cast<float>(x) * cellSize, 0, static_cast<float>(z) * cellSize};
            engine::Vector3 v = p;
            const bool xBand = p.x < r || p.x > W - r;
            const bool zBand = p.z < r || p.z > D - r;
            if (xBand && zBand) {
                // In a corner square the vertex is moved along the line from the arc's centre onto
                // the arc. With r = 2, the corner (0, 0) has centre (2, 2) and lands near (0.586,
                // 0.586). The length test avoids dividing by almost zero.
                const engine::Vector3 c{std::clamp(p.x, r, W - r), 0, std::clamp(p.z, r, D - r)};
                const engine::Vector3 d = p - c;
                const float length = d.magnitude();
                v = length < 0.00001f ? c : c + d * (r / length);
            }
            vertices.push_back(v + shift);
            // Texture coordinates use the position before rounding and shifting, so they run from
            // 0 to 1 for every pivot.
            uv.push_back({p.x / W, p.z / D});
        }
    }
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(xCells) * static_cast<size_t>(zCells) * 6);
    for (int32_t z = 0; z < zCells; ++z) {
        for (int32_t x = 0; x < xCells; ++x) {
            const int b = z * (xCells + 1) + x;
            // Two triangles per cell with the same winding. A row holds xCells + 1 vertices, so
            // with 20 cells the first cell uses 0, 21, 1 and 1, 21, 22.
            triangles.insert(triangles.end(), {b, b + xCells + 1, b + 1, b + 1, b + xCells + 1, b + xCells + 2});
        }
    }
    // 16-bit indices cannot address larger grids; 255 by 255 cells already make 65536 vertices.
    // The format is chosen before the triangles are set.
    if (count > 65535) mesh->indexFormat = engine::IndexFormat::UInt32;
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetUVs(std::move(uv));
    mesh->RecalculateBounds();
}
