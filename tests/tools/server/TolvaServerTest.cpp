/*
 * Runs a real server in a background thread and talks to it over loopback HTTP, checking player
 * records, token refusals, feedback, the song list, content files and remote values. Each test
 * works in its own temporary folder, which setup fills with one song and a one-row list. Requests
 * need a started server, since starting is also what creates the client for the chosen port.
 * Stopping and starting again within a test keeps the folder, which is how stored data is shown to
 * outlive a restart.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "tools/server/ServerToken.h"
#include "tools/server/TolvaServer.h"

using nlohmann::json;
using tolva::server::DeriveToken;
using tolva::server::TolvaServer;

namespace {

// The server's options and the tokens made by the tests share this value, so a token derived from
// any other secret must be refused.
constexpr const char* kSecret = "test-secret";

// A server on an ephemeral loopback port with its own data and content folders.
class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run in parallel out of each other's
        // folders. A leftover folder of the same name is cleared first.
        root =
            std::filesystem::temp_directory_path() / ("tolva-server-test-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "content" / "Songs");
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the server starts.
        std::ofstream(root / "content" / "Songs" / "7.ogg", std::ios::binary) << "OggS-bytes";
        // The one row holds the awkward cases that the song list test looks for: a quoted name
        // with a comma, relative paths, a path with a space, and a link that is already absolute.
        std::ofstream(root / "content" / "SongList.csv", std::ios::binary)
            << "ID,DeluxeVersionID,SongName,Singer,Version,linkMP3,linkCSV\nint,int,string,string,int,string,string\n"
               "7,0,\"Seven, the song\",Band,1,Songs/7.ogg,Charts/7.bin,x,x,x,x,x,x,x,x,Covers/7 a.bmp,"
               "https://cdn.example/7p.ogg\n";
        StartServer();
    }
    void TearDown() override {
        StopServer();
        std::filesystem::remove_all(root);
    }

    // Can be called again after StopServer; the data and content folders stay as they were. The
    // default body limit is 1 << 20, or 1048576 bytes.
    void StartServer(size_t maxBody = 1 << 20) {
        TolvaServer::Options options;
        // Port 0 lets the system pick a free port, so the real number must be read from
        // server->port() once Start has succeeded.
        options.port = 0;
        options.dataDir = root / "data";
        options.contentDir = root / "content";
        options.tokenSecret = kSecret;
        options.maxBodyBytes = maxBody;
        server = std::make_unique<TolvaServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(error)) << error;
        thread = std::thread([this] { server->Run(); });
        // Run works on the other thread, so requests wait until the server reports that it is
        // running. The wait ends after five seconds at the latest instead of hanging the test.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server->IsRunning() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Made anew on each start because a restarted server may get a different port.
        client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
        client->set_keep_alive(false);
    }
    // Stop comes first because the join waits for Run to return, and the server is destroyed last
    // because the thread still uses it until then. A second call does nothing, so a test may stop
    // the server before TearDown does.
    void StopServer() {
        if (server) server->Stop();
        if (thread.joinable()) thread.join();
        server.reset();
    }

    // Posts and returns (HTTP status, envelope).
    std::pair<int, json> Post(const std::string& path, const std::string& body) {
        auto res = client->Post(path.c_str(), body, "application/json; charset=UTF-8");
        // With no answer at all the status is 0, which matches no expected status. A body that
        // isn't JSON becomes a discarded value instead of throwing.
        if (!res) return {0, json()};
        return {res->status, json::parse(res->body, nullptr, false)};
    }
    // Tests that need a malformed body pass a std::string, which the other overload sends
    // untouched.
    std::pair<int, json> Post(const std::string& path, const json& body) { return Post(path, body.dump()); }
    // Adds a token that is valid for exactly this prefix; fields such as data or uid come in
    // through the body.
    static json WithToken(const std::string& prefix, json body = json::object()) {
        body["sessionId"] = "";
        body["address"] = "";
        body["prefix"] = prefix;
        body["token"] = DeriveToken(kSecret, prefix);
        return body;
    }

    std::filesystem::path root;
    std::unique_ptr<TolvaServer> server;
    std::unique_ptr<httplib::Client> client;
    // Must be joined before the fixture is destroyed, as destroying a joinable std::thread ends
    // the process.
    std::thread thread;
};

TEST_F(ServerFixture, PlayerLifeCycleFromFirstSetToDeletion) {
    auto [status, got] = Post("/web2-player/get", WithToken("d=device-1"));
    EXPECT_EQ(status, 200);
    EXPECT_EQ(got["code"], 0);
    // An unknown player is not an error: the code is 0 and the data says so.
    EXPECT_EQ(got["data"], "not_exist");

    auto [s1, first] = Post("/web2-player/set", WithToken("d=device-1", {{"data", "QUJD"}}));
    ASSERT_EQ(first["code"], 0) << first;
    const std::string uid = first["data"];
    EXPECT_EQ(uid.size(), 16u);
    // The same set again (a retry after a lost answer) reaches the same player.
    auto [s2, again] = Post("/web2-player/set", WithToken("d=device-1", {{"data", "QUJD"}}));
    EXPECT_EQ(again["data"], uid);

    EXPECT_EQ(Post("/web2-player/get", WithToken("u=" + uid)).second["data"], "QUJD");
    EXPECT_EQ(Post("/web2-player/get", WithToken("d=device-1")).second["data"], "QUJD");
    // Written through the uid and read back through the device, which shows that both prefixes
    // lead to one record.
    Post("/web2-player/set", WithToken("u=" + uid, {{"data", "REVG"}}));
    EXPECT_EQ(Post("/web2-player/get", WithToken("d=device-1")).second["data"], "REVG");

    EXPECT_EQ(Post("/web2-player/link", WithToken("p=gamer", {{"uid", uid}})).second["data"], "success");
    EXPECT_EQ(Post("/web2-player/link", WithToken("p=gamer", {{"uid", uid}})).second["data"], "already-linked");
    EXPECT_EQ(Post("/web2-player/get", WithToken("p=gamer")).second["data"], "REVG");
    // Another player cannot take an account that is linked already.
    const std::string other = Post("/web2-player/set", WithToken("d=device-2", {{"data", "eHl6"}})).second["data"];
    EXPECT_NE(other, uid);
    EXPECT_EQ(Post("/web2-player/link", WithToken("p=gamer", {{"uid", other}})).second["data"], "linked-to-other");
    EXPECT_EQ(Post("/web2-player/link", WithToken("p=x", {{"uid", "0000000000000000"}})).second["code"], 3);

    // Deletion carries no prefix: its token is derived from the bare uid, without "u=", and
    // travels in the data field.
    auto [ds, deleted] = Post("/web2-player/delete", json{{"uid", uid}, {"data", DeriveToken(kSecret, uid)}});
    EXPECT_EQ(deleted["code"], 0);
    EXPECT_EQ(deleted["data"], true);
    EXPECT_EQ(Post("/web2-player/get", WithToken("u=" + uid)).second["data"], "not_exist");
    // The link goes with the player, so the linked name finds nothing either.
    EXPECT_EQ(Post("/web2-player/get", WithToken("p=gamer")).second["data"], "not_exist");
    EXPECT_EQ(Post("/web2-player/delete", json{{"uid", uid}, {"data", DeriveToken(kSecret, uid)}}).second["code"], 3);
}

TEST_F(ServerFixture, RefusesWrongTokensAndBadRequests) {
    // This stored value doubles as a marker that no refused answer may contain.
    const std::string uid = Post("/web2-player/set", WithToken("d=victim", {{"data", "c2VjcmV0"}})).second["data"];
    struct Case {
        const char* name;
        std::string path;
        std::string body;
        int status;
        int code;
    } cases[] = {
        {"token of another prefix", "/web2-player/get",
         json{{"prefix", "d=victim"}, {"token", DeriveToken(kSecret, "d=other")}}.dump(), 403, 2},
        {"token of another secret", "/web2-player/get",
         json{{"prefix", "u=" + uid}, {"token", DeriveToken("guess", "u=" + uid)}}.dump(), 403, 2},
        {"set with a wrong token", "/web2-player/set",
         json{{"prefix", "u=" + uid}, {"token", "00"}, {"data", "eA=="}}.dump(), 403, 2},
        {"delete with a wrong token", "/web2-player/delete", json{{"uid", uid}, {"data", "x"}}.dump(), 403, 2},
        {"not JSON", "/web2-player/get", "{\"prefix\":", 400, 1},
        {"not an object", "/web2-player/time2", "[1,2]", 400, 1},
        {"empty body", "/feedback", "", 400, 1},
        {"prefix of no kind", "/web2-player/get", WithToken("z=1").dump(), 400, 1},
        {"uid with a quote", "/web2-player/get", WithToken("u=a'b").dump(), 400, 1},
        {"set without data", "/web2-player/set", WithToken("d=a").dump(), 400, 1},
        {"link of a uid prefix", "/web2-player/link", WithToken("u=" + uid, {{"uid", uid}}).dump(), 400, 1},
        {"stars out of range", "/feedback", json{{"uid", uid}, {"content", "x"}, {"stars", 6}}.dump(), 400, 1},
        {"no such path", "/web2-player/steal", "{}", 404, 6},
    };
    for (const Case& c : cases) {
        auto [status, envelope] = Post(c.path, c.body);
        EXPECT_EQ(status, c.status) << c.name;
        // The default -99 equals no expected code, so an envelope without a code fails the
        // comparison.
        EXPECT_EQ(envelope.value("code", -99), c.code) << c.name;
        EXPECT_TRUE(envelope.contains("message") && envelope.contains("data")) << c.name;
        EXPECT_EQ(envelope.dump().find("c2VjcmV0"), std::string::npos) << c.name;
    }
    // The refused set and delete must have left the record unchanged.
    EXPECT_EQ(Post("/web2-player/get", WithToken("u=" + uid)).second["data"], "c2VjcmV0");
}

TEST_F(ServerFixture, TimeFeedbackAndTheBodyLimit) {
    auto [status, time] = Post("/web2-player/time2", json{{"sessionId", ""}, {"address", ""}});
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The server counts seconds from 1577836800 in Unix time, so the local clock is shifted to the
    // same base. Five seconds of tolerance cover the request itself.
    EXPECT_NEAR(time["data"].get<double>(), double(now - 1577836800), 5.0);

    EXPECT_EQ(
        Post("/feedback", json{{"uid", "abc"}, {"content", "great"}, {"email", nullptr}, {"stars", 4}}).second["data"],
        true);
    EXPECT_EQ(server->store().FeedbackCount(), 1);

    StopServer();
    StartServer(1024);
    // The data alone is 4096 bytes, well over the 1024 allowed since the restart.
    auto [bigStatus, big] = Post("/web2-player/set", WithToken("d=a", {{"data", std::string(4096, 'A')}}));
    EXPECT_EQ(bigStatus, 413);
    EXPECT_EQ(big.value("code", -99), 4);
    // The feedback stored before the restart is still there.
    EXPECT_EQ(server->store().FeedbackCount(), 1);
}

TEST_F(ServerFixture, ServesTheSongListAndContentFiles) {
    auto list = client->Get("/songlist?region=US&version=1.0.0");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->status, 200);
    const std::string base = "http://127.0.0.1:" + std::to_string(server->port()) + "/content/";
    // Relative paths gain the server's own content address, while the quotes around the name
    // survive.
    EXPECT_NE(list->body.find("\"Seven, the song\",Band,1," + base + "Songs/7.ogg," + base + "Charts/7.bin,"),
              std::string::npos)
        << list->body;
    // The space is escaped as %20, and the absolute link passes through unchanged.
    EXPECT_NE(list->body.find(base + "Covers/7%20a.bmp,https://cdn.example/7p.ogg"), std::string::npos);
    EXPECT_EQ(list->body.rfind("ID,DeluxeVersionID,SongName", 0), 0u);

    auto song = client->Get("/content/Songs/7.ogg");
    ASSERT_TRUE(song);
    EXPECT_EQ(song->status, 200);
    EXPECT_EQ(song->body, "OggS-bytes");
    // A missing file, two ways of climbing out of the content folder (plain and percent-encoded),
    // a folder, and a path outside /content/. Any error status will do.
    for (const char* path : {"/content/Songs/8.ogg", "/content/../data/tolva-server.db", "/content/%2e%2e/SongList.csv",
                             "/content/Songs", "/songs/7.ogg"}) {
        auto res = client->Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_GE(res->status, 400) << path;
        EXPECT_NE(res->body, "OggS-bytes") << path;
    }
    // Removing the list while the server runs must show at once, so an earlier answer may not be
    // served again.
    std::filesystem::remove(root / "content" / "SongList.csv");
    EXPECT_EQ(client->Get("/songlist")->status, 404);
}

TEST_F(ServerFixture, ServesTheRemoteValuesWithItsOwnAddress) {
    const std::filesystem::path file = root / "content" / TolvaServer::REMOTE_CONFIG_FILE;
    EXPECT_EQ(client->Get("/remote-config")->status, 404);
    struct Case {
        const char* name;
        std::string text;
        int status;
    };
    // The first case places {server} at several depths and twice in one string, next to a number
    // that must stay as it is. The others are valid JSON of the wrong kind and text that doesn't
    // parse.
    const Case cases[] = {
        {"an object", R"({"SONG_LIST_URL_139": "{server}/songlist", "GAME_BALANCE": {"rating": 3},
                          "CROSS_PROMO_INFO": {"tourPass": [{"coverUrls": ["{server}/a.png", "{server}{server}"]}]}})",
         200},
        {"no object", "[1, 2]", 500},
        {"broken", "{\"a\": ", 500},
    };
    const std::string self = "http://127.0.0.1:" + std::to_string(server->port());
    for (const Case& c : cases) {
        // Each case replaces the whole file under the running server, so the new text must be
        // picked up without a restart.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        auto res = client->Get("/remote-config");
        ASSERT_TRUE(res) << c.name;
        EXPECT_EQ(res->status, c.status) << c.name;
        if (c.status != 200) continue;
        const json values = json::parse(res->body);
        EXPECT_EQ(values["SONG_LIST_URL_139"], self + "/songlist");
        EXPECT_EQ(values["GAME_BALANCE"]["rating"], 3);
        EXPECT_EQ(values["CROSS_PROMO_INFO"]["tourPass"][0]["coverUrls"], json::array({self + "/a.png", self + self}));
    }
}

}  // namespace
