#pragma once
// What the screens' tests share: a fresh engine on the virtual clock with a 720 x 1280 screen,
// a canvas with the event system, catalogue records made in place, frames stepped with the
// search worker drained, and the docs frames (written to TOLVA_DOCS_DIR when it is set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "base/core/TextCase.h"
#include "content/CfgSong.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Worker.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "screens/songlist/SongListReviewMp3.h"
#include "screens/songlist/SongListView.h"
#include "tests/engine/TempFolder.h"

namespace screenstest {

inline std::shared_ptr<CfgSong> Song(int id, const std::string& title, const std::string& singer, int priority = 0,
                                     bool extra = false, bool deluxe = false) {
    auto s = std::make_shared<CfgSong>();
    s->ID = id;
    s->SongName = title;
    s->Singer = singer;
    s->SongNameLowerCase = TextCase::ToLower(title);
    s->SingerLowerCase = TextCase::ToLower(singer);
    s->Priority = priority;
    s->Index = id;
    s->IsExtra = extra;
    s->IsDeluxe = deluxe;
    return s;
}

class ScreensFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        engine::Engine::Get().SetClockMode(engine::ClockMode::Virtual);
        engine::Screen::SetSize(720, 1280);
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        go->AddComponent<engine::Canvas>();
        root = engine::AsRectTransform(go->transform());
        engine::EventSystem::EnsureExists();
    }
    void TearDown() override { engine::Engine::Get().Reset(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::WorkerPool::Shared().WaitIdle();
            engine::Engine::Get().StepFrames(1, 1.0f / 60.0f);
        }
    }
    static engine::Vector2 Center(engine::Component* c) {
        return engine::AsRectTransform(c->transform())->WorldRect().center();
    }
    // Writes the frame drawn now; kept only when TOLVA_DOCS_DIR names a folder.
    static void Frame(const char* name) {
        const testkit::FramePicture picture(name);
        const std::string path = picture.string();
        ASSERT_TRUE(engine::Screenshot::SaveFrame(path));
        EXPECT_TRUE(std::filesystem::exists(path));
    }

    engine::RectTransform* root = nullptr;
};

}  // namespace screenstest
