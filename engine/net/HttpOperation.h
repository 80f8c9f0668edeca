#pragma once
// One exchange of the HTTP client, as the caller sees it: state, progress, and once done
// the result kind, status, headers and body. Shared between the client and the caller;
// read on the main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EnumTable.h"
#include "engine/net/HttpRequest.h"

namespace engine {

// How an exchange ended.
//   Success              a response with status 200-299 or 304
//   ConnectionError      no response: address refused, host unknown, TLS failure, bad scheme
//   ProtocolError        a response with any other status (the body is kept, e.g. a 404 page)
//   DataProcessingError  the response could not be taken in (too large, bad encoding)
//   Timeout              the time-out passed before the exchange ended
//   Aborted              the caller aborted it (or its owner went away)
#define TOLVA_HTTP_RESULT_VALUES(X) \
    X(InProgress) X(Success) X(ConnectionError) X(ProtocolError) X(DataProcessingError) X(Timeout) X(Aborted)
enum class HttpResult { TOLVA_HTTP_RESULT_VALUES(TOLVA_ENUM_VALUE) };

std::string_view HttpResultName(HttpResult result);

class HttpOperation {
public:
    explicit HttpOperation(HttpRequest request);
    ~HttpOperation();
    HttpOperation(const HttpOperation&) = delete;
    HttpOperation& operator=(const HttpOperation&) = delete;

    const std::string& url() const { return request_.url; }
    HttpMethod method() const { return request_.method; }

    bool isDone() const { return result_ != HttpResult::InProgress; }
    HttpResult result() const { return result_; }
    bool succeeded() const { return result_ == HttpResult::Success; }
    // 0 until a status line has arrived.
    int statusCode() const { return statusCode_; }
    // The reason phrase of the status line ("Not Found"); the standard phrase when the
    // server sent none (HTTP/2).
    const std::string& statusMessage() const { return statusMessage_; }
    // Why it failed, for log lines; empty on success.
    const std::string& error() const { return error_; }
    // Header lookups ignore case; the last value of a repeated header wins.
    std::string responseHeader(std::string_view name) const;
    const HttpHeaders& responseHeaders() const { return responseHeaders_; }
    const std::string& body() const { return body_; }
    std::vector<uint8_t> bytes() const { return {body_.begin(), body_.end()}; }

    int64_t downloadedBytes() const { return downloaded_; }
    // -1 while unknown.
    int64_t totalBytes() const { return total_; }
    // 0..1; 0 while the total is unknown, 1 once done successfully.
    float progress() const;
    // Attempts made so far (1 + retries used).
    int attempts() const { return attempts_; }

    // Stops the exchange; the completion callback runs at once with Aborted. Nothing when
    // it is already done.
    void Abort();

private:
    friend class HttpClient;
    friend struct HttpClientAccess;
    friend struct HttpClientSetup;
    HttpRequest request_;
    HttpResult result_ = HttpResult::InProgress;
    int statusCode_ = 0;
    std::string statusMessage_;
    std::string error_;
    HttpHeaders responseHeaders_;
    std::string body_;
    int64_t downloaded_ = 0;
    int64_t total_ = -1;
    int64_t reportedBytes_ = -1;
    int attempts_ = 0;
    bool tooLarge_ = false;
    void* easy_ = nullptr;  // the libcurl handle while running
    void* headerList_ = nullptr;
};

using HttpOperationPtr = std::shared_ptr<HttpOperation>;

}  // namespace engine

TOLVA_ENUM_TABLE(engine::HttpResult, TOLVA_HTTP_RESULT_VALUES)
