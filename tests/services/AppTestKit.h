#pragma once
// A fixture for tests that run the whole app headless on the virtual clock: a writable folder
// of its own, the test and generated resources, the test content settings, online, and a
// start at the splash that loads on to home.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/GameStaticFlag.h"
#include "content/ContentSettings.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/Storage.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/play/PlayingSong.h"
#include "shell/scenes/SceneLoading.h"

namespace tolva::testing {

class AppFixture : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    void SetUp() override {
        engine::Engine::Get().Reset();
        engine::Engine::Get().SetClockMode(engine::ClockMode::Virtual);
        folder = std::make_unique<engine::ScopedWritableFolder>();
        engine::Resources::SetFolders({TOLVA_TEST_RESOURCES, TOLVA_GENERATED_RESOURCES});
        ContentSettings::Load(std::string(TOLVA_TEST_RESOURCES) + "/" + ContentSettings::RESOURCE_PATH);
    }
    void TearDown() override {
        engine::Engine::Get().Reset();
        folder.reset();
    }

    std::unique_ptr<engine::ScopedWritableFolder> folder;
};

}  // namespace tolva::testing
