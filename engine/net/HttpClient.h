#pragma once
// The HTTP client: libcurl's multi interface, polled once per frame by the frame loop
// (EarlyUpdate), so every callback runs on the main thread during a frame. TLS peers and
// host names are always verified against the system's certificate store.
//
//   HttpRequest req;
//   req.url = "https://example.org/list.csv";
//   req.timeoutSeconds = 5;
//   req.onCompleted = [](const HttpOperation& op) { if (op.succeeded()) Use(op.body()); };
//   HttpOperationPtr op = HttpClient::Send(std::move(req));
//
// An operation is awaitable in tasks (`co_await op;` resumes once it is done). Engine::Reset
// aborts every running exchange without calling its callbacks.
#include <cstddef>
#include <string>

#include "engine/net/HttpOperation.h"
#include "engine/net/HttpRequest.h"

namespace engine {

class HttpClient {
public:
    // Sets libcurl up and registers the per-frame poll. The application host calls it once at
    // start, as tests that fetch do; later calls do nothing. An exchange sent before fails.
    static void Start();
    static bool started();

    // Starts an exchange; the first transfer step happens at the next poll.
    static HttpOperationPtr Send(HttpRequest request);
    static HttpOperationPtr Get(const std::string& url, std::function<void(const HttpOperation&)> onCompleted = {},
                                float timeoutSeconds = 0.0f);
    static HttpOperationPtr Post(const std::string& url, std::string body, const std::string& contentType,
                                 std::function<void(const HttpOperation&)> onCompleted = {},
                                 float timeoutSeconds = 0.0f);

    // One transfer step of every running exchange, with their progress and completion
    // callbacks. The frame loop calls it; tests may too.
    static void Poll();
    static size_t ActiveCount();
    // Aborts everything without callbacks.
    static void AbortAll();

private:
    friend class HttpOperation;
    static void Finish(HttpOperation& op, HttpResult result, std::string error, bool notify);
};

}  // namespace engine
