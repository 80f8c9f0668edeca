#pragma once
// tolva-server: the game's local backend, on cpp-httplib with its data in SQLite.
//
// Backend API. Every path is a POST of a JSON object, answered with the envelope
//   {"code": int, "message": string, "data": ...}      code 0 = success
// and "Content-Type: application/json; charset=utf-8". Failures also carry an HTTP error
// status (400, 403, 404, 413, 500); the envelope's code says what went wrong (ApiCode).
//   web2-player/get     {prefix, token}        data: the stored bundle, or "not_exist"
//   web2-player/set     {prefix, token, data}  data: the player's uid; the set that makes a
//                                              player (the first set of a device or account
//                                              prefix) answers uid + ":" + the player's key,
//                                              the only time the key is sent; a later set of
//                                              the prefix reaches that player, with its key
//   web2-player/link    {prefix, token, uid}   prefix = "d=", "p=", "a=" or "g=" + account id;
//                                              data: "success", "already-linked" or
//                                              "linked-to-other"
//   web2-player/time2   {}                     data: server time in shift seconds (Unix
//                                              seconds - 1577836800)
//   web2-player/delete  {uid, data}            data (request) = token of the uid; data: true
//   feedback            {uid, content, email, stars}   data: true
// A prefix is "u=" + uid, "p=" + games-service id, "d=" + device id (or "a=", "g="). A token is
// DeriveRequestToken(key, prefix) (common/RequestToken.h), for a deletion of the uid. The key
// is the player's own key for a request that reaches a player: get and set of a prefix that
// leads to it, link and delete of its uid (so an account is claimed only with the key of the
// uid claiming it). Only a request that reaches no player yet (get or set of an unknown
// prefix, a sign-up) is keyed with the sign-up key, tokenSecret. A wrong token is refused with
// code WrongToken and never reaches a player's data. Members other than these are ignored
// ("sessionId", "address").
//
// Song content, read from the content folder (by default the build's generated sample
// content), GET only:
//   songlist?region=R&version=V   the live song list: CONTENT/SongList.csv, its relative
//                                 links (audio, chart, covers, preview) made absolute
//                                 addresses under content/ of this server; region and
//                                 version are accepted and do not change the answer
//   content/<path>                the file CONTENT/<path> (audio, charts, covers), 404 when
//                                 there is none; paths that leave the folder are refused
//
// The server binds to 127.0.0.1 unless told otherwise, refuses bodies above the size limit
// (413, sized or chunked), answers malformed JSON with BadRequest, serves up to
// maxConnections connections at once (idle ones are closed after the keep-alive time), and stops when Stop is called
// from any thread (the executable calls it on SIGINT and SIGTERM).
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "server/ServerStore.h"

namespace httplib {
class Server;
struct Response;
}  // namespace httplib

namespace tolva::server {

enum class ApiCode : int {
    Ok = 0,
    BadRequest = 1,   // not JSON, not an object, a member missing or of the wrong type
    WrongToken = 2,   // the token is not the one of the player's key (or of the sign-up key)
    NotFound = 3,     // no such player (link, delete)
    TooLarge = 4,     // the body is above the size limit
    ServerError = 5,  // the database failed
    UnknownPath = 6,  // no such path or method
};

class TolvaServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 3000;  // 0: any free port
        std::filesystem::path dataDir = ".";
        std::filesystem::path contentDir;  // empty: no content is served
        // The sign-up key: it signs only the requests of players the server does not know yet.
        std::string tokenSecret;
        size_t maxBodyBytes = 1 << 20;
        // Threads made at start to serve connections; more are made while every one is busy,
        // up to maxConnections (one thread serves one connection at a time).
        int threads = 8;
        int maxConnections = 512;
        // How long an idle kept-alive connection is held open for its next request.
        int keepAliveSeconds = 1;
        // Added to the clock that time2 reports (tests of the game's server clock).
        int64_t clockOffsetSeconds = 0;
    };

    static constexpr const char* DATABASE_FILE = "tolva-server.db";
    // The remote values, in the content folder; served at /remote-config.
    static constexpr const char* REMOTE_CONFIG_FILE = "RemoteConfig.json";

    explicit TolvaServer(Options options);
    ~TolvaServer();
    TolvaServer(const TolvaServer&) = delete;
    TolvaServer& operator=(const TolvaServer&) = delete;

    // Opens the database and binds the port; false with the reason when either fails.
    bool Start(std::string& error);
    // Serves until Stop; returns at once when Start did not succeed.
    void Run();
    // Safe from any thread, and before Run has begun.
    void Stop();
    bool IsRunning() const;
    // The bound port, once Start succeeded.
    int port() const { return port_; }
    ServerStore& store() { return store_; }
    // GET requests of the song list and of content files answered so far (any status).
    int64_t ContentRequestCount() const { return contentRequests_.load(); }

    static std::string Envelope(ApiCode code, const std::string& message, const nlohmann::json& data);
    // Answers a backend POST as a connection gets it, without the connection (the fuzz target
    // of the handlers): the HTTP status and the envelope. Paths as the routes have them
    // ("/web2-player/get"); valid once Start succeeded.
    std::pair<int, std::string> AnswerPost(const std::string& path, const std::string& body) const;

private:
    void Routes();
    void Answer(const std::string& path, const std::string& body, httplib::Response& res) const;
    std::string SongListBody(const std::string& csv) const;
    // The remote values with this server's address filled in; empty when they are no JSON object.
    std::string RemoteConfigBody(const std::string& json) const;

    Options options_;
    ServerStore store_;
    std::unique_ptr<httplib::Server> http_;
    std::map<std::string, std::function<void(const nlohmann::json&, httplib::Response&)>> handlers_;
    int port_ = 0;
    std::atomic<bool> stopRequested_{false};
    std::atomic<int64_t> contentRequests_{0};
};

}  // namespace tolva::server
