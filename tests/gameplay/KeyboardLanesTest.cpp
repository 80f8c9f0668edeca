// The keyboard in the play scene: its fingers go down on the lanes as drawn, and the arrows
// go to the lane whose note is nearest the perfect line.
#include <gtest/gtest.h>

#include <functional>

#include "common/PoolName.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/KeyboardTouches.h"
#include "engine/render/Camera.h"
#include "gameplay/input/KeyboardLanes.h"
#include "tests/gameplay/GameplayTestKit.h"

namespace {

using playtest::GameplayFixture;

// Holds the keyboard's lane points against a projection of the lanes through the scene camera,
// made anew for each check. Key presses are followed through one frame to the tap the fixture
// records, while the nearest lane is asked for directly after notes are added to the shared active
// list. The last test keeps changing one scene, so its cases pile up and their order matters.
class KeyboardLanesTest : public GameplayFixture {};

TEST_F(KeyboardLanesTest, LaneKeysTapTheirLaneAtThePerfectLine) {
    for (int lane = 0; lane < 3; ++lane) {
        const engine::Vector2 expected = Screen(LaneX(lane), 0.0f);
        EXPECT_NEAR(engine::KeyboardTouches::LanePosition(lane).x, expected.x, 0.5f) << lane;
        EXPECT_NEAR(engine::KeyboardTouches::LanePosition(lane).y, expected.y, 0.5f) << lane;
    }
    // A note on the right lane at the line is tapped by its key.
    Place(PoolName::StandardNote, NoteType::Tap, 2, 0.0f, 1.0f, 7);
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    // Press and release carry the same time and both come before the single frame below, so that
    // one frame must turn them into exactly one tap, on note 7.
    engine::KeyboardTouches::KeyDown(engine::KeyAction::Lane2, false, now);
    engine::KeyboardTouches::KeyUp(engine::KeyAction::Lane2, now);
    engine::Engine::Get().StepFrame(playtest::DT);
    EXPECT_EQ(rec.taps, std::vector<int32_t>{7});
}

TEST_F(KeyboardLanesTest, NearestNoteNamesTheSwipedLane) {
    auto* keyboard = engine::World::Get().FindObjectOfType<KeyboardLanes>();
    ASSERT_NE(keyboard, nullptr);
    // With no active note there is no nearest lane, and the answer is -1 rather than a default
    // lane.
    EXPECT_EQ(keyboard->NearestLane(), -1);
    auto& active = *scene.noteViews->SharedActiveNotes();
    // The distances to the line are 2.0, 0.3 and 0.5 for lanes 0, 2 and 1, so lane 2 wins although
    // its depth is negative and its note is neither first nor last in the list.
    active.push_back(Place(PoolName::StandardNote, NoteType::Tap, 0, 2.0f, 1.0f, 1));
    active.push_back(Place(PoolName::SwipeTop, NoteType::Top, 2, -0.3f, 1.0f, 2));
    active.push_back(Place(PoolName::StandardNote, NoteType::Tap, 1, 0.5f, 1.0f, 3));
    EXPECT_EQ(keyboard->NearestLane(), 2);
}

// The lane points are projected again only when something they come from changed; each
// change below must still move the keyboard's fingers to where the lanes are drawn.
TEST_F(KeyboardLanesTest, LanePositionsFollowEveryChangeOfScreenCameraOrPoint) {
    auto* keyboard = engine::World::Get().FindObjectOfType<KeyboardLanes>();
    ASSERT_NE(keyboard, nullptr);
    engine::Camera* camera = scene.camera;
    const int width = engine::Screen::width(), height = engine::Screen::height();
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"nothing", [] {}},
        {"screen size", [] { engine::Screen::SetSize(engine::Screen::width() / 2, engine::Screen::height()); }},
        {"camera moved",
         [camera] {
             camera->transform()->Translate({0.4f, 0.1f, -0.2f});
         }},
        {"field of view", [camera] { camera->fieldOfView += 7.0f; }},
        {"viewport",
         [camera] {
             camera->rect = {0.1f, 0.0f, 0.8f, 1.0f};
         }},
        {"orthographic", [camera] { camera->orthographic = true; }},
        {"orthographic size", [camera] { camera->orthographicSize *= 1.5f; }},
        {"minimum aspect",
         [camera] {
             // The two cases before this one left the camera orthographic, so perspective is
             // restored along with the new minimum aspect.
             camera->orthographic = false;
             camera->minAspect = 2.0f;
         }},
        {"lane point moved",
         [keyboard] {
             keyboard->_perfectPoints[1]->Translate({0.3f, 0.0f, 0.5f});
         }},
        {"lane parent moved",
         [keyboard] {
             if (engine::Transform* parent = keyboard->_perfectPoints[0]->parent())
                 parent->Translate({0.0f, 0.0f, 0.25f});
         }},
    };
    for (const auto& c : cases) {
        c.change();
        // The keyboard gets one frame to notice the change; the expected points are then projected
        // from the current camera and transforms, which keeps them right as the changes add up.
        engine::Engine::Get().StepFrame(playtest::DT);
        for (int lane = 0; lane < 3; ++lane) {
            const engine::Vector3 drawn =
                camera->WorldToScreenPoint(keyboard->_perfectPoints[static_cast<size_t>(lane)]->position());
            EXPECT_NEAR(engine::KeyboardTouches::LanePosition(lane).x, drawn.x, 0.01f) << c.what << " lane " << lane;
            EXPECT_NEAR(engine::KeyboardTouches::LanePosition(lane).y, drawn.y, 0.01f) << c.what << " lane " << lane;
        }
    }
    // The size is set through a static call, not on the fixture's scene, so the values read at the
    // start are put back.
    engine::Screen::SetSize(width, height);
}

}  // namespace
