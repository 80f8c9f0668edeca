/*
 * Tests HttpClient against a small HTTP server on the loopback interface, covering success, error
 * statuses, progress, time-outs, retries, size limits, aborts and awaiting from a task. The
 * fixture gives each test its own server, with routes that answer at once, slowly, in chunks or
 * very late. A request goes out through Send or Get, and the test then steps engine frames with
 * StepUntil until the operation is done, because results and callbacks are delivered while frames
 * run. Aborts and engine resets are the exception: they finish an operation inside the call
 * itself.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/net/HttpClient.h"
#include "tests/engine/net/LoopbackServer.h"

using namespace engine;
using engine::testing::LoopbackServer;
using engine::testing::StepUntil;

namespace {

// A loopback port that nothing listens on.
int ClosedPort() {
    // Binding to port 0 makes the system pick an unused port. The socket never listens and is
    // closed before the number is returned, so connecting to that port is refused.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // Must hold the buffer size on entry; getsockname then writes the chosen port into addr, in
    // network byte order.
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        auto& s = server.server();
        s.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        // Sends back what arrived, as the content type, a bar and the body, with X-Token returned
        // in X-Seen, so the client side can check what was really transmitted.
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Seen", req.get_header_value("X-Token"));
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        // Four pieces of 1000 bytes, 40 ms apart; with or without a Content-Length.
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // httplib calls the provider again until 4000 bytes are written, passing the bytes
            // sent so far as offset. The letter follows from it: at offset 2000 the piece is 'a' +
            // 2, a run of 'c', so a lost or swapped piece would show in the body.
            res.set_content_provider(4000, "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         server.HoldFor(40);
                                         std::string piece(1000, char('a' + offset / 1000));
                                         sink.write(piece.data(), piece.size());
                                         return true;
                                     });
        });
        s.Get("/slow-chunked", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [this](size_t offset, httplib::DataSink& sink) {
                                                 // Without a declared length the provider has to end
                                                 // the body itself: pieces go out at offsets 0, 1000
                                                 // and 2000, and the call at 3000 finishes the
                                                 // stream.
                                                 if (offset >= 3000) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 server.HoldFor(40);
                                                 std::string piece(1000, 'x');
                                                 sink.write(piece.data(), piece.size());
                                                 return true;
                                             });
        });
        // Holds the answer for far longer than the tests wait, so a request to it ends by
        // time-out, abort or reset.
        s.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            server.HoldFor(5000);
            res.set_content("late", "text/plain");
        });
        s.Get("/flaky", [this](const httplib::Request&, httplib::Response& res) {
            // The postfix increment lets just the first request see 0 and stall; a retry gets its
            // answer at once.
            if (flakyCalls++ == 0) server.HoldFor(5000);
            res.set_content("second time lucky", "text/plain");
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(10000, 'b'), "text/plain");
        });
        // Points an http request at a file address, to check that a redirect can't lead the client
        // to a local file.
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "file:///etc/hostname");
        });
    }
    void TearDown() override {
        // Ends requests that a test left running before the engine underneath them is reset.
        HttpClient::AbortAll();
        Engine::Get().Reset();
    }

    // Sends a request and steps frames until it has ended. It uses EXPECT because ASSERT can't be
    // used in a function that returns a value, so after a failed wait the caller gets an operation
    // that isn't done.
    HttpOperationPtr Run(HttpRequest request) {
        auto op = HttpClient::Send(std::move(request));
        EXPECT_TRUE(StepUntil([&] { return op->isDone(); }));
        return op;
    }

    LoopbackServer server;
    // Atomic because httplib runs handlers on its own threads, away from the test's thread.
    std::atomic<int> flakyCalls{0};
};

TEST_F(HttpClientTest, GetSucceedsWithBodyStatusAndCallbackOnAFrame) {
    int calls = 0;
    HttpRequest r;
    r.url = server.Url("/ok");
    r.onCompleted = [&](const HttpOperation& op) {
        ++calls;
        EXPECT_EQ(op.result(), HttpResult::Success);
    };
    auto op = HttpClient::Send(std::move(r));
    EXPECT_FALSE(op->isDone());  // nothing happens inside Send
    ASSERT_TRUE(StepUntil([&] { return op->isDone(); }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(op->statusCode(), 200);
    EXPECT_EQ(op->statusMessage(), "OK");
    EXPECT_EQ(op->body(), "hello");
    // Header names are looked up without regard to case, as the server sent "Content-Type".
    EXPECT_EQ(op->responseHeader("content-type"), "text/plain");
    EXPECT_TRUE(op->error().empty());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(HttpClient::ActiveCount(), 0u);
}

TEST_F(HttpClientTest, HttpErrorStatusIsAProtocolErrorThatKeepsItsBody) {
    HttpRequest r;
    r.url = server.Url("/missing");
    auto op = Run(std::move(r));
    EXPECT_EQ(op->result(), HttpResult::ProtocolError);
    EXPECT_EQ(op->statusCode(), 404);
    EXPECT_EQ(op->statusMessage(), "Not Found");
    EXPECT_EQ(op->body(), "no such page");
    // For an error status the message is built from the code and the status text, while the
    // server's own page stays available in body().
    EXPECT_EQ(op->error(), "404 Not Found");
}

TEST_F(HttpClientTest, PostSendsHeadersAndBody) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = server.Url("/echo");
    r.headers = {{"Content-Type", "application/json; charset=UTF-8"}, {"X-Token", "abc"}};
    r.body = R"({"sessionId":"","address":""})";
    auto op = Run(std::move(r));
    ASSERT_EQ(op->result(), HttpResult::Success);
    // The content type must arrive exactly as given, charset included, with nothing added by the
    // client.
    EXPECT_EQ(op->body(), R"(application/json; charset=UTF-8|{"sessionId":"","address":""})");
    EXPECT_EQ(op->responseHeader("X-SEEN"), "abc");
}

TEST_F(HttpClientTest, SlowBodyReportsGrowingProgressWithKnownOrUnknownTotal) {
    struct Case {
        const char* path;
        // The total that onProgress should report; -1 stands for a body whose length the server
        // didn't announce.
        int64_t total;
    };
    for (Case c : {Case{"/slow", 4000}, Case{"/slow-chunked", -1}}) {
        SCOPED_TRACE(c.path);
        std::vector<std::pair<int64_t, int64_t>> reports;
        HttpRequest r;
        r.url = server.Url(c.path);
        r.onProgress = [&](int64_t got, int64_t total) { reports.emplace_back(got, total); };
        auto op = Run(std::move(r));
        ASSERT_EQ(op->result(), HttpResult::Success);
        // The chunked route has no announced total, but its three pieces still add up to 3000
        // bytes.
        EXPECT_EQ(op->downloadedBytes(), c.total > 0 ? c.total : 3000);
        ASSERT_GE(reports.size(), 2u);  // pieces arrive on different frames
        // Strictly greater: a frame in which no new bytes arrived must not produce another report.
        for (size_t i = 1; i < reports.size(); ++i) EXPECT_GT(reports[i].first, reports[i - 1].first);
        for (auto& [got, total] : reports) EXPECT_EQ(total, c.total);
    }
    // Content arrived whole and in order.
    HttpRequest r;
    r.url = server.Url("/slow");
    auto op = Run(std::move(r));
    EXPECT_EQ(op->body(),
              std::string(1000, 'a') + std::string(1000, 'b') + std::string(1000, 'c') + std::string(1000, 'd'));
}

TEST_F(HttpClientTest, FailuresWithoutAResponse) {
    struct Case {
        const char* name;
        std::string url;
        float timeout;
        HttpResult expected;
    };
    // Apart from the time-out, each of these counts as a connection error, including addresses
    // that are refused for their scheme and never reach a server.
    const Case cases[] = {
        {"time-out", server.Url("/hang"), 0.3f, HttpResult::Timeout},
        {"refused", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/ok", 0, HttpResult::ConnectionError},
        {"local file scheme", "file:///etc/hostname", 0, HttpResult::ConnectionError},
        {"redirect to a local file", server.Url("/to-file"), 0, HttpResult::ConnectionError},
        {"no scheme", "127.0.0.1/ok", 0, HttpResult::ConnectionError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        HttpRequest r;
        r.url = c.url;
        r.timeoutSeconds = c.timeout;
        r.onCompleted = [&](const HttpOperation&) { ++calls; };
        auto op = Run(std::move(r));
        EXPECT_EQ(op->result(), c.expected);
        // Failures complete through the same callback as successes, exactly once, so callers need
        // no second path for them.
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(op->body().empty());
        EXPECT_FALSE(op->error().empty());
    }
}

TEST_F(HttpClientTest, RetriesOnlyAfterNoResponse) {
    HttpRequest r;
    r.url = server.Url("/flaky");
    r.timeoutSeconds = 0.3f;
    r.retries = 2;
    auto op = Run(std::move(r));
    EXPECT_EQ(op->result(), HttpResult::Success);
    EXPECT_EQ(op->body(), "second time lucky");
    // The first attempt times out after 0.3 s and the second is answered, so one of the two
    // allowed retries stays unused.
    EXPECT_EQ(op->attempts(), 2);

    // A 404 is an answer: no retry.
    HttpRequest missing;
    missing.url = server.Url("/missing");
    missing.retries = 3;
    auto op2 = Run(std::move(missing));
    EXPECT_EQ(op2->result(), HttpResult::ProtocolError);
    EXPECT_EQ(op2->attempts(), 1);
}

TEST_F(HttpClientTest, BodyOverTheLimitIsADataProcessingError) {
    HttpRequest r;
    r.url = server.Url("/big");
    // The route sends 10000 bytes, a hundred times this limit; the error text has to name the
    // limit.
    r.maxBodyBytes = 100;
    auto op = Run(std::move(r));
    EXPECT_EQ(op->result(), HttpResult::DataProcessingError);
    EXPECT_NE(op->error().find("100"), std::string::npos);
}

TEST_F(HttpClientTest, AbortEndsAtOnceWithAbortedAndOneCallback) {
    std::vector<HttpResult> seen;
    HttpRequest r;
    r.url = server.Url("/hang");
    r.onCompleted = [&](const HttpOperation& op) { seen.push_back(op.result()); };
    auto op = HttpClient::Send(std::move(r));
    // Gives the exchange a few frames to get under way, so the abort hits a running request and
    // not one that was just queued.
    Engine::Get().StepFrames(3, 1.0f / 60.0f);
    ASSERT_FALSE(op->isDone());
    op->Abort();
    // No frame is stepped between the abort and this check: the operation is done when Abort
    // returns.
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->result(), HttpResult::Aborted);
    // A second abort has to be harmless. The frames after it would bring out a late or repeated
    // callback, which would show as a second entry in seen.
    op->Abort();
    Engine::Get().StepFrames(3, 1.0f / 60.0f);
    EXPECT_EQ(seen, std::vector<HttpResult>{HttpResult::Aborted});
    EXPECT_EQ(HttpClient::ActiveCount(), 0u);
}

TEST_F(HttpClientTest, CallbacksAreDroppedOnceTheOwnerIsGone) {
    GameObject* owner = GameObject::Create("downloader");
    bool called = false;
    HttpRequest r;
    r.url = server.Url("/hang");
    r.owner = LifeToken(owner);
    r.onCompleted = [&](const HttpOperation&) { called = true; };
    auto op = HttpClient::Send(std::move(r));
    // Destroying the owner also ends the exchange, as Aborted. Unlike a direct Abort, it runs no
    // callback, since what the callback captured may have gone with the owner.
    Object::Destroy(owner);
    ASSERT_TRUE(StepUntil([&] { return op->isDone(); }));
    EXPECT_EQ(op->result(), HttpResult::Aborted);
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, ResetAbortsRunningExchangesSilently) {
    bool called = false;
    auto op = HttpClient::Get(server.Url("/hang"), [&](const HttpOperation&) { called = true; });
    Engine::Get().Reset();
    // The test's own pointer keeps the operation readable after the reset, although the client no
    // longer counts it as active.
    EXPECT_EQ(op->result(), HttpResult::Aborted);
    EXPECT_FALSE(called);
    EXPECT_EQ(HttpClient::ActiveCount(), 0u);
}

// The url is taken by value so that the coroutine holds its own copy while suspended. The out
// pointer is not protected that way: the string has to outlive the task.
Task<void> FetchInTask(std::string url, std::string* out) {
    HttpOperationPtr op = HttpClient::Get(url);
    co_await op;
    *out = std::string(HttpResultName(op->result())) + ":" + op->body();
}

TEST_F(HttpClientTest, AnOperationCanBeAwaitedByATask) {
    std::string out;
    // Nobody holds the task after Forget, so the test must wait until out is filled before its
    // local string goes away. The text contains at least a colon once written, which makes a
    // non-empty string a reliable sign of the end, even for a failed request.
    FetchInTask(server.Url("/ok"), &out).Forget();
    ASSERT_TRUE(StepUntil([&] { return !out.empty(); }));
    EXPECT_EQ(out, "Success:hello");
}

}  // namespace
