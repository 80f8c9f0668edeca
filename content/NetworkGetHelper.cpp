#include "content/NetworkGetHelper.h"

#include "engine/core/Log.h"

namespace {
SongListFetcher& Fetcher() {
    static SongListFetcher fetcher;
    return fetcher;
}
}  // namespace

void NetworkGetHelper::SetFetcher(SongListFetcher fetcher) { Fetcher() = std::move(fetcher); }
bool NetworkGetHelper::HasFetcher() { return static_cast<bool>(Fetcher()); }

void NetworkGetHelper::SendGetRequest(const std::string& url, std::function<void(const std::string&)> OnSuccess,
                                      std::function<void()> OnError) {
    if (!Fetcher()) {
        engine::Log::Error("NetworkGetHelper: no HTTP fetcher is set; GET " + url + " fails");
        if (OnError) OnError();
        return;
    }
    SongListRequest request;
    request.url = url;
    Fetcher()(request, [url, OnSuccess = std::move(OnSuccess), OnError = std::move(OnError)](SongListResponse r) {
        if (r.hasResponse && r.statusCode >= 200 && r.statusCode < 300) {
            if (OnSuccess) OnSuccess(r.body);
            return;
        }
        if (r.hasResponse)
            engine::Log::Warning("NetworkGetHelper: GET " + url + " answered with status " +
                                 std::to_string(r.statusCode));
        if (OnError) OnError();
    });
}
