/*
 * Drives the developer tools in a running engine: a DevTool that shows and hides overlays on
 * request, a console overlay fed by the log, and a component that fits a box collider to the
 * renderers below it. Messages with true or false reach the enabled DevTool, and its accessors
 * return the live overlay or null. The fixture registers the dialog templates after resetting the
 * engine and unregisters them before the closing reset. Frames are stepped by hand, so work left
 * to a frame is visible after Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/devtools/DebugOverlays.h"
#include "base/devtools/DevComponents.h"
#include "base/devtools/DevTool.h"
#include "base/devtools/DevToolDialogTemplates.h"
#include "common/InGameMessageType.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using engine::Engine;
using engine::GameObject;
using engine::Messenger;

namespace {

class DevToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        DevToolDialogTemplates::Register();
    }
    void TearDown() override {
        DevToolDialogTemplates::Unregister();
        Engine::Get().Reset();
    }
    void Step(int frames = 1) { Engine::Get().StepFrames(frames, 1.0f / 60.0f); }
};

TEST_F(DevToolsTest, OverlayMessagesMakeOneCopyAndFalseRemovesIt) {
    auto* tool = GameObject::Create("DevTool")->AddComponent<DevTool>();
    struct Case {
        const char* message;
        // A pointer to the accessor lets one loop body check both overlays.
        GameObject* (DevTool::*live)() const;
    } cases[] = {{InGameMessageType::SHOW_FPS, &DevTool::DebugFPS},
                 {InGameMessageType::SHOW_DEBUG_CONSOLE, &DevTool::DebugConsole}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Messenger::Send(c.message, false);  // nothing to remove
        // The inner parentheses are required, since a call binds tighter than ->*.
        EXPECT_EQ((tool->*c.live)(), nullptr);
        Messenger::Send(c.message, true);
        GameObject* first = (tool->*c.live)();
        ASSERT_NE(first, nullptr);
        const engine::WeakRef<GameObject> copy(first);
        Messenger::Send(c.message, true);
        EXPECT_EQ((tool->*c.live)(), first);
        Messenger::Send(c.message, false);
        // The accessor must be null straight after the message, while the object itself is
        // expected gone once a frame has run; the weak reference tells the two apart.
        EXPECT_EQ((tool->*c.live)(), nullptr);
        Step();
        EXPECT_FALSE(copy.alive());
    }
    // Disabled, it no longer listens.
    tool->SetEnabled(false);
    Messenger::Send(InGameMessageType::SHOW_FPS, true);
    EXPECT_EQ(tool->DebugFPS(), nullptr);
}

TEST_F(DevToolsTest, ConsoleOverlayShowsTheLatestLogLines) {
    auto* tool = GameObject::Create("DevTool")->AddComponent<DevTool>();
    Messenger::Send(InGameMessageType::SHOW_DEBUG_CONSOLE, true);
    auto* console = tool->DebugConsole()->GetComponent<DebugConsoleOverlay>();
    ASSERT_NE(console, nullptr);
    // The loop has to write at least MAX_LINES lines, or the list never fills and the size check
    // fails. If that limit goes above 20, raise this count too.
    for (int i = 0; i < 20; ++i) engine::Log::Info("line " + std::to_string(i));
    Step();
    ASSERT_EQ(console->Lines().size(), DebugConsoleOverlay::MAX_LINES);
    EXPECT_EQ(console->Lines().back(), "line 19");
}

TEST_F(DevToolsTest, ColliderFitsTheRenderersAndKeepsTheObjectsOwnPosition) {
    GameObject* go = GameObject::Create("Model");
    // The object stays inactive until the child and its sprite exist, so that they are there to be
    // measured when it starts.
    go->SetActive(false);
    // Neither the position nor the scale is neutral, so a result in world units would show: the
    // sprite's right edge is at 1 + 3.5 * 2 = 8 in the world but at 3.5 locally.
    go->transform()->SetPosition({1, 0, 0});
    go->transform()->SetLocalScale({2, 2, 2});
    auto* box = go->AddComponent<BoxCollider>();
    go->AddComponent<BoundingBoxRenderer>();
    // A 1 x 1 sprite to the right of the object only.
    GameObject* child = GameObject::Create("Child", go->transform());
    child->transform()->SetLocalPosition({3, 0, 0});
    auto* sprite = child->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(engine::Sprite::Create(engine::Texture::Create(100, 100)));
    std::vector<std::string> lines;
    // The sink writes to lines by reference, so it has to be removed before lines goes out of
    // scope. The text is copied because the view need not outlive the call.
    const int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
    go->SetActive(true);
    Step();
    engine::Log::RemoveSink(sink);
    // From the object's own position (x 0 locally) to the sprite's right edge (3.5).
    EXPECT_NEAR(box->center.x, 1.75f, 1e-4f);
    EXPECT_NEAR(box->size.x, 3.5f, 1e-4f);
    EXPECT_NEAR(box->size.y, 1.0f, 1e-4f);
    // Measuring must leave the object's own scale as it was.
    EXPECT_EQ(go->transform()->localScale().x, 2.0f);
    ASSERT_FALSE(lines.empty());
    // Extents are half the size, so 3.5 by 1 is reported as 1.75 and 0.50.
    EXPECT_NE(
        lines.back().find("The local bounds of this model is Center: (1.75, 0.00, 0.00), Extents: (1.75, 0.50, 0.00)"),
        std::string::npos);
}

}  // namespace
