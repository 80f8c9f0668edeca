#pragma once
// A fixture for tests that load the game's own play scene for a song and drive it on the
// virtual clock: stepping frames, waiting for a condition, making a song and its chart,
// loading the scene and starting the play.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/InGameMessageType.h"
#include "content/CfgSong.h"
#include "content/ConfigNotes.h"
#include "content/DataHelper.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Messenger.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/scene/GameplaySceneBuilder.h"
#include "gameplay/scene/NBLiteManager.h"

namespace playscene {

class PlaySceneFixture : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    static void Step(int frames = 1) { engine::Engine::Get().StepFrames(frames, DT); }
    static void StepSeconds(float seconds) { engine::Engine::Get().StepSeconds(seconds, DT); }
    // Steps until `done` holds, for at most `seconds`.
    template <typename F>
    static bool StepUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / DT); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // A song of `difficulty` at `bpm` whose five stages all play at speed 100.
    static std::shared_ptr<CfgSong> Song(int id, int bpm, Difficulty difficulty) {
        auto cfg = std::make_shared<CfgSong>();
        cfg->ID = id;
        cfg->Bpm = bpm;
        cfg->Difficulty = difficulty;
        cfg->Speed1 = cfg->Speed2 = cfg->Speed3 = cfg->Speed4 = cfg->Speed5 = 100;
        return cfg;
    }
    // A chart of CSV note rows (under the chart's two header lines), at speed 4 in every stage.
    static std::shared_ptr<ConfigNotes> Chart(const std::string& rows) {
        const std::string csv = "ID,SFX,Time,D1,D2,D3,L1,L2,L3,Switch\nheader\n" + rows;
        const auto bytes = DataHelper::ConvertCsvToBin(std::vector<uint8_t>(csv.begin(), csv.end()));
        return std::make_shared<ConfigNotes>(bytes, 4.0f, std::vector<float>{1, 1, 1, 1, 1}, 0.0f);
    }

    // Makes the song, its clip and chart the playing song, started from `location`, and loads
    // the play scene; `controller` is the scene's controller, null when it did not load.
    void LoadPlayScene(std::shared_ptr<CfgSong> song, std::shared_ptr<engine::AudioClip> clip,
                       std::shared_ptr<ConfigNotes> notes, const std::string& location = "test") {
        GlobalSharedData::SetPlayingSong(std::move(song), location, Genre::None, Difficulty::None);
        GlobalSharedData::PlayingSong->Clip = std::move(clip);
        GlobalSharedData::PlayingSong->CsvNotes = std::move(notes);
        RegisterGameplayScene();
        controller = nullptr;
        ASSERT_TRUE(engine::SceneManager::LoadScene(GameplaySceneBuilder::SCENE_NAME));
        controller = engine::World::Get().FindObjectOfType<NBLiteManager>();
        ASSERT_NE(controller, nullptr);
    }

    // Sends the start message; the run loop runs two frames later.
    void StartGame() {
        engine::Messenger::Send(InGameMessageType::START_NEW_GAME);
        Step(2);
        ASSERT_EQ(controller->Status(), NBLiteStatus::Running);
    }

    NBLiteManager* controller = nullptr;
};

}  // namespace playscene
