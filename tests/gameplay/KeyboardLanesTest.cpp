// The keyboard in the play scene: its fingers go down on the lanes as drawn, and the arrows
// go to the lane whose note is nearest the perfect line.
#include <gtest/gtest.h>

#include "common/PoolName.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/KeyboardTouches.h"
#include "engine/render/Camera.h"
#include "gameplay/input/KeyboardLanes.h"
#include "tests/gameplay/GameplayTestKit.h"

namespace {

using playtest::GameplayFixture;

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
    engine::KeyboardTouches::KeyDown(engine::KeyAction::Lane2, false, now);
    engine::KeyboardTouches::KeyUp(engine::KeyAction::Lane2, now);
    engine::Engine::Get().StepFrame(playtest::DT);
    EXPECT_EQ(rec.taps, std::vector<int32_t>{7});
}

TEST_F(KeyboardLanesTest, NearestNoteNamesTheSwipedLane) {
    auto* keyboard = engine::World::Get().FindObjectOfType<KeyboardLanes>();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->NearestLane(), -1);
    auto& active = *scene.noteViews->SharedActiveNotes();
    active.push_back(Place(PoolName::StandardNote, NoteType::Tap, 0, 2.0f, 1.0f, 1));
    active.push_back(Place(PoolName::SwipeTop, NoteType::Top, 2, -0.3f, 1.0f, 2));
    active.push_back(Place(PoolName::StandardNote, NoteType::Tap, 1, 0.5f, 1.0f, 3));
    EXPECT_EQ(keyboard->NearestLane(), 2);
}

}  // namespace
