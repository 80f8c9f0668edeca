#include "content/NetworkGetHelper.h"

#include "base/core/MyDebug.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpOperation.h"

namespace {

// Song lists are small texts; anything far larger is not one.
constexpr int64_t kMaxSongListBytes = 16 * 1024 * 1024;

// The game's own transfer: the engine's HTTP client, whose callbacks already run on the main
// thread. Any answer (whatever its status) is a response; only a transfer that got none is not.
void EngineFetch(const SongListRequest& request, std::function<void(SongListResponse)> done) {
    engine::HttpRequest http;
    http.url = request.url;
    http.timeoutSeconds = request.timeoutSeconds;
    http.retries = request.maxRetries;
    http.maxBodyBytes = kMaxSongListBytes;
    http.onCompleted = [done = std::move(done)](const engine::HttpOperation& op) {
        SongListResponse response;
        response.hasResponse =
            op.result() == engine::HttpResult::Success || op.result() == engine::HttpResult::ProtocolError;
        response.statusCode = op.statusCode();
        if (response.hasResponse) response.body = op.body();
        done(std::move(response));
    };
    engine::HttpClient::Send(std::move(http));
}

SongListFetcher& Fetcher() {
    static SongListFetcher fetcher = EngineFetch;
    return fetcher;
}
// A fresh game after Engine::Reset fetches through the engine's HTTP client.
const engine::ResetRegistrar kResetFetcher([] { Fetcher() = EngineFetch; });
}  // namespace

void NetworkGetHelper::SetFetcher(SongListFetcher fetcher) {
    // An empty fetcher puts the engine's HTTP client back.
    Fetcher() = fetcher ? std::move(fetcher) : SongListFetcher(EngineFetch);
}
bool NetworkGetHelper::HasFetcher() {
    return static_cast<bool>(Fetcher());
}

void NetworkGetHelper::SendGetRequest(const std::string& url, std::function<void(const std::string&)> OnSuccess,
                                      std::function<void()> OnError) {
    SongListRequest request;
    request.url = url;
    SendGetRequest(request, std::move(OnSuccess), std::move(OnError));
}

void NetworkGetHelper::SendGetRequest(const SongListRequest& request, std::function<void(const std::string&)> OnSuccess,
                                      std::function<void()> OnError) {
    const std::string& url = request.url;
    if (!Fetcher()) {
        MyDebug::LogError("NetworkGetHelper: no HTTP fetcher is set; GET " + url + " fails");
        if (OnError) OnError();
        return;
    }
    Fetcher()(request, [url, OnSuccess = std::move(OnSuccess), OnError = std::move(OnError)](SongListResponse r) {
        if (r.hasResponse && r.statusCode >= 200 && r.statusCode < 300) {
            if (OnSuccess) OnSuccess(r.body);
            return;
        }
        if (r.hasResponse)
            MyDebug::LogWarning("NetworkGetHelper: GET " + url + " answered with status " +
                                std::to_string(r.statusCode));
        if (OnError) OnError();
    });
}
