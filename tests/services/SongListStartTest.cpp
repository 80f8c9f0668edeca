// The whole app started against backends that do not give a song list: answers of 200 whose
// body holds no usable song, and sockets that reset, never answer or answer slowly. Each
// start reaches home on the songs in place, soon, and the list is asked for again later, with
// longer waits, until a real tolva-server gives it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/GameStaticFlag.h"
#include "content/providers/MyConfigManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "shell/PlayerMe.h"
#include "shell/scenes/MySceneManager.h"
#include "shell/scenes/ShellApp.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/services/AppTestKit.h"
#include "tests/services/BackendTestKit.h"
#include "tests/services/BadSocket.h"
#include "tests/shell/ShellSeamsKit.h"

namespace {

using Clock = std::chrono::steady_clock;

class SongListStartTest : public tolva::testing::AppFixture {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    // A returning player (past the tutorial), stored before the app starts.
    static void StoreReturningPlayer() {
        PlayerMe* me = PlayerMe::Instance();
        me->LoadModels();
        me->SetSequenceTutorialStep(SequenceTutorialStep::Step7_DONE);
        me->CommitNow();
        engine::Object::Destroy(me->gameObject());
        engine::Engine::Get().StepFrame(DT);
    }
    static bool AtHome() {
        return engine::SceneManager::ActiveSceneName() == MySceneManager::SCENE_HOME && !MySceneManager::OpenOverlay();
    }
    // Steps frames (the virtual clock) until `done`, for at most `wallSeconds` of real time;
    // frames with a request in flight give the network a moment. The real time it took, or a
    // negative number when `done` never came.
    static double StepUntil(const std::function<bool()>& done, double wallSeconds) {
        const auto start = Clock::now();
        while (!done()) {
            const double spent = std::chrono::duration<double>(Clock::now() - start).count();
            if (spent > wallSeconds) return -1.0;
            engine::Engine::Get().StepFrame(DT);
            if (engine::HttpClient::ActiveCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    // A fresh folder and app for the next case.
    void Fresh() {
        engine::Engine::Get().Reset();
        folder.reset();
        folder = std::make_unique<engine::ScopedWritableFolder>();
    }
    static size_t EmbeddedSongs() {
        MyConfigManager* config = MyConfigManager::Instance();
        return config && config->ConfigEmbedSongs ? config->ConfigEmbedSongs->Records().size() : 0;
    }
};

}  // namespace

TEST_F(SongListStartTest, AnswersOfTwoHundredWithNoUsableSongLeaveHomeWithItsSongs) {
    std::string randomBytes(4096, '\0');
    std::mt19937 random(33);
    for (char& c : randomBytes) c = static_cast<char>(random() & 0xff);
    struct Case {
        const char* name;
        std::string body;
    };
    const Case cases[] = {
        {"a login page",
         "<!DOCTYPE html>\n<html><head><title>Sign in</title></head>\n<body><form action=\"/login\">"
         "<input name=\"user\"><input type=\"password\"></form></body></html>\n"},
        {"random bytes", randomBytes},
        {"an empty body", ""},
        {"the table's head alone", "ID,DeluxeVersionID,SongName,Singer\nint,int,string,string\n"},
        {"rows without a name or media", "ID,a,b\nint,int,string\n7,0,,\n12,0,Name only,Nobody\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        engine::testing::LoopbackServer server;
        server.server().Get("/songlist", [&c](const httplib::Request&, httplib::Response& res) {
            res.status = 200;
            res.set_content(c.body, "text/csv");
        });
        tolva::testing::PointGameAndSongListAt(server.port());
        StoreReturningPlayer();
        shelltest::InstallShellSeams();
        ShellApp::StartAtSplash();
        ASSERT_GE(StepUntil(AtHome, 30.0), 0.0) << "home";
        MyConfigManager* config = MyConfigManager::Instance();
        ASSERT_TRUE(config);
        EXPECT_FALSE(config->ConfigLiveSongs()) << "the answer became the live list";
        EXPECT_GT(EmbeddedSongs(), 0u);
        EXPECT_EQ(config->AvailableSongList().Records().size(), EmbeddedSongs());
        EXPECT_FALSE(config->AvailableSongListWithoutTutorial().empty()) << "home shows songs";
        EXPECT_TRUE(GameStaticFlag::IsOfflineMode);
        EXPECT_EQ(config->BackgroundFailures(), 1) << "asked for again later";
    }
}

TEST_F(SongListStartTest, ADeadBackendLetsTheStartReachHomeOfflineSoon) {
    const struct {
        const char* name;
        tolva::testing::BadSocket::Mode mode;
    } cases[] = {
        {"resets", tolva::testing::BadSocket::Mode::Reset},
        {"never answers", tolva::testing::BadSocket::Mode::Silent},
        {"answers slowly", tolva::testing::BadSocket::Mode::Slow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        tolva::testing::BadSocket socket(c.mode);
        tolva::testing::PointGameAndSongListAt(socket.port());
        StoreReturningPlayer();
        shelltest::InstallShellSeams();
        ShellApp::StartAtSplash();
        // The start waits on the song list for MyConfigManager::StartTimeoutSeconds (3 s) at
        // most; the splash and the loading scene run on the virtual clock. The wait for home is
        // bounded wide for a loaded machine, and well below the minute a start used to take
        // (bench/services/DeadBackendStartBench.cpp measures the time).
        ASSERT_GE(StepUntil(AtHome, 25.0), 0.0) << "home within 25 s of real time";
        EXPECT_TRUE(GameStaticFlag::IsOfflineMode);
        EXPECT_GT(EmbeddedSongs(), 0u);
        EXPECT_EQ(MyConfigManager::Instance()->AvailableSongList().Records().size(), EmbeddedSongs());
    }
}

TEST_F(SongListStartTest, TheListIsAskedForAgainWithLongerWaitsUntilARealServerGivesIt) {
    const struct {
        int failures;
        float seconds;
    } delays[] = {{1, 5.0f}, {2, 10.0f}, {3, 20.0f}, {6, 160.0f}, {7, 300.0f}, {40, 300.0f}};
    for (const auto& d : delays)
        EXPECT_FLOAT_EQ(MyConfigManager::BackgroundRetryDelay(d.failures), d.seconds) << d.failures;

    auto socket = std::make_unique<tolva::testing::BadSocket>(tolva::testing::BadSocket::Mode::Reset);
    tolva::testing::PointGameAndSongListAt(socket->port());
    StoreReturningPlayer();
    shelltest::InstallShellSeams();
    ShellApp::StartAtSplash();
    ASSERT_GE(StepUntil(AtHome, 30.0), 0.0);
    MyConfigManager* config = MyConfigManager::Instance();
    ASSERT_TRUE(config);
    ASSERT_EQ(config->BackgroundFailures(), 1);
    // 5 s later the list is asked for again, and fails again: the next wait is 10 s.
    ASSERT_GE(StepUntil([&] { return config->BackgroundFailures() == 2; }, 30.0), 0.0);
    EXPECT_FALSE(config->ConfigLiveSongs());

    // The backend comes back: the next attempt gets the live list, and the game is online.
    tolva::testing::BackendServer backend(
        "song-list-later", [](tolva::server::TolvaServer::Options& o) { o.contentDir = TOLVA_GENERATED_RESOURCES; });
    tolva::testing::PointGameAndSongListAt(backend.port());
    socket.reset();
    ASSERT_GE(StepUntil([&] { return config->ConfigLiveSongs() != nullptr; }, 60.0), 0.0);
    EXPECT_EQ(config->BackgroundFailures(), 0);
    EXPECT_FALSE(GameStaticFlag::IsOfflineMode);
    EXPECT_FALSE(config->ConfigLiveSongs()->Records().empty());
    EXPECT_TRUE(AtHome());
}
