// The sample play field: three lanes in perspective with notes moving towards the camera.
// Set TOLVA_DOCS_DIR to write the frame shown in the documentation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Screenshot.h"
#include "engine/render/samples/LaneDemo.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace engine;
using namespace tolva_test;

namespace {

TEST(LaneDemo, LanesNarrowIntoTheDistanceAndNotesComeCloser) {
    Engine::Get().Reset();
    Screen::SetSize(270, 480);
    samples::LaneDemo demo = samples::BuildLaneDemo();
    ASSERT_NE(demo.camera, nullptr);
    EXPECT_EQ(Camera::main(), demo.camera);
    Engine::Get().StepFrames(30, 1.0f / 60);

    // The lane edges converge: far apart near the camera, closer higher up the screen.
    Vector3 nearL = demo.camera->WorldToScreenPoint({-1.65f, 0, 0}),
            nearR = demo.camera->WorldToScreenPoint({1.65f, 0, 0});
    Vector3 farL = demo.camera->WorldToScreenPoint({-1.65f, 0, 20}),
            farR = demo.camera->WorldToScreenPoint({1.65f, 0, 20});
    EXPECT_GT(nearR.x - nearL.x, 2.5f * (farR.x - farL.x));
    EXPECT_GT(farL.y, nearL.y);

    SDL_Surface* f = RenderPipeline::RenderOffscreen();
    ASSERT_NE(f, nullptr);
    // The perfect line is drawn bright across the middle lane.
    Vector3 lineAt = demo.camera->WorldToScreenPoint({0, 0, 0});
    Color32 line = ScreenPixel(f, static_cast<int>(lineAt.x), static_cast<int>(lineAt.y));
    EXPECT_GT(line.r, 200);
    EXPECT_GT(line.g, 180);
    // Notes slid towards the camera.
    auto sprites = World::Get().FindObjectsOfType<SpriteRenderer>();
    ASSERT_EQ(static_cast<int>(sprites.size()), demo.noteCount);
    EXPECT_NEAR(sprites[0]->transform()->position().z, 2.0f - 3.0f, 1e-3f);  // half a second at 6 units/s
    EXPECT_NEAR(sprites[1]->transform()->position().z, 5.5f - 3.0f, 1e-3f);
    Vector3 noteAt = demo.camera->WorldToScreenPoint(sprites[1]->transform()->position());
    Color32 note = ScreenPixel(f, static_cast<int>(noteAt.x), static_cast<int>(noteAt.y));
    EXPECT_TRUE(Near(note, {72, 176, 204, 255}, 40)) << int(note.r) << "," << int(note.g) << "," << int(note.b);

    if (const char* dir = std::getenv("TOLVA_DOCS_DIR"); dir && *dir) {
        EXPECT_TRUE(Screenshot::SaveFrame((std::filesystem::path(dir) / "engine-lanes.png").string()));
    }
    Engine::Get().Reset();
}

}  // namespace
