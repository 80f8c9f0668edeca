// A song download from the live list takes answers up to NetworkDownloadHelper's size cap
// and fails on a larger one (as a failed attempt, without keeping the body), served over
// loopback as a server would send it: with its length, and chunked without one.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/providers/NetworkDownloadHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/engine/net/LoopbackServer.h"

namespace {

// Downloads bodies of chosen sizes from a loopback server and checks on which side of the size cap
// they succeed. The number in the request path sets the body length, and the route decides whether
// the length is announced or the body comes in chunks. The cap is static and shared by the
// download helpers, so the fixture sets it before a download starts.
class SongDownloadCapTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        engine::Engine::Get().SetClockMode(engine::ClockMode::Virtual);
        NetworkDownloadHelper::MaxDownloadBytes = CAP;
    }
    void TearDown() override { engine::Engine::Get().Reset(); }
    static constexpr int64_t CAP = 64 * 1024;
};

}  // namespace

TEST_F(SongDownloadCapTest, AnswersPastTheCapFailAndAnswersWithinItArrive) {
    engine::testing::LoopbackServer server;
    // set_content announces the length, so the size is known before the body arrives.
    server.server().Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "application/octet-stream");
    });
    server.server().Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        const size_t total = std::stoul(req.matches[1]);
        // Called again with a growing offset until done is signalled. A body of exactly the cap,
        // 65,536 bytes, goes out as 16 pieces of 4096.
        res.set_chunked_content_provider("application/octet-stream", [total](size_t offset, httplib::DataSink& sink) {
            if (offset >= total) {
                sink.done();
                return true;
            }
            const std::string piece(std::min<size_t>(4096, total - offset), 'x');
            // Passing on a failed write ends the response when the client has hung up in the
            // middle of the body.
            return sink.write(piece.data(), piece.size());
        });
    });
    // The cap itself is still accepted: 65,536 bytes arrive and 65,537 fail.
    const struct {
        const char* path;
        int64_t bytes;
        bool arrives;
    } cases[] = {
        {"sized", CAP, true},   {"sized", CAP + 1, false},     {"sized", CAP * 100, false},
        {"chunked", CAP, true}, {"chunked", CAP * 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.bytes));
        auto* helper = engine::GameObject::Create("Download")->AddComponent<NetworkDownloadBinHelper>();
        std::optional<size_t> received;
        bool failed = false;
        helper->Download(
            server.Url("/" + std::string(c.path) + "/" + std::to_string(c.bytes)), 0,
            [&](std::vector<uint8_t> bytes) { received = bytes.size(); }, nullptr, [&] { failed = true; });
        // A deadline in real time, because the server answers in real time while the engine's
        // clock is virtual.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!received && !failed && std::chrono::steady_clock::now() < until) {
            engine::Engine::Get().StepFrame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(received || failed) << "the download did not end";
        if (c.arrives) {
            EXPECT_EQ(received, static_cast<size_t>(c.bytes));
        } else {
            EXPECT_TRUE(failed);
            // A body that is too large must not be delivered alongside the failure.
            EXPECT_FALSE(received);
            EXPECT_NE(helper->LastErrorText().find("larger than"), std::string::npos) << helper->LastErrorText();
        }
        engine::Object::Destroy(helper->gameObject());
        // Gives the destroyed helper a frame to go before the next case creates its own.
        engine::Engine::Get().StepFrame(1.0f / 60.0f);
    }
}
