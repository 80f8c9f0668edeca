#pragma once
// What to send: method, address, headers, body and the limits of one exchange.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class HttpOperation;

enum class HttpMethod { Get = 0, Post = 1 };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    // Only http:// and https:// addresses are sent; anything else ends as a connection error
    // without touching the network (local files are read with LocalFile, never from here).
    std::string url;
    HttpHeaders headers;
    std::string body;  // POST body, sent as given
    // Whole exchange, in seconds of wall time; 0 or less: no limit. Network time is real
    // time even when the frame loop runs on the virtual clock.
    float timeoutSeconds = 0.0f;
    // Connecting alone; 0 or less: libcurl's default.
    float connectTimeoutSeconds = 0.0f;
    // Extra attempts after an attempt that got no response (connection error or time-out).
    // A response with any status is final.
    int retries = 0;
    // A body larger than this ends the exchange as a data-processing error; 0: no limit.
    // Downloads are untrusted, so callers that keep bodies in memory should set one.
    int64_t maxBodyBytes = 0;
    // Callbacks are dropped, and the exchange aborted, once this owner is gone.
    LifeToken owner;

    // Called on the main thread, at most once per frame while the body arrives:
    // (downloaded bytes, total bytes or -1 when the server did not say).
    std::function<void(int64_t downloaded, int64_t total)> onProgress;
    // Called once on the main thread when the exchange ends, whatever the result.
    std::function<void(const HttpOperation&)> onCompleted;
};

}  // namespace engine
