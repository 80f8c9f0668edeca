/*
 * Drives NetAssetDriver and NetAssetManager with no network: the fixture swaps the HTTP transport
 * for a recorder, and each test answers the recorded requests by hand. A request lands in the
 * pending list, the test feeds it a result, and the driver's callbacks run inside that call, so
 * most checks need no frame step. The clip routines are the exception and need frames between an
 * answer and the next check. Requests are addressed by arrival index, so the order in which a test
 * starts downloads decides which index it must answer. The manager tests reuse the same transport,
 * since the manager's downloads reach it through the driver.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/net/NetAssetDriver.h"
#include "base/net/NetAssetManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using engine::Engine;
using engine::HttpResult;

namespace {

// A 2 x 3 PNG.
constexpr char PNG_BYTES[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x03\x08\x06\x00"
    "\x00\x00\xb9\xea\xde\x81\x00\x00\x00\x11\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x84\x19\x30\x18\x00"
    "\xa1\x79\x0b\xf5\x4d\xc4\x9a\x07\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
// The length is passed because the bytes contain zeros: built from the bare pointer, the string
// would end before the ninth byte. The 1 taken off is the terminator that sizeof counts.
const std::string PNG(PNG_BYTES, sizeof(PNG_BYTES) - 1);

// A short mono 16-bit WAV.
std::string Wav(int frames = 800) {
    // Copies the integer's memory as it lies, so the header is right on a little-endian host,
    // which is the order WAV files use.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    // Two bytes per mono 16-bit frame. The default 800 frames give 1600 data bytes, a RIFF size of
    // 36 + 1600 = 1636 and a string of 1644 bytes, a tenth of a second at 8000 Hz.
    const uint32_t dataBytes = static_cast<uint32_t>(frames) * 2;
    std::string w = "RIFF" + u32(36 + dataBytes) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) +
                    u16(2) + u16(16) + "data" + u32(dataBytes);
    w += std::string(dataBytes, '\0');
    return w;
}

// Keeps every request; the test answers them.
struct FakeHttp {
    struct Pending {
        engine::HttpRequest request;
        NetAssetDriver::FetchDone done;
    };
    // In order of arrival. Answered entries stay in place, so an index keeps naming the same
    // request for the whole test.
    std::vector<Pending> pending;

    // Plays the server's part for request i and runs the driver's completion before returning. An
    // index with no request throws from at().
    void Answer(size_t i, HttpResult result, int status, std::string body, std::string message = "OK") {
        NetAssetDriver::FetchResult r{result, status, std::move(message), std::move(body)};
        // Copied out before the call, because the callback may start another download. That
        // appends to pending, which can reallocate and destroy the very function object being run.
        auto done = pending.at(i).done;
        done(r);
    }
    size_t CountOf(const std::string& url) const {
        size_t n = 0;
        for (const auto& p : pending) n += p.request.url == url ? 1 : 0;
        return n;
    }
};

class NetAssetDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        // The lambda captures this fixture, so each test has to install its own transport, and
        // does so before it gets the driver.
        NetAssetDriver::SetTransport([this](engine::HttpRequest request, NetAssetDriver::FetchDone done) {
            http.pending.push_back({std::move(request), std::move(done)});
        });
        driver = NetAssetDriver::Instance();
    }
    void TearDown() override { Engine::Get().Reset(); }
    FakeHttp http;
    NetAssetDriver* driver = nullptr;
};

// Three requests for one address cost one download: the second joins the running fetch, the third
// is served from memory.
TEST_F(NetAssetDriverTest, SpriteIsFetchedOnceAndServedFromMemoryAfterwards) {
    std::vector<engine::SpritePtr> got;
    driver->DownloadSprite("https://cdn.test/a.png", [&](const engine::SpritePtr& s) { got.push_back(s); });
    // Asked again while the first fetch runs: no second download, both are called.
    driver->DownloadSprite("https://cdn.test/a.png", [&](const engine::SpritePtr& s) { got.push_back(s); });
    ASSERT_EQ(http.pending.size(), 1u);
    EXPECT_TRUE(driver->IsWaiting("https://cdn.test/a.png"));
    http.Answer(0, HttpResult::Success, 200, PNG);
    // One answer has called both waiting callbacks, and both hold the same sprite object, not
    // equal copies.
    ASSERT_EQ(got.size(), 2u);
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_FLOAT_EQ(got[0]->rect().width, 2.0f);
    EXPECT_FLOAT_EQ(got[0]->rect().height, 3.0f);
    EXPECT_FLOAT_EQ(got[0]->pivot().x, 0.5f);
    EXPECT_FALSE(driver->IsWaiting("https://cdn.test/a.png"));

    driver->DownloadSprite("https://cdn.test/a.png", [&](const engine::SpritePtr& s) { got.push_back(s); });
    EXPECT_EQ(http.pending.size(), 1u);
    // The third callback ran inside DownloadSprite itself, with no answer given and no frame
    // stepped.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2], got[0]);
}

// Runs four kinds of failure against one address. Each must log its line, call the failure
// callback once and leave the address free for another try.
TEST_F(NetAssetDriverTest, FailedSpriteFetchLogsOnceAndFreesTheAddress) {
    struct Case {
        HttpResult result;
        int status;
        std::string body;
        std::string line;
    };
    const std::vector<Case> cases = {
        {HttpResult::ProtocolError, 404, "", "404Not Found"},
        {HttpResult::ConnectionError, 0, "", "download error: https://cdn.test/x.png"},
        {HttpResult::Timeout, 0, "", "download error: https://cdn.test/x.png"},
        {HttpResult::Success, 200, "not an image", "can not convert img -> texture2d: https://cdn.test/x.png"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // A fresh capture for each round, since the connection error and the timeout expect the
        // same line and an earlier round's text would satisfy the later check.
        engine::LogCapture log;
        int called = 0, failed = 0;
        driver->DownloadSprite(
            "https://cdn.test/x.png", [&](const engine::SpritePtr&) { ++called; }, [&] { ++failed; });
        // One more request than in the round before shows that a failure is neither remembered nor
        // left in flight. A stale entry would swallow the new request and keep the count at i.
        ASSERT_EQ(http.pending.size(), i + 1);
        // Every case gets the message "Not Found", but just the protocol error prints it, joined
        // to the status without a space: 404 gives "404Not Found".
        http.Answer(i, cases[i].result, cases[i].status, cases[i].body, "Not Found");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, cases[i].line)) << cases[i].line;
        EXPECT_EQ(called, 0);
        EXPECT_EQ(failed, 1);
        // Not stuck as in flight: the next request downloads again.
        EXPECT_FALSE(driver->IsWaiting("https://cdn.test/x.png"));
    }
}

// Covers other schemes as well as http and https addresses with an empty host. A refusal reports
// through the error callback before the call returns and sends nothing.
TEST_F(NetAssetDriverTest, OnlyHttpAndHttpsAddressesAreFetched) {
    for (const char* url : {"file:///etc/passwd", "ftp://host/a.png", "jar:file:///app.apk!/a.png", "http://",
                            "https:///path", "javascript:alert(1)"}) {
        int failed = 0;
        std::string error;
        driver->DownloadSprite(
            url, [](const engine::SpritePtr&) {}, [&] { ++failed; });
        driver->DownLoadText(
            url, [](const std::string&) {}, {}, [&](const std::string& e) { error = e; });
        EXPECT_EQ(failed, 1) << url;
        EXPECT_FALSE(error.empty()) << url;
        EXPECT_FALSE(driver->IsWaiting(url)) << url;
    }
    EXPECT_TRUE(http.pending.empty());
    // The scheme is matched regardless of case.
    EXPECT_TRUE(NetAssetDriver::IsRemoteAddress("HTTPS://cdn.test/a.png"));
}

TEST_F(NetAssetDriverTest, BodiesAreCappedAndTheImageCacheStaysBounded) {
    driver->DownLoadBinary("https://cdn.test/blob", [](const std::vector<uint8_t>&) {});
    ASSERT_EQ(http.pending.size(), 1u);
    // The cap travels in the request, so enforcing it is the transport's task. The fake one does
    // not cut bodies, and this checks just that the limit is handed over.
    EXPECT_EQ(http.pending[0].request.maxBodyBytes, NetAssetDriver::MAX_DOWNLOAD_BYTES);

    for (size_t i = 0; i < NetAssetDriver::MAX_CACHED_IMAGES + 5; ++i) {
        driver->DownloadSprite("https://cdn.test/" + std::to_string(i) + ".png", [](const engine::SpritePtr&) {});
        // Answers the newest request. Index 0 is still held by the unanswered blob, so the loop
        // counter would be one behind.
        http.Answer(http.pending.size() - 1, HttpResult::Success, 200, PNG);
    }
    EXPECT_EQ(driver->CachedImageCount(), NetAssetDriver::MAX_CACHED_IMAGES);
    EXPECT_FALSE(driver->HasSprite("https://cdn.test/0.png"));  // the oldest went first
    // Five images were pushed out, leaving numbers 5 to MAX_CACHED_IMAGES + 4. The literal 132 is
    // the newest of them at a cap of 128, and a lower cap makes this line fail.
    EXPECT_TRUE(driver->HasSprite("https://cdn.test/132.png"));
}

TEST_F(NetAssetDriverTest, TextAndBinaryReportProgressResultsAndErrors) {
    std::string text;
    std::vector<float> percents;
    driver->DownLoadText(
        "https://api.test/list.csv", [&](const std::string& t) { text = t; }, [&](float p) { percents.push_back(p); });
    // Text progress is a percentage: 50 of 200 bytes is reported as 25.
    http.pending[0].request.onProgress(50, 200);
    http.pending[0].request.onProgress(10, -1);  // total unknown: no report
    // A 304 marked as Success is still delivered as text, so the driver does not insist on status
    // 200 here.
    http.Answer(0, HttpResult::Success, 304, "a,b");
    EXPECT_EQ(text, "a,b");
    EXPECT_EQ(percents, (std::vector<float>{25.0f}));

    std::vector<float> fractions;
    std::vector<uint8_t> bytes;
    driver->DownLoadBinary(
        "https://api.test/chart", [&](const std::vector<uint8_t>& b) { bytes = b; },
        [&](float p) { fractions.push_back(p); });
    // Binary progress is a fraction, unlike text: 1 of 4 bytes is reported as 0.25, not 25.
    http.pending[1].request.onProgress(1, 4);
    // The explicit length keeps the zero byte in the middle, which checks that binary bodies are
    // not cut at a zero.
    http.Answer(1, HttpResult::Success, 200, std::string("\x01\x00\x02", 3));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 0, 2}));
    EXPECT_EQ(fractions, (std::vector<float>{0.25f}));

    std::vector<std::string> errors;
    auto onError = [&](const std::string& e) { errors.push_back(e); };
    // Fails at once without a request, so the three downloads below take indices 2, 3 and 4, after
    // the two already answered.
    driver->DownLoadText("", {}, {}, onError);
    driver->DownLoadText("https://api.test/a", {}, {}, onError);
    driver->DownLoadBinary("https://api.test/b", {}, {}, onError);
    driver->DownLoadText("https://api.test/c", {}, {}, onError);
    http.Answer(2, HttpResult::ProtocolError, 500, "", "Internal Server Error");
    http.Answer(3, HttpResult::Aborted, 0, "");
    http.Answer(4, HttpResult::Timeout, 0, "");
    // A protocol error gives status and message alone, while the other failures name the address
    // and the reason. The order is that of the failures.
    EXPECT_EQ(errors, (std::vector<std::string>{"empty url", "500Internal Server Error",
                                                "download error: https://api.test/b, error=aborted",
                                                "download error: https://api.test/c, error=timed out"}));
    EXPECT_EQ(http.pending.size(), 5u);  // the empty address sent nothing
}

TEST_F(NetAssetDriverTest, AnswersAfterTheDriverIsGoneAreDropped) {
    int called = 0;
    driver->DownloadSprite("https://cdn.test/a.png", [&](const engine::SpritePtr&) { ++called; });
    // FakeHttp still holds the completion after the driver's object is destroyed and a frame has
    // passed. Running it then must neither reach the caller's callback nor touch the dead driver.
    engine::Object::Destroy(driver->gameObject());
    Engine::Get().StepFrame(0.016f);
    http.Answer(0, HttpResult::Success, 200, PNG);
    EXPECT_EQ(called, 0);
}

TEST_F(NetAssetDriverTest, ParallelClipsKeepOrderNamesAndSkipFailures) {
    NetAssetDriver::ClipList clips;
    bool completed = false;
    engine::LogCapture log;
    engine::StartRoutine(driver,
                         driver->GetAudioClipsParallel(
                             {"https://a.test/music/one.wav", "https://a.test/two.wav", "https://a.test/three.wav?v=2"},
                             [&](const NetAssetDriver::ClipList& c) {
                                 clips = c;
                                 completed = true;
                             }));
    ASSERT_EQ(http.pending.size(), 3u);  // all at once
    // Answered last to first, so the order checked below can come from the address list and not
    // from the order of arrival.
    http.Answer(2, HttpResult::Success, 200, Wav());
    http.Answer(1, HttpResult::ProtocolError, 404, "", "Not Found");
    Engine::Get().StepFrame(0.016f);
    // Address 0 is still open, and the list is delivered once, after every fetch has ended.
    EXPECT_FALSE(completed);
    http.Answer(0, HttpResult::Success, 200, Wav());
    Engine::Get().StepFrames(2, 0.016f);
    ASSERT_TRUE(completed);
    ASSERT_EQ(clips.size(), 2u);
    // A clip is named after the last path segment without extension or query: "music/one.wav"
    // gives "one" and "three.wav?v=2" gives "three". The failed second address leaves no gap in
    // the list.
    EXPECT_EQ(clips[0]->name(), "one");
    EXPECT_EQ(clips[1]->name(), "three");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not get clip from \"https://a.test/two.wav\"! Error: "));
    EXPECT_TRUE(log.Contains("Loaded audio: https://a.test/music/one.wav"));
}

TEST_F(NetAssetDriverTest, SequentialClipsFetchOneAfterAnother) {
    bool completed = false;
    NetAssetDriver::ClipList clips;
    engine::StartRoutine(
        driver, driver->GetAudioClipsSequencial({"https://a.test/1.wav", "ftp://a.test/2.wav", "https://a.test/3.wav"},
                                                [&](const NetAssetDriver::ClipList& c) {
                                                    clips = c;
                                                    completed = true;
                                                }));
    // Unlike the parallel version, the next request goes out after the former one has been
    // answered and frames have run.
    ASSERT_EQ(http.pending.size(), 1u);
    http.Answer(0, HttpResult::Success, 200, Wav());
    Engine::Get().StepFrames(2, 0.016f);
    ASSERT_EQ(http.pending.size(), 2u);  // the refused address was skipped
    EXPECT_EQ(http.pending[1].request.url, "https://a.test/3.wav");
    http.Answer(1, HttpResult::ConnectionError, 0, "");
    Engine::Get().StepFrames(2, 0.016f);
    // A failure on the last address still completes the routine, with the one clip that loaded.
    ASSERT_TRUE(completed);
    EXPECT_EQ(clips.size(), 1u);
}

class NetAssetManagerTest : public NetAssetDriverTest {
protected:
    void SetUp() override {
        // Runs first so that the engine is reset and the fake transport in place before the
        // manager exists.
        NetAssetDriverTest::SetUp();
        manager = NetAssetManager::Instance();
    }
    NetAssetManager* manager = nullptr;
};

TEST_F(NetAssetManagerTest, AtMostThreeDownloadsRunAndFailuresFreeTheirPlace) {
    std::vector<std::string> delivered;
    for (int i = 0; i < 5; ++i) {
        std::string url = "https://cdn.test/" + std::to_string(i) + ".png";
        // The address is captured by value because the loop variable is gone when the answer
        // comes.
        manager->AddListener(url, 1, [&delivered, url](const engine::SpritePtr& s) {
            if (s) delivered.push_back(url);
        });
        manager->DownloadImage(url);
    }
    // Images 0, 1 and 2 run while 3 and 4 wait.
    ASSERT_EQ(http.pending.size(), 3u);
    EXPECT_EQ(manager->waitingQueue().size(), 2u);

    http.Answer(1, HttpResult::Success, 200, PNG);
    ASSERT_EQ(http.pending.size(), 4u);
    EXPECT_EQ(http.pending[3].request.url, "https://cdn.test/3.png");
    EXPECT_EQ(delivered, (std::vector<std::string>{"https://cdn.test/1.png"}));

    // A failed download frees its place too, and its listeners are dropped uncalled.
    http.Answer(0, HttpResult::ConnectionError, 0, "");
    ASSERT_EQ(http.pending.size(), 5u);
    EXPECT_EQ(manager->ListenerCount("https://cdn.test/0.png"), 0u);
    EXPECT_EQ(manager->downloading().size(), 3u);
    // Waiting addresses start in the order they were asked for, so request i is image i here, and
    // 2, 3 and 4 are the ones still running.
    for (size_t i = 2; i < 5; ++i) http.Answer(i, HttpResult::ConnectionError, 0, "");
    EXPECT_TRUE(manager->downloading().empty());
    EXPECT_TRUE(manager->waitingQueue().empty());
}

TEST_F(NetAssetManagerTest, AnAddressAskedForTwiceWhileRunningFreesBothPlaces) {
    manager->DownloadImage("https://cdn.test/a.png");
    manager->DownloadImage("https://cdn.test/a.png");
    EXPECT_EQ(http.pending.size(), 1u);
    // The manager counts two places for one address although the driver merged them into one
    // request, so the single answer has to clear both.
    EXPECT_EQ(manager->downloading().size(), 2u);
    http.Answer(0, HttpResult::Success, 200, PNG);
    EXPECT_TRUE(manager->downloading().empty());
}

TEST_F(NetAssetManagerTest, RemovingTheLastListenerTakesOnlyThatAddressOffTheQueue) {
    // Fills all three places, so everything asked for below stays in the queue.
    for (int i = 0; i < 3; ++i) manager->DownloadImage("https://cdn.test/busy" + std::to_string(i));
    for (const char* url : {"https://w/1", "https://w/2", "https://w/1", "https://w/3"}) {
        manager->AddListener(url, 7, [](const engine::SpritePtr&) {});
        manager->AddListener(url, 7, [](const engine::SpritePtr&) {});  // kept once
        manager->DownloadImage(url);
    }
    // The address was given the same listener id four times, over two rounds, and still counts
    // one.
    EXPECT_EQ(manager->ListenerCount("https://w/1"), 1u);
    manager->RemoveListener("https://w/2", 99);  // not a listener: nothing changes
    EXPECT_EQ(manager->waitingQueue().size(), 4u);
    // Takes both queued entries of this address away, the first and the third, and leaves the
    // others in their order.
    manager->RemoveListener("https://w/1", 7);
    EXPECT_EQ(manager->waitingQueue(), (std::deque<std::string>{"https://w/2", "https://w/3"}));
}

}  // namespace
