/*
 * Runs a real TolvaServer on a loopback port and checks its answers over HTTP, from player
 * accounts to content files and connection handling. The fixture gives each test its own folder,
 * starts the server on a second thread and talks to it through an httplib client. Requests about a
 * player carry a token derived from a key and a prefix: the shared sign-up key works until a
 * player exists, then that player's own key is needed. A test may stop and restart the server with
 * other limits; the data folder stays, so stored players and feedback carry over. Raw sockets take
 * the client's place where a connection must be held open.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "common/RequestToken.h"
#include "server/TolvaServer.h"

using nlohmann::json;
using tolva::DeriveRequestToken;
using tolva::server::TolvaServer;

namespace {

// The sign-up key, as the game's shipped settings hold it.
constexpr const char* kSecret = "test-secret";

// A player as the server made it: its uid and its own key.
struct Player {
    // Both stay empty when the sign-up answer could not be split.
    std::string uid, key;
};

// A server on an ephemeral loopback port with its own data and content folders.
class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name make the folder unique, so test processes running side
        // by side do not share a database. Leftovers under the same name are removed before use.
        root =
            std::filesystem::temp_directory_path() / ("tolva-server-test-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "content" / "Songs");
        std::ofstream(root / "content" / "Songs" / "7.ogg", std::ios::binary) << "OggS-bytes";
        // One song row with the cases the list test needs: a quoted title with a comma, relative
        // links, a cover name with a space and a link that is already absolute.
        std::ofstream(root / "content" / "SongList.csv", std::ios::binary)
            << "ID,DeluxeVersionID,SongName,Singer,Version,linkMP3,linkCSV\nint,int,string,string,int,string,string\n"
               "7,0,\"Seven, the song\",Band,1,Songs/7.ogg,Charts/7.bin,x,x,x,x,x,x,x,x,Covers/7 a.bmp,"
               "https://cdn.example/7p.ogg\n";
        StartServer();
    }
    void TearDown() override {
        // The server has to be down before its folder goes, since it works on files in there.
        StopServer();
        std::filesystem::remove_all(root);
    }

    // Call StopServer before calling this again: assigning to a std::thread that is still joinable
    // ends the program. The ASSERT leaves only this method, so a test that restarts the server
    // goes on after a failed start.
    void StartServer(size_t maxBody = 1 << 20, int keepAliveSeconds = 1) {
        TolvaServer::Options options;
        options.keepAliveSeconds = keepAliveSeconds;
        // Port 0 lets the system pick a free port; server->port() tells which one. It can differ
        // after each start, which is why the client is made anew below.
        options.port = 0;
        options.dataDir = root / "data";
        options.contentDir = root / "content";
        options.tokenSecret = kSecret;
        options.maxBodyBytes = maxBody;
        server = std::make_unique<TolvaServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(error)) << error;
        thread = std::thread([this] { server->Run(); });
        // Waits at most five seconds for the server loop. Running out of time is not reported
        // here; the requests that follow would fail instead.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server->IsRunning() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
        // Each request opens its own connection, so the fixture's client leaves no idle one behind
        // on the server.
        client->set_keep_alive(false);
    }
    // The order matters: Stop lets Run return, join waits for that, and only then may the server
    // be destroyed, because the thread still uses it. A second call finds no server and no
    // joinable thread and does nothing, so TearDown can follow a test that stopped the server
    // itself.
    void StopServer() {
        if (server) server->Stop();
        if (thread.joinable()) thread.join();
        server.reset();
    }

    // Posts and returns (HTTP status, envelope).
    std::pair<int, json> Post(const std::string& path, const std::string& body) {
        auto res = client->Post(path.c_str(), body, "application/json; charset=UTF-8");
        // Status 0 with a null value means that no HTTP answer came at all.
        if (!res) return {0, json()};
        // With exceptions off, a body that is not JSON gives a discarded value instead of
        // throwing.
        return {res->status, json::parse(res->body, nullptr, false)};
    }
    // Serialises a JSON value; a std::string goes to the overload above untouched, which lets a
    // test send broken JSON.
    std::pair<int, json> Post(const std::string& path, const json& body) { return Post(path, body.dump()); }
    // A request of `prefix` signed with `key` (by default the sign-up key).
    static json WithToken(const std::string& prefix, json body = json::object(), const std::string& key = kSecret) {
        body["sessionId"] = "";
        body["address"] = "";
        body["prefix"] = prefix;
        // The token belongs to this prefix: one derived for "d=other" is refused for "d=victim".
        body["token"] = DeriveRequestToken(key, prefix);
        return body;
    }
    // For requests about a player that exists already, where the sign-up key is no longer
    // accepted.
    static json Signed(const Player& player, const std::string& prefix, json body = json::object()) {
        return WithToken(prefix, std::move(body), player.key);
    }
    // Signs up with a device prefix; the answer is uid + ":" + the new player's key.
    Player SignUp(const std::string& devicePrefix, const std::string& bundle) {
        auto [status, answer] = Post("/web2-player/set", WithToken(devicePrefix, {{"data", bundle}}));
        const std::string data = answer.value("data", "");
        const size_t colon = data.find(':');
        EXPECT_EQ(status, 200) << answer;
        EXPECT_NE(colon, std::string::npos) << answer;
        // EXPECT does not stop the method, so a missing colon needs its own way out. Without it
        // npos + 1 would wrap to 0 and the whole answer would pass for both uid and key.
        if (colon == std::string::npos) return {};
        return {data.substr(0, colon), data.substr(colon + 1)};
    }

    std::filesystem::path root;
    std::unique_ptr<TolvaServer> server;
    std::unique_ptr<httplib::Client> client;
    // Must be joined before the fixture is destroyed, as destroying a joinable std::thread ends
    // the program.
    std::thread thread;
};

TEST_F(ServerFixture, PlayerLifeCycleFromFirstSetToDeletion) {
    auto [status, got] = Post("/web2-player/get", WithToken("d=device-1"));
    EXPECT_EQ(status, 200);
    EXPECT_EQ(got["code"], 0);
    // An unknown player is a normal answer with code 0, not an error.
    EXPECT_EQ(got["data"], "not_exist");

    const Player me = SignUp("d=device-1", "QUJD");
    EXPECT_EQ(me.uid.size(), 16u);
    EXPECT_EQ(me.key.size(), 64u);
    // The key goes out once: a later set of the player answers its uid alone.
    auto [s2, again] = Post("/web2-player/set", Signed(me, "d=device-1", {{"data", "QUJD"}}));
    EXPECT_EQ(again["data"], me.uid);

    // The uid and the device prefix lead to the same copy: what is set through "u=" below is read
    // back through "d=".
    EXPECT_EQ(Post("/web2-player/get", Signed(me, "u=" + me.uid)).second["data"], "QUJD");
    EXPECT_EQ(Post("/web2-player/get", Signed(me, "d=device-1")).second["data"], "QUJD");
    Post("/web2-player/set", Signed(me, "u=" + me.uid, {{"data", "REVG"}}));
    EXPECT_EQ(Post("/web2-player/get", Signed(me, "d=device-1")).second["data"], "REVG");

    EXPECT_EQ(Post("/web2-player/link", Signed(me, "p=gamer", {{"uid", me.uid}})).second["data"], "success");
    // Repeating a link is harmless and gets an answer of its own.
    EXPECT_EQ(Post("/web2-player/link", Signed(me, "p=gamer", {{"uid", me.uid}})).second["data"], "already-linked");
    EXPECT_EQ(Post("/web2-player/get", Signed(me, "p=gamer")).second["data"], "REVG");
    // Another player cannot take an account that is linked already.
    const Player other = SignUp("d=device-2", "eHl6");
    EXPECT_NE(other.uid, me.uid);
    EXPECT_NE(other.key, me.key);
    // The token is right for this player, so the request gets past the key check and is turned
    // down only because the account is taken.
    EXPECT_EQ(Post("/web2-player/link", Signed(other, "p=gamer", {{"uid", other.uid}})).second["data"],
              "linked-to-other");
    // No player has this uid, which gives code 3, the same code as deleting a player twice.
    EXPECT_EQ(Post("/web2-player/link", Signed(me, "p=x", {{"uid", "0000000000000000"}})).second["code"], 3);

    // Deletion carries no prefix: the token is derived from the uid and travels in the data field.
    auto [ds, deleted] =
        Post("/web2-player/delete", json{{"uid", me.uid}, {"data", DeriveRequestToken(me.key, me.uid)}});
    EXPECT_EQ(deleted["code"], 0);
    EXPECT_EQ(deleted["data"], true);
    // With the player gone, the sign-up key is enough to ask again, and the linked account has
    // gone along with the copy.
    EXPECT_EQ(Post("/web2-player/get", WithToken("u=" + me.uid)).second["data"], "not_exist");
    EXPECT_EQ(Post("/web2-player/get", WithToken("p=gamer")).second["data"], "not_exist");
    EXPECT_EQ(
        Post("/web2-player/delete", json{{"uid", me.uid}, {"data", DeriveRequestToken(me.key, me.uid)}}).second["code"],
        3);
}

// A stranger holds the shipped files (the sign-up key) and knows the victim's device id,
// games-service id and uid: every way at the victim's copy is refused with WrongToken, and the
// copy and its links stay as they were.
TEST_F(ServerFixture, TheSignUpKeyAndKnownIdsReachNoPlayersData) {
    const Player victim = SignUp("d=victim-device", "dmljdGlt");
    ASSERT_EQ(Post("/web2-player/link", Signed(victim, "p=victim-gamer", {{"uid", victim.uid}})).second["data"],
              "success");
    const Player stranger = SignUp("d=stranger-device", "c3RyYW5nZXI=");
    const std::string u = "u=" + victim.uid;
    // A token made with a key that is neither the server's sign-up key nor any player's.
    const std::string guessed = DeriveRequestToken("tolva-dev-token-secret-7f3c9a", u);
    // Each case has a well-formed body and differs in the prefix, the key or the uid. The last one
    // names the stranger's own uid, yet is refused too: once a player exists, linking takes that
    // player's key.
    struct Case {
        const char* name;
        std::string path;
        json body;
    } cases[] = {
        {"read by device id", "/web2-player/get", WithToken("d=victim-device")},
        {"read by games-service id", "/web2-player/get", WithToken("p=victim-gamer")},
        {"read by uid", "/web2-player/get", WithToken(u)},
        {"read by uid with another player's key", "/web2-player/get", Signed(stranger, u)},
        {"read with another key's token", "/web2-player/get", json{{"prefix", u}, {"token", guessed}}},
        {"read with an empty token", "/web2-player/get", json{{"prefix", u}, {"token", ""}}},
        {"overwrite by device id", "/web2-player/set", WithToken("d=victim-device", {{"data", "eA=="}})},
        {"overwrite by games-service id", "/web2-player/set", WithToken("p=victim-gamer", {{"data", "eA=="}})},
        {"overwrite by uid", "/web2-player/set", WithToken(u, {{"data", "eA=="}})},
        {"overwrite with another player's key", "/web2-player/set", Signed(stranger, u, {{"data", "eA=="}})},
        {"delete with the sign-up key", "/web2-player/delete",
         json{{"uid", victim.uid}, {"data", DeriveRequestToken(kSecret, victim.uid)}}},
        {"delete with another player's key", "/web2-player/delete",
         json{{"uid", victim.uid}, {"data", DeriveRequestToken(stranger.key, victim.uid)}}},
        {"claim the games-service id for the victim's uid", "/web2-player/link",
         WithToken("p=victim-gamer", {{"uid", victim.uid}})},
        {"attach an account to the victim's uid", "/web2-player/link",
         WithToken("p=stranger-gamer", {{"uid", victim.uid}})},
        {"attach an account with another player's key", "/web2-player/link",
         Signed(stranger, "p=stranger-gamer", {{"uid", victim.uid}})},
        {"claim for oneself with the sign-up key", "/web2-player/link",
         WithToken("p=new-gamer", {{"uid", stranger.uid}})},
    };
    for (const Case& c : cases) {
        auto [status, envelope] = Post(c.path, c.body);
        EXPECT_EQ(status, 403) << c.name;
        // A missing code reads as -99, which no case expects, so it shows up as a failure instead
        // of throwing.
        EXPECT_EQ(envelope.value("code", -99), 2) << c.name;
        EXPECT_TRUE(envelope["data"].is_null()) << c.name;
    }
    // Signed with its own key, the stranger still cannot take an account that is linked.
    EXPECT_EQ(Post("/web2-player/link", Signed(stranger, "p=victim-gamer", {{"uid", stranger.uid}})).second["data"],
              "linked-to-other");
    // Each overwrite case sent "eA==", so a single one getting through would show here as a
    // changed copy.
    EXPECT_EQ(Post("/web2-player/get", Signed(victim, "p=victim-gamer")).second["data"], "dmljdGlt");
    EXPECT_EQ(Post("/web2-player/get", Signed(victim, "d=victim-device")).second["data"], "dmljdGlt");
    // Neither attempt to attach this account left a link behind, so it still leads to no player.
    EXPECT_EQ(Post("/web2-player/get", WithToken("p=stranger-gamer")).second["data"], "not_exist");
}

// A database of a server from before player keys: its players get an empty key, which no
// request matches, not even one signed with the sign-up key as before.
TEST_F(ServerFixture, PlayersFromBeforeKeysAreReachedByNoRequest) {
    // The fixture has already started a server on this folder; it must let go of the database
    // before the tables are rebuilt.
    StopServer();
    {
        std::filesystem::create_directories(root / "data");
        // Opening the store once creates the database file with its present tables. The scope
        // closes before sqlite3 opens the same file below.
        tolva::server::ServerStore old;
        std::string error;
        ASSERT_TRUE(old.Open(root / "data" / TolvaServer::DATABASE_FILE, error)) << error;
    }
    // Drop the key column the way an old database never had it: rebuild the table without it.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((root / "data" / TolvaServer::DATABASE_FILE).c_str(), &db), SQLITE_OK);
        // Puts back a players table without the key column, holding one row. The identities table
        // is dropped as well, so the next start has to cope with both.
        ASSERT_EQ(sqlite3_exec(db,
                               "DROP TABLE identities; DROP TABLE players; "
                               "CREATE TABLE players (uid TEXT PRIMARY KEY, bundle TEXT NOT NULL DEFAULT '', "
                               "created_at INTEGER NOT NULL, updated_at INTEGER NOT NULL); "
                               "INSERT INTO players VALUES ('0123456789abcdef', 'b2xk', 1, 1);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    // Starting on the rebuilt file has to bring its tables up to date, or the sign-up at the end
    // could not store a key.
    StartServer();
    // The two requests differ only in the key their token is derived from, and both end with code
    // 2.
    EXPECT_EQ(Post("/web2-player/get", WithToken("u=0123456789abcdef")).second["code"], 2);
    EXPECT_EQ(Post("/web2-player/get", WithToken("u=0123456789abcdef", {}, "")).second["code"], 2);
    // New players still get a full key on a database that was brought up to date.
    EXPECT_EQ(SignUp("d=after-the-upgrade", "bmV3").key.size(), 64u);
}

TEST_F(ServerFixture, RefusesWrongTokensAndBadRequests) {
    // This player's bundle is the text that no refusal below may contain.
    const Player victim = SignUp("d=victim", "c2VjcmV0");
    const std::string uid = victim.uid;
    struct Case {
        const char* name;
        std::string path;
        // Kept as text, not as a JSON value, so that a cut-off document and an empty body can be
        // sent too.
        std::string body;
        int status;
        // Goes with the HTTP status: 403 with code 2, 400 with 1, 404 with 6. The link of a uid
        // prefix shows the order of the checks: its token comes from the sign-up key and would not
        // fit this player, yet the answer is 400, so the kind of prefix is checked before the
        // token.
        int code;
    } cases[] = {
        {"token of another prefix", "/web2-player/get",
         json{{"prefix", "d=victim"}, {"token", DeriveRequestToken(victim.key, "d=other")}}.dump(), 403, 2},
        {"token of another secret", "/web2-player/get",
         json{{"prefix", "u=" + uid}, {"token", DeriveRequestToken("guess", "u=" + uid)}}.dump(), 403, 2},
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
        EXPECT_EQ(envelope.value("code", -99), c.code) << c.name;
        // Refusals keep the full envelope, so a client can read the same fields whatever the
        // outcome.
        EXPECT_TRUE(envelope.contains("message") && envelope.contains("data")) << c.name;
        EXPECT_EQ(envelope.dump().find("c2VjcmV0"), std::string::npos) << c.name;
    }
    // The refused set with "eA==" changed nothing.
    EXPECT_EQ(Post("/web2-player/get", Signed(victim, "u=" + uid)).second["data"], "c2VjcmV0");
}

TEST_F(ServerFixture, TimeFeedbackAndTheBodyLimit) {
    auto [status, time] = Post("/web2-player/time2", json{{"sessionId", ""}, {"address", ""}});
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The server counts seconds from a later start than the system clock does, hence the
    // subtraction. Five seconds of slack cover the time between the answer and the clock reading
    // here.
    EXPECT_NEAR(time["data"].get<double>(), double(now - 1577836800), 5.0);

    // A null email is accepted, and so are 4 stars, where 6 was out of range in the test before.
    EXPECT_EQ(
        Post("/feedback", json{{"uid", "abc"}, {"content", "great"}, {"email", nullptr}, {"stars", 4}}).second["data"],
        true);
    EXPECT_EQ(server->store().FeedbackCount(), 1);

    StopServer();
    // The same data folder with a limit of 1024 bytes: the 4096 letters of the next body are over
    // it before its other fields are counted.
    StartServer(1024);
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
    // Relative links come back as absolute ones under the address the client used, so the expected
    // text depends on the port of this run.
    const std::string base = "http://127.0.0.1:" + std::to_string(server->port()) + "/content/";
    // The quotes around the title must survive the rewriting, since the comma inside would
    // otherwise split it into two columns.
    EXPECT_NE(list->body.find("\"Seven, the song\",Band,1," + base + "Songs/7.ogg," + base + "Charts/7.bin,"),
              std::string::npos)
        << list->body;
    // The space in the cover name is escaped as %20, while the link that was absolute already
    // passes through unchanged.
    EXPECT_NE(list->body.find(base + "Covers/7%20a.bmp,https://cdn.example/7p.ogg"), std::string::npos);
    // A search with rfind from position 0 can match only at the very start, so the header line
    // must still come first.
    EXPECT_EQ(list->body.rfind("ID,DeluxeVersionID,SongName", 0), 0u);

    auto song = client->Get("/content/Songs/7.ogg");
    ASSERT_TRUE(song);
    EXPECT_EQ(song->status, 200);
    EXPECT_EQ(song->body, "OggS-bytes");
    // A file that does not exist, two paths that climb out of the content folder (plain and
    // percent-encoded), a folder, and a path without the content prefix. Any error status will do,
    // as long as no file comes back.
    for (const char* path : {"/content/Songs/8.ogg", "/content/../data/tolva-server.db", "/content/%2e%2e/SongList.csv",
                             "/content/Songs", "/songs/7.ogg"}) {
        auto res = client->Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_GE(res->status, 400) << path;
        EXPECT_NE(res->body, "OggS-bytes") << path;
    }
    // Removed while the server runs: the 404 shows that the list is looked up for each request and
    // not kept from the start.
    std::filesystem::remove(root / "content" / "SongList.csv");
    EXPECT_EQ(client->Get("/songlist")->status, 404);
}

TEST_F(ServerFixture, ServesTheRemoteValuesWithItsOwnAddress) {
    const std::filesystem::path file = root / "content" / TolvaServer::REMOTE_CONFIG_FILE;
    // The fixture writes no such file, so the first request finds nothing.
    EXPECT_EQ(client->Get("/remote-config")->status, 404);
    struct Case {
        const char* name;
        std::string text;
        int status;
    };
    // The placeholder has to be replaced at any depth and more than once within a string, while
    // numbers stay numbers. An array is valid JSON but no set of values, so it gets 500 like the
    // broken text.
    const Case cases[] = {
        {"an object", R"({"SONG_LIST_URL_139": "{server}/songlist", "GAME_BALANCE": {"rating": 3},
                          "CROSS_PROMO_INFO": {"tourPass": [{"coverUrls": ["{server}/a.png", "{server}{server}"]}]}})",
         200},
        {"no object", "[1, 2]", 500},
        {"broken", "{\"a\": ", 500},
    };
    const std::string self = "http://127.0.0.1:" + std::to_string(server->port());
    for (const Case& c : cases) {
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // in the file before the request goes out. The server picks up each new text without a
        // restart.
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

// A raw connection to the server, to hold it open, send what a client would and read answers.
class RawConnection {
public:
    // A failed connect does not throw; it is kept in connected_, which the caller has to check.
    explicit RawConnection(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~RawConnection() { ::close(fd_); }
    // A copy would close the same descriptor a second time.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return connected_; }
    bool Send(const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns writing to
            // a closed connection into an error return; without it the signal could end the whole
            // test process.
            const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }
    // A kept-alive request of the server time.
    bool SendTimeRequest() {
        return Send(
            "POST /web2-player/time2 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\n"
            "Content-Type: application/json\r\nContent-Length: 2\r\n\r\n{}");
    }
    // Reads one answer with a Content-Length; empty when the connection closes or nothing
    // comes within `seconds`.
    std::string ReadAnswer(double seconds) {
        // One deadline for the whole answer: several small pieces do not extend the wait.
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000));
        for (;;) {
            const size_t end = buffer_.find("\r\n\r\n");
            if (end != std::string::npos) {
                size_t length = 0;
                // The length counts only when it stands inside the header, not in the body. The 16
                // skips "Content-Length: ", and stoul stops at the line end. Without the field the
                // answer ends at the blank line.
                const size_t at = buffer_.find("Content-Length: ");
                if (at != std::string::npos && at < end) length = std::stoul(buffer_.substr(at + 16));
                // With the blank line found at 100 and a length of 20, the answer is complete at
                // 124 bytes. Whatever follows stays in buffer_ for the next call.
                if (buffer_.size() >= end + 4 + length) {
                    std::string answer = buffer_.substr(0, end + 4 + length);
                    buffer_.erase(0, end + 4 + length);
                    return answer;
                }
            }
            if (!WaitReadable(until)) return {};
            char chunk[4096];
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) return {};
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }
    // True when the server closes the connection within `seconds`.
    bool ClosedWithin(double seconds) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000));
        // A close wakes poll just as data does; recv then returns 0, or less on an error. Bytes
        // that still arrive are dropped, so no answer can be read after this.
        while (WaitReadable(until)) {
            char chunk[256];
            if (::recv(fd_, chunk, sizeof chunk, 0) <= 0) return true;
        }
        return false;
    }

private:
    bool WaitReadable(std::chrono::steady_clock::time_point until) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        // A negative timeout would make poll wait without end, so a passed deadline returns here.
        // Less than a millisecond left rounds down to 0 and counts as passed.
        if (left.count() <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, static_cast<int>(left.count())) > 0;
    }
    int fd_;
    bool connected_ = false;
    // Bytes received but not yet handed out by ReadAnswer.
    std::string buffer_;
};

// Idle kept-alive connections hold no thread that a newcomer needs: with 256 of them open
// (and kept open far longer than the test runs), a new client is answered within a second,
// and every idle one is still served afterwards. Idle connections are closed after the
// keep-alive time.
TEST_F(ServerFixture, ANewcomerIsAnsweredAtOnceBehindHundredsOfIdleKeptAliveConnections) {
    StopServer();
    // Sixty seconds of keep-alive, so that no connection is dropped for idleness while the test is
    // busy opening the others.
    StartServer(1 << 20, 60);
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 256; ++i) {
        idle.push_back(std::make_unique<RawConnection>(server->port()));
        ASSERT_TRUE(idle.back()->connected()) << i;
        ASSERT_TRUE(idle.back()->SendTimeRequest()) << i;
        // Waiting for the answer makes sure that the connection has been served once and is now
        // idle, not merely accepted.
        ASSERT_NE(idle.back()->ReadAnswer(10.0).find("200 OK"), std::string::npos) << i;
    }
    httplib::Client newcomer("127.0.0.1", server->port());
    // The timeouts are the actual check: a server whose threads were all held by idle connections
    // would leave this request without an answer.
    newcomer.set_connection_timeout(1, 0);
    newcomer.set_read_timeout(1, 0);
    const auto res = newcomer.Post("/web2-player/time2", "{}", "application/json");
    ASSERT_TRUE(res) << "no answer within a second behind 256 idle connections";
    EXPECT_EQ(res->status, 200);
    // Steps of 51 sample six of them, 0, 51, 102, 153, 204 and 255, so the oldest and the newest
    // are both included.
    for (size_t i = 0; i < idle.size(); i += 51) {
        ASSERT_TRUE(idle[i]->SendTimeRequest()) << i;
        EXPECT_NE(idle[i]->ReadAnswer(5.0).find("200 OK"), std::string::npos) << i;
    }

    // With the keep-alive time at one second, an idle connection is let go.
    idle.clear();
    StopServer();
    StartServer(1 << 20, 1);
    // Two kinds of idleness are tried: a connection that falls quiet after one answer, and below
    // one that never sends a request. Both must be closed well within five seconds.
    RawConnection quiet(server->port());
    ASSERT_TRUE(quiet.SendTimeRequest());
    ASSERT_NE(quiet.ReadAnswer(5.0).find("200 OK"), std::string::npos);
    EXPECT_TRUE(quiet.ClosedWithin(5.0));
    RawConnection silent(server->port());  // connected, never a byte
    EXPECT_TRUE(silent.ClosedWithin(5.0));
}

// A chunked body is held to the same limit as one with a length: a 50 MB chunked bundle is
// refused with TooLarge and stored nowhere, a small chunked one is read as any body.
TEST_F(ServerFixture, AChunkedBodyIsHeldToTheSizeLimit) {
    const std::string prefix = "d=chunked";
    // Builds a body of unknown length, a JSON object whose data string holds the given number of
    // letters. Each call returns a new provider with its own progress, so the big and the small
    // upload do not affect each other.
    auto chunked = [&](size_t bytes) {
        const std::string head =
            "{\"prefix\":\"" + prefix + "\",\"token\":\"" + DeriveRequestToken(kSecret, prefix) + "\",\"data\":\"";
        size_t left = bytes;
        return httplib::ContentProviderWithoutLength(
            [head, left, started = false](size_t, httplib::DataSink& sink) mutable {
                // httplib calls this again and again until done. For 1000 letters it takes three
                // calls: the opening of the object, all the letters in one piece, then the closing
                // quote and brace.
                if (!started) {
                    started = true;
                    return sink.write(head.data(), head.size());
                }
                if (left == 0) {
                    sink.write("\"}", 2);
                    sink.done();
                    return true;
                }
                static const std::string block(64 * 1024, 'A');
                const size_t n = std::min(left, block.size());
                // The last piece may be shorter than 64 KiB; n never exceeds left, so the count
                // stops exactly at 0.
                left -= n;
                return sink.write(block.data(), n);
            });
    };
    // 50 MiB go out in 800 blocks, against the fixture's limit of 1 MiB.
    auto big = client->Post("/web2-player/set", chunked(50u << 20), "application/json");
    if (big) {  // the server may also close the connection while the client still sends
        EXPECT_EQ(big->status, 413);
        EXPECT_EQ(json::parse(big->body, nullptr, false).value("code", -99), 4) << big->body;
    }
    // Holds whether or not an answer was read: the refused sign-up must not have made a player.
    EXPECT_EQ(Post("/web2-player/get", WithToken(prefix)).second["data"], "not_exist");

    auto small = client->Post("/web2-player/set", chunked(1000), "application/json");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->status, 200) << small->body;
    // A colon means uid and key were handed out, so the prefix, the token and the data were all
    // read from the chunks.
    EXPECT_NE(json::parse(small->body, nullptr, false).value("data", "").find(':'), std::string::npos);
}

}  // namespace
