// tolva-server's request handlers on any body: the first byte picks the path, the rest is the
// body. No crash, no sanitizer report, and every answer is the envelope, its code 0 exactly
// when the status is 200. A player is signed up first, so that bodies that name it meet a
// player with a key; only its uid and the shipped sign-up key are known to the input.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "common/RequestToken.h"
#include "server/TolvaServer.h"
#include "tests/engine/TempFolder.h"

namespace fuzz {
// A failed check: a crash that the fuzzer reports with the input that caused it. (The server
// links no game code, so not the game's fuzz support.)
inline void Require(bool condition) {
    if (!condition) __builtin_trap();
}
}  // namespace fuzz

namespace {

constexpr const char* kSignUpKey = "fuzz-sign-up-key";
constexpr const char* kPaths[] = {"/web2-player/get",    "/web2-player/set", "/web2-player/link", "/web2-player/time2",
                                  "/web2-player/delete", "/feedback",        "/web2-player/steal"};

tolva::server::TolvaServer& Server() {
    // The server's data folder, of this process alone; made before the server, so it is removed
    // after the server has stopped when the process ends.
    static const testkit::TempFolder data("fuzz-server");
    static std::unique_ptr<tolva::server::TolvaServer> server = [] {
        tolva::server::TolvaServer::Options options;
        options.port = 0;
        options.dataDir = data.path();
        options.tokenSecret = kSignUpKey;
        options.maxBodyBytes = 64 * 1024;
        auto s = std::make_unique<tolva::server::TolvaServer>(options);
        std::string error;
        fuzz::Require(s->Start(error));
        // The player the seeds name: uid "f0f0f0f0f0f0f0f0", made by a set of its uid.
        const std::string prefix = "u=f0f0f0f0f0f0f0f0";
        const auto [status, answer] =
            s->AnswerPost("/web2-player/set", nlohmann::json{{"prefix", prefix},
                                                             {"token", tolva::DeriveRequestToken(kSignUpKey, prefix)},
                                                             {"data", "eA=="}}
                                                  .dump());
        fuzz::Require(status == 200);
        return s;
    }();
    return *server;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    tolva::server::TolvaServer& server = Server();
    const char* path = kPaths[data[0] % std::size(kPaths)];
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto [status, text] = server.AnswerPost(path, body);
    const auto envelope = nlohmann::json::parse(text, nullptr, false);
    fuzz::Require(envelope.is_object() && envelope.size() == 3);
    fuzz::Require(envelope.contains("code") && envelope["code"].is_number_integer());
    fuzz::Require(envelope.contains("message") && envelope["message"].is_string());
    fuzz::Require(envelope.contains("data"));
    fuzz::Require((status == 200) == (envelope["code"] == 0));
    fuzz::Require(status == 200 || status == 400 || status == 403 || status == 404 || status == 413 || status == 500);
    return 0;
}
