#pragma once
// HTTP GET of a text for the song-list downloads. The transfer goes through a fetcher: the
// engine's HTTP client unless another is set (tests set a fake); it calls back on the main
// thread.
#include <functional>
#include <string>

struct SongListResponse {
    // False when no response came (no connection, time-out, aborted).
    bool hasResponse = false;
    int statusCode = 0;
    std::string body;
};

struct SongListRequest {
    std::string url;
    int maxRetries = 3;
    float timeoutSeconds = 5.0f;
};

using SongListFetcher = std::function<void(const SongListRequest&, std::function<void(SongListResponse)>)>;

class NetworkGetHelper {
public:
    // The body of a 2xx answer goes to `OnSuccess`; an answer with any other status, or no
    // answer at all, goes to `OnError`: an error page is no song list. Missing callbacks are skipped.
    static void SendGetRequest(const std::string& url, std::function<void(const std::string&)> OnSuccess,
                               std::function<void()> OnError);
    // The same with the request's own time-out and retries.
    static void SendGetRequest(const SongListRequest& request, std::function<void(const std::string&)> OnSuccess,
                               std::function<void()> OnError);

    static void SetFetcher(SongListFetcher fetcher);
    static bool HasFetcher();
};
