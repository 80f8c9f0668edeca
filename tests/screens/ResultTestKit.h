#pragma once
// A scene with the dialog front end and the result dialogs' templates, the player's records
// loaded from a fresh writable folder, on the virtual clock: what the result, reveal, rating
// and feedback tests stand on.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "base/dialogs/FoundationDialogTemplates.h"
#include "content/CfgSong.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Worker.h"
#include "engine/render/Screenshot.h"
#include "gameplay/play/rules/EndGameFormula.h"
#include "screens/result/DialogResult.h"
#include "screens/result/ResultDialogTemplates.h"
#include "screens/result/ResultDialogs.h"
#include "shell/OutsideServiceHooks.h"
#include "shell/PlayerMe.h"
#include "tests/base/DialogTestScene.h"
#include "tests/engine/TempFolder.h"
#include "tests/shell/ShellTestKit.h"

namespace resulttest {

inline std::shared_ptr<CfgSong> Song(int id, Difficulty difficulty = Difficulty::Normal, bool tutorial = false) {
    auto song = std::make_shared<CfgSong>();
    song->ID = id;
    song->SongName = "Neon Heart " + std::to_string(id);
    song->Singer = "Aurora Lane";
    song->Difficulty = difficulty;
    song->IsTutorial = tutorial;
    return song;
}

inline DialogResult::Data ResultOf(const std::shared_ptr<CfgSong>& song, int32_t score, int32_t stage = 5,
                                   bool isBest = false) {
    DialogResult::Data data;
    data.cfgSong = song;
    data.stat.songId = song->ID;
    data.stat.score = score;
    data.stat.stage = stage;
    data.stat.prize = EndGameFormula::CalculatePrize(song->Difficulty, score);
    data.stat.perfectPlus = 1234;
    data.stat.perfect = 56;
    data.stat.great = 7;
    data.isBestScore = isBest;
    data.nextSong = Song(song->ID + 1);
    data.recommendSongs = {Song(201), Song(202), Song(203)};
    return data;
}

class ResultFixture : public shelltest::RecordsFixture {
protected:
    void SetUp() override {
        shelltest::RecordsFixture::SetUp();
        engine::Screen::SetSize(540, 960);
        FoundationDialogTemplates::Register();
        ResultDialogs::Register();
        scene = std::make_unique<DialogTestScene>(std::vector<ControllerSetup>{
            {UIDialogName::DialogMessage, true},
            {UIDialogName::DialogResult},
            {UIDialogName::DialogResult1},
            {UIDialogName::DialogRating},
            {UIDialogName::DialogFeedback},
        });
        me = PlayerMe::Instance();
        me->LoadModels();
        OutsideServiceHooks::Installed().requestStoreReview = [this](std::function<void()>) { ++reviews; };
    }
    void TearDown() override {
        scene.reset();
        shelltest::RecordsFixture::TearDown();
    }

    static void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            engine::WorkerPool::Shared().WaitIdle();
            engine::Engine::Get().StepFrames(1, dt);
        }
    }
    // Steps until the condition holds, at most `seconds` of game time (a frame's step is
    // capped by the engine, so long frames advance the clock by less than asked); false when
    // it never did.
    template <typename F>
    static bool StepUntil(F&& done, float seconds = 30.0f, float dt = 1.0f / 60.0f) {
        const double until = engine::Time::timeAsDouble() + seconds;
        while (engine::Time::timeAsDouble() < until) {
            if (done()) return true;
            Step(1, dt);
        }
        return done();
    }
    // Opens the result and steps until its reveal has closed.
    void ShowAndReveal(const DialogResult::Data& data) {
        UIManager::ShowDialog(UIDialogName::DialogResult, data);
        ASSERT_NE(ResultDialogs::Result(), nullptr);
        ASSERT_TRUE(StepUntil([] { return ResultDialogs::IsRevealDone(); }));
        Step();
    }
    static void Frame(const char* name) {
        const testkit::FramePicture picture(name);
        const std::string path = picture.string();
        ASSERT_TRUE(engine::Screenshot::SaveFrame(path, 540, 960));
        EXPECT_TRUE(std::filesystem::exists(path));
    }

    std::unique_ptr<DialogTestScene> scene;
    PlayerMe* me = nullptr;
    int reviews = 0;
};

}  // namespace resulttest
