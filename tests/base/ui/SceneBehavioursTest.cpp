/*
 * Runs the grid, spawner, rotation, selection and reflection behaviours on a virtual clock and
 * checks what they leave on their objects. Tests build an object inactive, assign its fields, then
 * activate it, so the behaviour under test starts with its final values. Time moves only through
 * the engine's step calls, which makes counts and poses repeatable. The engine is a shared
 * instance, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/scene/SceneBehaviours.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"

using engine::Engine;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

class SceneBehavioursTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Get().Reset(); }
    // Runs after every test here, including those that never registered "Spawned".
    void TearDown() override {
        engine::Templates::Unregister("Spawned");
        Engine::Get().Reset();
    }
    // The object is switched off before it gets any component, so start-up work waits for the
    // caller's SetActive(true).
    GameObject* Inactive(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
};

TEST_F(SceneBehavioursTest, GridCountsAndCorners) {
    // Expected sizes are (x + 1) * (z + 1) vertices and 6 indices per cell: 3 x 1 gives 4 * 2 = 8
    // and 3 * 6 = 18. A zero on either axis gives an empty mesh.
    struct Case {
        int x, z;
        float radius;
        size_t vertices, indices;
    } cases[] = {{2, 2, 1, 9, 24}, {3, 1, 0, 8, 18}, {20, 20, 2, 441, 2400}, {0, 5, 1, 0, 0}, {4, 0, 1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "x" + std::to_string(c.z));
        GameObject* go = Inactive("Grid");
        auto* filter = go->AddComponent<engine::MeshFilter>();
        auto* grid = go->AddComponent<ProceduralGrid>();
        grid->xCells = c.x;
        grid->zCells = c.z;
        grid->cornerRadius = c.radius;
        go->SetActive(true);
        // Holds for the zero-cell cases too: the mesh exists but has no vertices. The lines below
        // dereference it.
        ASSERT_NE(grid->Mesh(), nullptr);
        EXPECT_EQ(filter->sharedMesh(), grid->Mesh());
        EXPECT_EQ(grid->Mesh()->name, "Rounded Grid");
        EXPECT_EQ(grid->Mesh()->vertices().size(), c.vertices);
        EXPECT_EQ(grid->Mesh()->triangles().size(), c.indices);
    }

    // 2 x 2 cells of 1 with radius 1: only the four corners move onto their arcs.
    GameObject* go = Inactive("Grid");
    go->AddComponent<engine::MeshFilter>();
    auto* grid = go->AddComponent<ProceduralGrid>();
    grid->xCells = grid->zCells = 2;
    grid->cornerRadius = 1;
    // With no pivot offset the grid starts at the origin, so vertex i rests at (i % 3, i / 3)
    // before rounding.
    grid->pivotOffset = {0, 0};
    go->SetActive(true);
    const auto& v = grid->Mesh()->vertices();
    // The arc's centre is one radius in from both sides, at (1, 1) for the first corner. Its point
    // on the diagonal is sqrt(0.5) back from there on each axis, which leaves 1 - 0.707 = 0.293.
    const float inset = 1.0f - std::sqrt(0.5f);  // about 0.293
    for (int corner : {0, 2, 6, 8}) {
        // The expected side follows the vertex's own coordinate: below 1 it must be at 0.293,
        // otherwise at 2 - 0.293 = 1.707.
        const float ex = v[corner].x < 1 ? inset : 2 - inset;
        const float ez = v[corner].z < 1 ? inset : 2 - inset;
        EXPECT_NEAR(v[corner].x, ex, 1e-5f) << corner;
        EXPECT_NEAR(v[corner].z, ez, 1e-5f) << corner;
    }
    // The edge midpoints and the centre (index 4) stay put, since arcs of radius 1 end exactly at
    // the midpoints. Index 5 gives 5 % 3 = 2 and 5 / 3 = 1, so (2, 1).
    for (int edge : {1, 3, 4, 5, 7}) {
        EXPECT_NEAR(v[edge].x, static_cast<float>(edge % 3), 1e-6f) << edge;
        EXPECT_NEAR(v[edge].z, static_cast<float>(edge / 3), 1e-6f) << edge;
    }
    const auto& t = grid->Mesh()->triangles();
    // The first cell is split into 0, 3, 1 and 1, 3, 4, where 3 and 4 are the next row along z.
    // The order matters for facing: (v3 - v0) x (v1 - v0) points to +y.
    EXPECT_EQ((std::vector<int>(t.begin(), t.begin() + 6)), (std::vector<int>{0, 3, 1, 1, 3, 4}));
    // A radius larger than half the grid is clamped.
    grid->cornerRadius = 50;
    // The clamp writes back to the field: half of a 2 x 2 grid is 1, so 50 becomes 1.
    grid->OnValidate();
    EXPECT_FLOAT_EQ(grid->cornerRadius, 1.0f);
}

TEST_F(SceneBehavioursTest, SpawnerRecyclesTheOldestCopyPlacedAsANewOne) {
    engine::Templates::Register("Spawned",
                                [](engine::Transform* parent) { return GameObject::Create("Copy", parent); });
    GameObject* go = Inactive("Spawner");
    // A pose away from the default, so a copy left at the origin or unrotated would be noticed.
    go->transform()->SetPosition({1, 2, 3});
    go->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    auto* spawner = go->AddComponent<ObjectSpawner>();
    spawner->spawnTemplate = {"Spawned"};
    spawner->maxInstances = 2;
    go->SetActive(true);
    // The spawn interval is left at its default. The checks expect no copy by 0.45 s, two by 1.05
    // s and a further spawn by 1.55 s.
    Engine::Get().StepSeconds(0.45f, FRAME);
    EXPECT_EQ(spawner->Instances(), 0);
    Engine::Get().StepSeconds(0.6f, FRAME);
    ASSERT_EQ(spawner->Instances(), 2);
    // The front of the list is the oldest copy. Its pointer is kept to recognise the same object
    // after recycling.
    GameObject* first = spawner->SpawnedObjects().front().get();
    // Moved and turned away from the spawner, so the pose checks below pass only if recycling
    // places it again.
    first->transform()->SetPosition({9, 9, 9});
    first->transform()->SetRotation(engine::Quaternion::identity());
    Engine::Get().StepSeconds(0.5f, FRAME);
    EXPECT_EQ(spawner->Instances(), 2);
    // At the limit the oldest copy is reused and goes to the back of the list, so the count stays
    // at 2.
    EXPECT_EQ(spawner->SpawnedObjects().back().get(), first);
    EXPECT_NEAR(Vector3::Distance(first->transform()->position(), {1, 2, 3}), 0.0f, 1e-5f);
    EXPECT_NEAR(engine::Quaternion::Angle(first->transform()->rotation(), engine::Quaternion::Euler(0, 90, 0)), 0.0f,
                0.01f);

    GameObject* none = Inactive("Spawner0");
    auto* empty = none->AddComponent<ObjectSpawner>();
    empty->spawnTemplate = {"Spawned"};
    // A limit of zero must neither spawn nor try to recycle from an empty list, even after 1.1 s.
    empty->maxInstances = 0;
    none->SetActive(true);
    Engine::Get().StepSeconds(1.1f, FRAME);
    EXPECT_EQ(empty->Instances(), 0);
}

TEST_F(SceneBehavioursTest, ConstantRotationTurnsAFixedStepPerFrame) {
    GameObject* go = Inactive("Spinner");
    auto* spin = go->AddComponent<ConstantRotation>();
    spin->updateType = ConstantRotation::UpdateType::Constant;
    go->SetActive(true);
    // One long frame separates the two modes: a fixed step turns 90 * 0.01666 = 1.4994 degrees,
    // while scaling by the 0.5 s frame would give 45.
    Engine::Get().StepFrame(0.5f);
    EXPECT_NEAR(go->transform()->eulerAngles().y, 90.0f * 0.01666f, 1e-3f);
}

TEST_F(SceneBehavioursTest, Selectable2DSelectsOnTapsInsideItsBox) {
    GameObject* camObject = Inactive("Camera");
    auto* camera = camObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camObject->transform()->SetPosition({0, 0, -10});
    camObject->SetActive(true);
    // The test object itself is the key for the touch request; the same pointer releases it below.
    engine::Input::EnableTouch(this);
    GameObject* go = Inactive("Item");
    auto* box = go->AddComponent<BoxCollider2D>();
    auto* selectable = go->AddComponent<Selectable2D>();
    selectable->_camera = camera;
    selectable->_collider = box;
    int selected = 0, deselected = 0;
    // The callbacks hold references to the local counters, so they must not fire after this test
    // returns.
    selectable->onSelected = {[&] { ++selected; }};
    selectable->onDeselected = {[&] { ++deselected; }};
    go->SetActive(true);
    ASSERT_TRUE(selectable->IsInitialized());

    const engine::Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
    // Calls the handler directly, without the input poll, so each tap takes effect at once and no
    // frame is needed.
    auto tap = [&](engine::Vector2 at) {
        engine::Touch touch;
        touch.position = at;
        selectable->OnFingerDown(touch);
    };
    tap({5, 5});  // outside, unselected: nothing
    EXPECT_EQ(selected + deselected, 0);
    tap({centre.x, centre.y});
    // A tap on an item that is already selected reports the selection again, hence 2.
    tap({centre.x, centre.y});
    EXPECT_EQ(selected, 2);
    tap({5, 5});
    EXPECT_EQ(deselected, 1);
    EXPECT_FALSE(selectable->IsSelected);
    // A finger through the input poll reaches it too.
    engine::ScriptedInput::Tap(engine::Time::timeAsDouble(), {centre.x, centre.y});
    // The scripted tap is stamped with the current time, so it falls due in these frames. It must
    // count once, not once per frame.
    Engine::Get().StepFrames(3, FRAME);
    EXPECT_EQ(selected, 3);
    EXPECT_TRUE(selectable->IsSelected);
    go->SetActive(false);
    EXPECT_FALSE(selectable->IsListening());
    engine::Input::DisableTouch(this);

    // Without a camera it stays uninitialised.
    GameObject* bare = Inactive("Bare");
    auto* lonely = bare->AddComponent<Selectable2D>();
    bare->SetActive(true);
    EXPECT_FALSE(lonely->IsInitialized());
}

TEST_F(SceneBehavioursTest, ReflectionFollowsTheMirroredMainCamera) {
    GameObject* camObject = GameObject::Create("Camera");
    // The reflection is given no camera, so this tag is what marks the one to follow.
    camObject->tag = "MainCamera";
    camObject->AddComponent<engine::Camera>();
    camObject->transform()->SetPosition({1, 4, -10});
    GameObject* go = Inactive("Probe");
    auto* probe = go->AddComponent<ReflectionProbe>();
    go->AddComponent<RealTimeReflect>();
    go->SetActive(true);
    Engine::Get().StepFrames(2, FRAME);
    // The camera's height changes sign, 4 to -4, while x and z are kept: a mirror in the plane y =
    // 0.
    EXPECT_EQ(go->transform()->position(), (Vector3{1, -4, -10}));
    // One probe render for each of the two frames.
    EXPECT_EQ(probe->renderCount(), 2);
}

}  // namespace
