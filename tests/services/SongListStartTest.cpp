// The whole app started against backends that do not give a song list: answers of 200 whose
// body holds no usable song, and sockets that reset, never answer or answer slowly. Each
// start reaches home on the songs in place, soon, and the list is asked for again later, with
// longer waits, until a real tolva-server gives it.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/settings/BuildSettingsAsset.h"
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

namespace {

using Clock = std::chrono::steady_clock;

// Points the game's backend and live song list at a loopback port.
void PointGameAt(int port) {
    BuildSettingsAsset asset;
    asset.environment = Environment::Local;
    asset.apiSettings[0].serverAddress = "127.0.0.1";
    asset.apiSettings[0].serverPort = std::to_string(port);
    asset.apiSettings[0].tokenSecret = tolva::testing::kBackendSecret;
    asset.liveConfig[0].songListUrl = "http://127.0.0.1:" + std::to_string(port) + "/songlist";
    asset.useEmbedSongList = false;
    BuildSettingsAsset::Set(asset);
}

// A TCP listener on loopback that answers every connection in one bad way, on a thread of its
// own, until it is destroyed.
class BadSocket {
public:
    enum class Mode { Reset, Silent, Slow };
    explicit BadSocket(Mode mode) : mode_(mode) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 64);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~BadSocket() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        if (thread_.joinable()) thread_.join();
        for (int c : held_) ::close(c);
    }
    int port() const { return port_; }

private:
    void Serve() {
        while (!stop_) {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            if (mode_ == Mode::Reset) {
                // Closed with a zero linger time: the peer gets a reset.
                linger l{1, 0};
                ::setsockopt(c, SOL_SOCKET, SO_LINGER, &l, sizeof l);
                ::close(c);
            } else if (mode_ == Mode::Silent) {
                held_.push_back(c);
            } else {
                // The head at once, then a byte of the body every 200 ms, for ever.
                held_.push_back(c);
                std::thread([this, c] {
                    const char head[] = "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\nid,name\r\n";
                    if (::send(c, head, sizeof head - 1, MSG_NOSIGNAL) < 0) return;
                    while (!stop_ && ::send(c, "1", 1, MSG_NOSIGNAL) == 1)
                        std::this_thread::sleep_for(std::chrono::milliseconds(200));
                }).detach();
            }
        }
    }
    Mode mode_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<int> held_;
};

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
        GameStaticFlag::IsOfflineMode = false;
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
        PointGameAt(server.port());
        StoreReturningPlayer();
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
        BadSocket::Mode mode;
    } cases[] = {
        {"resets", BadSocket::Mode::Reset},
        {"never answers", BadSocket::Mode::Silent},
        {"answers slowly", BadSocket::Mode::Slow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        BadSocket socket(c.mode);
        PointGameAt(socket.port());
        StoreReturningPlayer();
        ShellApp::StartAtSplash();
        // The start waits on the song list for MyConfigManager::StartTimeoutSeconds (3 s) at
        // most; the splash and the loading scene run on the virtual clock. The bound is wide
        // for a loaded machine, and far below the minute a start used to take.
        const double seconds = StepUntil(AtHome, 30.0);
        ASSERT_GE(seconds, 0.0) << "home within 30 s of real time";
        EXPECT_LT(seconds, 10.0) << "real seconds to home";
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

    auto socket = std::make_unique<BadSocket>(BadSocket::Mode::Reset);
    PointGameAt(socket->port());
    StoreReturningPlayer();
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
    PointGameAt(backend.port());
    socket.reset();
    ASSERT_GE(StepUntil([&] { return config->ConfigLiveSongs() != nullptr; }, 60.0), 0.0);
    EXPECT_EQ(config->BackgroundFailures(), 0);
    EXPECT_FALSE(GameStaticFlag::IsOfflineMode);
    EXPECT_FALSE(config->ConfigLiveSongs()->Records().empty());
    EXPECT_TRUE(AtHome());
}
