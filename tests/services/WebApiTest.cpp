/*
 * Checks how answers, refusals and lost connections reach the caller of WebApi. A test hands a
 * call the two callbacks of an Answer, then Wait steps the engine until one of them has fired,
 * since answers arrive while frames run. BackendServer gives real answers and DroppingServer loses
 * connections on purpose, while the status and record tests call the deciding and parsing code
 * directly. The engine's state is shared by the whole process, so it is reset around each test.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <optional>

#include "base/net/WebApi.h"
#include "base/settings/BuildSettingsAsset.h"
#include "common/RequestToken.h"
#include "engine/core/Engine.h"
#include "services/api/ApiManager.h"
#include "tests/services/BackendTestKit.h"

using engine::testing::StepUntil;
using tolva::testing::BackendServer;

namespace {

// What one call answered.
template <typename Y>
struct Answer {
    // Both empty means the call is still open; an optional keeps an answer with empty data apart
    // from no answer.
    std::optional<Y> success, error;
    bool done() const { return success || error; }
    // The callback holds a pointer to this Answer, so the Answer must stay in place until the call
    // has ended.
    WebApi::Callback<Y> onSuccess() {
        return [this](const Y& y) { success = y; };
    }
    WebApi::Callback<Y> onError() {
        return [this](const Y& y) { error = y; };
    }
};

class WebApiTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Get().Reset(); }
    void TearDown() override { engine::Engine::Get().Reset(); }
    // Steps frames until the answer is in or the limit runs out. An ASSERT here leaves only this
    // helper, so after a timeout the test runs on, and the caller's own ASSERT on success or error
    // is what ends it.
    template <typename Y>
    void Wait(Answer<Y>& answer) {
        ASSERT_TRUE(StepUntil([&] { return answer.done(); }, 30.0));
    }
};

TEST_F(WebApiTest, EveryPathAgainstTheRealServer) {
    BackendServer backend("paths");
    Answer<ApiGetStringResponse> unknown;
    WebApi::GetWeb2Player("d=device-a", unknown.onSuccess(), unknown.onError());
    Wait(unknown);
    ASSERT_TRUE(unknown.success);
    EXPECT_EQ(unknown.success->data, "not_exist");

    Answer<ApiGetStringResponse> set;
    WebApi::SetWeb2Player("d=device-a", "eyJtb2RlbCI6e319", set.onSuccess(), set.onError());
    Wait(set);
    ASSERT_TRUE(set.success);
    // The set that made the player hands out its uid and its key; the player signs with it.
    std::string uid, key;
    ASSERT_TRUE(WebApi::SplitSignUpAnswer(set.success->data, uid, key));
    EXPECT_TRUE(WebApi::IsWellFormedUid(uid)) << uid;
    // Set before the next call, which names the player by uid and is signed with this key. The
    // lambda holds its own copy.
    WebApi::SetPlayerKeySource([key] { return key; });

    Answer<ApiGetStringResponse> got;
    WebApi::GetWeb2Player("u=" + uid, got.onSuccess(), got.onError());
    Wait(got);
    ASSERT_TRUE(got.success);
    EXPECT_EQ(got.success->data, "eyJtb2RlbCI6e319");

    Answer<ApiGetStringResponse> link;
    WebApi::LinkWithSocialAccount("p=games-id", uid, link.onSuccess(), link.onError());
    Wait(link);
    ASSERT_TRUE(link.success);
    EXPECT_EQ(link.success->data, "success");

    Answer<ApiNumberResponse> time;
    WebApi::GetCurrentTime(time.onSuccess(), time.onError());
    Wait(time);
    ASSERT_TRUE(time.success);
    // The server counts seconds from a start 1577836800 s after the Unix epoch, so that much is
    // taken off the local clock. The 5 s of slack covers the trip and the rounding to whole
    // seconds.
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(double(time.success->data), double(now - 1577836800), 5.0);

    Answer<ApiBooleanResponse> feedback;
    WebApi::CreateFeedback(uid, 5, "Lovely lanes", std::nullopt, feedback.onSuccess(), feedback.onError());
    Wait(feedback);
    ASSERT_TRUE(feedback.success);
    EXPECT_EQ(backend.server()->store().FeedbackCount(), 1);

    Answer<ApiBooleanResponse> deleted;
    WebApi::DeleteAccount(uid, WebApi::GetToken(uid), deleted.onSuccess(), deleted.onError());
    Wait(deleted);
    ASSERT_TRUE(deleted.success);
    EXPECT_TRUE(deleted.success->data);

    // Deleted, the player forgets its key (the log-out that follows), as a new player.
    WebApi::SetPlayerKeySource(nullptr);
    Answer<ApiGetStringResponse> gone;
    // Asked by the linked id instead of the uid: the answer shows that deleting the player took
    // the link with it.
    WebApi::GetWeb2Player("p=games-id", gone.onSuccess(), gone.onError());
    Wait(gone);
    ASSERT_TRUE(gone.success);
    EXPECT_EQ(gone.success->data, "not_exist");
}

TEST_F(WebApiTest, AWrongTokenIsRefusedAndAStoppedServerAnswersMinusOne) {
    BackendServer backend("refused");
    Answer<ApiGetStringResponse> set;
    WebApi::SetWeb2Player("d=device-b", "c2VjcmV0", set.onSuccess(), set.onError());
    Wait(set);
    ASSERT_TRUE(set.success);
    std::string uid, key;
    ASSERT_TRUE(WebApi::SplitSignUpAnswer(set.success->data, uid, key));

    // A client with another secret gets the backend's code and none of the data.
    engine::Engine::Get().Reset();
    // Same server and same stored player, but the game now signs with a secret the server does not
    // share. The token for DeleteAccount below is made under it too, so both calls end in
    // WrongToken.
    BackendServer::PointGameAt(backend.port(), "not-the-secret");
    OnlineServices::Install("test", &ScreenPlayDialogs::Shared());
    Answer<ApiGetStringResponse> stolen;
    WebApi::GetWeb2Player("d=device-b", stolen.onSuccess(), stolen.onError());
    Wait(stolen);
    ASSERT_TRUE(stolen.error);
    EXPECT_EQ(stolen.error->code, static_cast<int>(tolva::server::ApiCode::WrongToken));
    EXPECT_TRUE(stolen.error->data.empty());
    Answer<ApiBooleanResponse> deleted;
    WebApi::DeleteAccount(uid, WebApi::GetToken(uid), deleted.onSuccess(), deleted.onError());
    Wait(deleted);
    ASSERT_TRUE(deleted.error);
    EXPECT_EQ(deleted.error->code, static_cast<int>(tolva::server::ApiCode::WrongToken));

    // The server goes away mid-test: every attempt is refused, the answer is -1.
    engine::Engine::Get().Reset();
    BackendServer::PointGameAt(backend.port());
    backend.Stop();
    Answer<ApiGetStringResponse> down;
    WebApi::SetWeb2Player("d=device-b", "c2VjcmV0", down.onSuccess(), down.onError());
    Wait(down);
    ASSERT_TRUE(down.error);
    // This code is set on the client's side, as no server was left to send one.
    EXPECT_EQ(down.error->code, -1);
    EXPECT_TRUE(down.error->message.empty());
}

// A server that reads each request and closes the connection without a byte of answer for
// the first `drops` connections, then answers with an envelope.
class DroppingServer {
public:
    // Port 0, from the zeroed address, lets the system pick a free port, and getsockname reads
    // back which. The socket listens before the thread starts, so a client may connect as soon as
    // the constructor returns.
    explicit DroppingServer(int drops) : drops_(drops) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(fd_, 8);
        thread_ = std::thread([this] {
            while (true) {
                int client = ::accept(fd_, nullptr, nullptr);
                if (client < 0 || stop_) {
                    if (client >= 0) ::close(client);
                    return;
                }
                char buffer[4096];
                (void)::recv(client, buffer, sizeof buffer, 0);
                // The count before the increment is compared: with drops_ at 3, connections 0, 1
                // and 2 get nothing, and the fourth, counted as 3, is answered.
                if (connections_++ >= drops_) {
                    const std::string body = R"({"code":0,"message":"","data":true})";
                    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                              std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
                    (void)::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
                }
                ::close(client);
            }
        });
    }
    ~DroppingServer() {
        // The order matters: the flag goes up first, shutdown then wakes the blocked accept, and
        // join waits for the thread, which uses these members, before they are destroyed.
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    int port() const { return port_; }
    int connections() const { return connections_; }

private:
    int fd_ = -1, port_ = 0, drops_ = 0;
    std::atomic<int> connections_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST_F(WebApiTest, RetriesOnlyAttemptsThatGotNoAnswerUpToThreeTimes) {
    // One first attempt and three more make four connections in both rounds. After 3 drops the
    // fourth gets the envelope; with 4 the client gives up with -1 and makes no fifth connection.
    for (int drops : {3, 4}) {
        engine::Engine::Get().Reset();
        OnlineServices::Install("test", &ScreenPlayDialogs::Shared());
        DroppingServer server(drops);
        BackendServer::PointGameAt(server.port());
        Answer<ApiBooleanResponse> feedback;
        WebApi::CreateFeedback("uid1", 4, "text", std::nullopt, feedback.onSuccess(), feedback.onError());
        Wait(feedback);
        EXPECT_EQ(server.connections(), 4) << drops << " drops";
        if (drops == 3) {
            ASSERT_TRUE(feedback.success) << "three drops then an answer";
        } else {
            ASSERT_TRUE(feedback.error) << "four drops";
            EXPECT_EQ(feedback.error->code, -1);
        }
    }
}

TEST_F(WebApiTest, AnswersAreSuccessOnlyWithA2xxStatusAndAnEnvelope) {
    // A body that is not a JSON object gives -1 even with 200. Outside 2xx an envelope's own
    // non-zero code is kept (403 with 2 gives 2), but its 0 cannot stand for success: 502 with
    // code 0 gives -1, with the data still read.
    struct Case {
        int status;
        std::optional<std::string> body;
        int code;
        std::string data;
    } cases[] = {
        {200, R"({"code":0,"message":"","data":"not_exist"})", 0, "not_exist"},
        {200, R"({"code":3,"message":"no","data":"kept"})", 3, "kept"},
        {200, R"({"data":"abc"})", 0, "abc"},  // no code member: 0
        {200, R"({"code":null,"message":null,"data":null})", 0, ""},
        {200, "", -1, ""},
        {200, "<html>busy</html>", -1, ""},
        {200, "[1,2]", -1, ""},
        {500, "", -1, ""},
        {502, R"({"code":0,"data":"proxy"})", -1, "proxy"},
        {403, R"({"code":2,"message":"wrong token","data":null})", 2, ""},
        {0, std::nullopt, -1, ""},
    };
    for (const Case& c : cases) {
        ApiGetStringResponse response;
        // A missing body goes in as a null pointer, which is a different input from an empty
        // string.
        ApiManager::Decide(c.status, c.body ? &*c.body : nullptr, response);
        EXPECT_EQ(response.code, c.code) << c.status << " " << c.body.value_or("(none)");
        EXPECT_EQ(response.data, c.data) << c.status << " " << c.body.value_or("(none)");
    }
}

TEST_F(WebApiTest, RequestRecordsAndTokens) {
    EXPECT_EQ(PvPWebApiRequest{}.ToJson().dump(), R"({"address":"","sessionId":""})");
    ApiCreateFeedbackRequest feedback;
    feedback.uid = "u1";
    feedback.content = "hi";
    feedback.stars = 3;
    // The member has to be there: an unset email is written as null, not left out, and at() would
    // throw without it.
    EXPECT_TRUE(feedback.ToJson().at("email").is_null());
    feedback.email = "a@b.example";
    EXPECT_EQ(feedback.ToJson().at("email"), "a@b.example");
    // Client and server derive one token.
    EXPECT_EQ(WebApi::GetToken("s3cret", "u=abc"), tolva::DeriveRequestToken("s3cret", "u=abc"));
    EXPECT_NE(WebApi::GetToken("s3cret", "u=abc"), WebApi::GetToken("s3cret", "u=abd"));
    for (const char* bad : {"", "a b", "failed\n", "<html>", "x'; drop"}) EXPECT_FALSE(WebApi::IsWellFormedUid(bad));
    EXPECT_TRUE(WebApi::IsWellFormedUid("0a1b2c3d4e5f6a7b"));
    // The sign-up answer: a well-formed uid, a colon, a key of at least 32 bytes in hex.
    const std::string key(64, 'a');
    // Each refused answer breaks one rule: no key, 63 digits instead of 64, letters that are not
    // hex, an empty uid, a space in the uid, a third part.
    struct {
        std::string data;
        bool ok;
    } answers[] = {{"0a1b2c3d4e5f6a7b:" + key, true},
                   {"0a1b2c3d4e5f6a7b", false},
                   {"0a1b2c3d4e5f6a7b:" + key.substr(1), false},
                   {"0a1b:" + std::string(64, 'G'), false},
                   {":" + key, false},
                   {"a b:" + key, false},
                   {"0a1b:" + key + ":" + key, false}};
    for (const auto& a : answers) {
        std::string uid, k;
        EXPECT_EQ(WebApi::SplitSignUpAnswer(a.data, uid, k), a.ok) << a.data;
        if (a.ok) {
            EXPECT_EQ(uid + ":" + k, a.data);
        }
    }
}

TEST_F(WebApiTest, LiveNeedsHttpsAndNoBackendAnswersMinusOne) {
    BuildSettingsAsset asset;
    asset.environment = Environment::Live;
    asset.apiSettings[2].serverAddress = "127.0.0.1";
    asset.apiSettings[2].useSecureProtocol = false;
    BuildSettingsAsset::Set(asset);
    OnlineServices::Install("test", &ScreenPlayDialogs::Shared());
    // Live with the secure protocol off yields an empty base URL. The call below must still end,
    // through the error callback, or its caller would wait forever.
    EXPECT_EQ(ApiManager::Instance()->GetBaseUrl(), "");
    Answer<ApiNumberResponse> time;
    WebApi::GetCurrentTime(time.onSuccess(), time.onError());
    Wait(time);
    ASSERT_TRUE(time.error);
    EXPECT_EQ(time.error->code, -1);

    WebApi::SetBackend(nullptr);
    Answer<ApiNumberResponse> none;
    WebApi::GetCurrentTime(none.onSuccess(), none.onError());
    Wait(none);
    ASSERT_TRUE(none.error);
    EXPECT_EQ(none.error->code, -1);
}

}  // namespace
