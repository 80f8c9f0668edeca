/*
 * Runs HTTP exchanges on the frame loop through one libcurl multi handle. Send creates an
 * operation, sets up its transfer and puts it in `active`; Poll moves the transfers on, reports
 * progress, retries and hands ended ones to Finish. Failures found in Send also wait in `active`,
 * so Poll delivers them the same way. libcurl holds raw pointers into a running operation, and
 * `active` is what keeps it alive, so it must stay listed until its handle is removed.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct ClientState {
    // libcurl is set up with the first exchange, not at Start: a run that fetches nothing
    // never loads it (it is opened on first use).
    CURLM* multi = nullptr;
    bool started = false;
    std::vector<HttpOperationPtr> active;
    bool registered = false;
};

ClientState& State() {
    static ClientState state;
    return state;
}

CURLM* Multi() {
    ClientState& s = State();
    if (!s.multi) {
        // survives Engine::Reset: the transfer library is started once per process
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        s.multi = curl_multi_init();
    }
    return s.multi;
}

// Stands in when the status line has no reason text, as with HTTP/2; a code not listed gives an
// empty string.
std::string StandardReason(int code) {
    switch (code) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 304:
            return "Not Modified";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 408:
            return "Request Timeout";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return {};
    }
}

bool HasHttpScheme(const std::string& url) {
    std::string lower;
    for (size_t i = 0; i < url.size() && i < 8; ++i) lower += char(std::tolower(static_cast<unsigned char>(url[i])));
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

// Also takes off the line break that libcurl leaves at the end of a header line.
std::string Trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

}  // namespace

// Private access for the libcurl callbacks above.
struct HttpClientAccess {
    static size_t Write(HttpOperation& op, const char* data, size_t n) {
        // Checked before appending: with 90 bytes stored and a limit of 100, a chunk of 20 is
        // refused whole and body_ keeps its 90. A limit of zero or less means no limit.
        if (op.request_.maxBodyBytes > 0 && int64_t(op.body_.size() + n) > op.request_.maxBodyBytes) {
            op.tooLarge_ = true;
            return 0;  // libcurl ends the transfer with a write error
        }
        op.body_.append(data, n);
        op.downloaded_ = int64_t(op.body_.size());
        return n;
    }
    static void Header(HttpOperation& op, std::string line) {
        line = Trim(std::move(line));
        if (line.rfind("HTTP/", 0) == 0) {
            // A new status line (after a redirect or a 100 Continue) starts a new header set.
            op.responseHeaders_.clear();
            size_t sp1 = line.find(' ');
            if (sp1 == std::string::npos) return;
            size_t sp2 = line.find(' ', sp1 + 1);
            // "HTTP/1.1 404 Not Found" has spaces at 8 and 12, which gives "404" and "Not Found".
            // "HTTP/2 200" has no second space; the length then comes out huge and substr stops at
            // the end of the line.
            op.statusCode_ = std::atoi(line.substr(sp1 + 1, sp2 - sp1 - 1).c_str());
            op.statusMessage_ = sp2 == std::string::npos ? std::string() : Trim(line.substr(sp2 + 1));
            if (op.statusMessage_.empty()) op.statusMessage_ = StandardReason(op.statusCode_);
            return;
        }
        size_t colon = line.find(':');
        // The blank line that ends a header block has no colon and is dropped here. The first
        // colon splits the line, so a value may contain more of them.
        if (colon == std::string::npos || colon == 0) return;
        op.responseHeaders_.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
};

namespace {

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* op = static_cast<HttpOperation*>(user);
    return HttpClientAccess::Write(*op, data, size * count);
}

size_t WriteHeader(char* data, size_t size, size_t count, void* user) {
    auto* op = static_cast<HttpOperation*>(user);
    HttpClientAccess::Header(*op, std::string(data, size * count));
    // libcurl takes any other count as an error and ends the transfer, so lines that Header skips
    // are still reported as consumed.
    return size * count;
}

}  // namespace

void HttpClient::Start() {
    ClientState& s = State();
    if (s.started) return;
    s.started = true;
    if (!s.registered) {
        s.registered = true;
        Engine::Get().AddSystem(FramePhase::EarlyUpdate, 50, [] { HttpClient::Poll(); });
        Engine::Get().AddResetHook([] { HttpClient::AbortAll(); });
    }
}

bool HttpClient::started() {
    return State().started;
}

// Builds (or rebuilds, for a retry) the libcurl handle of an operation.
struct HttpClientSetup {
    // Prepares one attempt. What the previous attempt left is cleared, so a retry does not append
    // to an old body. The handle is just registered here; data flows once Poll calls
    // curl_multi_perform. On failure easy_ stays null, which Poll takes as the sign to fail the
    // operation.
    static bool Start(HttpOperation& op, std::string& error) {
        CURLM* multi = Multi();
        CURL* easy = multi ? curl_easy_init() : nullptr;
        if (!easy) {
            error = "could not create a transfer";
            return false;
        }
        op.easy_ = easy;
        op.body_.clear();
        op.responseHeaders_.clear();
        op.statusCode_ = 0;
        op.statusMessage_.clear();
        op.downloaded_ = 0;
        op.total_ = -1;
        op.reportedBytes_ = -1;
        op.tooLarge_ = false;
        ++op.attempts_;

        const HttpRequest& r = op.request_;
        curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &op);
        // Only the web: a downloaded address must never reach local files or other schemes,
        // also through a redirect.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // what libcurl can decode
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &op);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, WriteHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &op);
        // 2.5 seconds becomes 2500 ms. Zero or less leaves libcurl's default, which for the total
        // time is no limit.
        if (r.timeoutSeconds > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(r.timeoutSeconds * 1000.0f));
        if (r.connectTimeoutSeconds > 0) {
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(r.connectTimeoutSeconds * 1000.0f));
        }
        if (r.method == HttpMethod::Post) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.body.size()));
            // libcurl does not copy the body but reads it from request_ during the transfer, so it
            // must not change meanwhile. The explicit size lets it contain zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
        }
        if (op.headerList_) curl_slist_free_all(static_cast<curl_slist*>(op.headerList_));
        curl_slist* list = nullptr;
        for (const auto& [name, value] : r.headers) list = curl_slist_append(list, (name + ": " + value).c_str());
        // libcurl would otherwise wait a second for a 100 Continue on larger POST bodies.
        list = curl_slist_append(list, "Expect:");
        // The list is not copied either, so the operation keeps it until Stop frees it.
        op.headerList_ = list;
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);

        curl_multi_add_handle(multi, easy);
        return true;
    }

    // The easy handle has to leave the multi handle before its cleanup, and the header list goes
    // last because the transfer refers to it. A second call finds null pointers and does nothing.
    static void Stop(HttpOperation& op) {
        if (op.easy_) {
            curl_multi_remove_handle(State().multi, static_cast<CURL*>(op.easy_));
            curl_easy_cleanup(static_cast<CURL*>(op.easy_));
            op.easy_ = nullptr;
        }
        if (op.headerList_) {
            curl_slist_free_all(static_cast<curl_slist*>(op.headerList_));
            op.headerList_ = nullptr;
        }
    }
};

// Does not call onCompleted itself, even on failure. That happens in Poll, so the caller has the
// returned pointer before its callback runs.
HttpOperationPtr HttpClient::Send(HttpRequest request) {
    auto op = std::make_shared<HttpOperation>(std::move(request));
    if (!started()) {
        // Completes (as a failure) once the client is started and polled.
        Log::Error("HttpClient: not started; " + op->request_.url + " is not fetched");
        op->error_ = "the HTTP client is not started";
        State().active.push_back(op);
        return op;
    }
    if (!HasHttpScheme(op->request_.url)) {
        // Completes on the next poll like any other failure, so callers see one path.
        op->error_ = "unsupported address: only http and https are fetched";
        State().active.push_back(op);
        return op;
    }
    std::string error;
    if (!HttpClientSetup::Start(*op, error)) op->error_ = error;
    State().active.push_back(op);
    return op;
}

HttpOperationPtr HttpClient::Get(const std::string& url, std::function<void(const HttpOperation&)> onCompleted,
                                 float timeoutSeconds) {
    HttpRequest r;
    r.url = url;
    r.timeoutSeconds = timeoutSeconds;
    r.onCompleted = std::move(onCompleted);
    return Send(std::move(r));
}

HttpOperationPtr HttpClient::Post(const std::string& url, std::string body, const std::string& contentType,
                                  std::function<void(const HttpOperation&)> onCompleted, float timeoutSeconds) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = url;
    r.body = std::move(body);
    if (!contentType.empty()) r.headers.emplace_back("Content-Type", contentType);
    r.timeoutSeconds = timeoutSeconds;
    r.onCompleted = std::move(onCompleted);
    return Send(std::move(r));
}

// Ends an operation for good. The handle is released and the operation leaves `active` before the
// callback, so the callback can send again or abort everything without meeting this one. The
// callback is skipped when `notify` is false or the owner is cancelled.
void HttpClient::Finish(HttpOperation& op, HttpResult result, std::string error, bool notify) {
    HttpClientSetup::Stop(op);
    op.result_ = result;
    op.error_ = std::move(error);
    if (result != HttpResult::Success && op.error_.empty()) op.error_ = std::string(HttpResultName(result));
    // Keep the caller's operation alive through its callback, then drop it from the list.
    HttpOperationPtr keep;
    auto& active = State().active;
    auto it = std::find_if(active.begin(), active.end(), [&](const HttpOperationPtr& p) { return p.get() == &op; });
    if (it != active.end()) {
        keep = *it;
        active.erase(it);
    }
    if (!notify || op.request_.owner.IsCancelled()) return;
    // Moved out so that the callback and what it captures are released on return, even if the
    // caller keeps the operation.
    auto done = std::move(op.request_.onCompleted);
    op.request_.onProgress = nullptr;
    if (done) done(op);
}

namespace {

HttpResult Classify(CURLcode code, const HttpOperation& op, bool tooLarge) {
    if (code == CURLE_OK) {
        int s = op.statusCode();
        // To libcurl a 404 or 500 is a completed transfer, so the status decides here. 304 tells a
        // conditional request that the caller's copy is still current, so it counts as success.
        return (s >= 200 && s <= 299) || s == 304 ? HttpResult::Success : HttpResult::ProtocolError;
    }
    if (tooLarge) return HttpResult::DataProcessingError;
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return HttpResult::Timeout;
        case CURLE_WRITE_ERROR:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_FILESIZE_EXCEEDED:
            return HttpResult::DataProcessingError;
        // Other failures, such as a failed name lookup, a TLS error or too many redirects, land
        // here and can therefore be retried by Poll.
        default:
            return HttpResult::ConnectionError;
    }
}

}  // namespace

// One step fails what cannot run, lets libcurl transfer, collects the ended transfers, reports
// progress, and then finishes or retries. The last progress report thus comes before the
// completion callback.
void HttpClient::Poll() {
    ClientState& s = State();
    if (!s.started || s.active.empty()) return;

    // Exchanges that never started (bad address, owner gone) end here.
    for (const HttpOperationPtr& op : std::vector(s.active)) {
        // The loop walks a copy because Finish erases from `active` and callbacks may send or
        // abort. The copy can therefore hold operations that an earlier callback has already
        // ended.
        if (op->isDone()) continue;
        if (op->request_.owner.IsCancelled()) {
            Finish(*op, HttpResult::Aborted, "owner destroyed", false);
        } else if (!op->easy_) {
            Finish(*op, HttpResult::ConnectionError, op->error_, true);
        }
    }

    // Nothing has reached libcurl yet: what was in the list has ended above.
    if (!s.multi) return;
    int running = 0;
    // Transfers what is ready and returns without waiting for more data. The write and header
    // callbacks run inside this call.
    curl_multi_perform(s.multi, &running);

    struct Ended {
        HttpOperationPtr op;
        CURLcode code;
    };
    std::vector<Ended> ended;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        HttpOperation* raw = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
        auto it =
            std::find_if(s.active.begin(), s.active.end(), [&](const HttpOperationPtr& p) { return p.get() == raw; });
        // The result is copied and a shared pointer taken now, because the message becomes invalid
        // when its handle is removed, and a progress callback may drop the operation from
        // `active`.
        if (it != s.active.end()) ended.push_back({*it, msg->data.result});
    }

    // Progress of everything still running, and the ended ones' last report.
    for (const HttpOperationPtr& op : std::vector(s.active)) {
        if (op->isDone() || !op->easy_) continue;
        curl_off_t length = -1;
        curl_easy_getinfo(static_cast<CURL*>(op->easy_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        op->total_ = length >= 0 ? int64_t(length) : -1;
        // Each new byte count is reported once, and nothing is reported before the first body
        // byte.
        if (op->downloaded_ != op->reportedBytes_ && op->downloaded_ > 0) {
            op->reportedBytes_ = op->downloaded_;
            if (op->request_.onProgress && !op->request_.owner.IsCancelled()) {
                op->request_.onProgress(op->downloaded_, op->total_);
            }
        }
    }

    for (Ended& e : ended) {
        HttpOperation& op = *e.op;
        if (op.isDone()) continue;  // aborted from a progress callback
        HttpResult result = Classify(e.code, op, op.tooLarge_);
        std::string error;
        if (result == HttpResult::ProtocolError) {
            error = std::to_string(op.statusCode()) + " " + op.statusMessage();
        } else if (result == HttpResult::DataProcessingError && op.tooLarge_) {
            error = "body larger than " + std::to_string(op.request_.maxBodyBytes) + " bytes";
        } else if (result != HttpResult::Success) {
            error = curl_easy_strerror(e.code);
        }
        bool noResponse = result == HttpResult::ConnectionError || result == HttpResult::Timeout;
        // attempts_ includes the attempt that just ended: with retries at 2, the first and second
        // failures start another attempt and the third ends the operation. A 503 is a response, so
        // it is not retried.
        if (noResponse && op.attempts_ <= op.request_.retries) {
            HttpClientSetup::Stop(op);
            std::string startError;
            // The operation stays in `active` without a callback, and the new attempt begins to
            // transfer in the next Poll.
            if (HttpClientSetup::Start(op, startError)) continue;
            error = startError;
        }
        Finish(op, result, std::move(error), true);
    }
}

// Includes failed sends that wait for the next Poll. Inside its own completion callback an
// operation is no longer counted.
size_t HttpClient::ActiveCount() {
    return State().active.size();
}

// Ends the listed operations as Aborted without calling onCompleted, including those that never
// got a handle.
void HttpClient::AbortAll() {
    ClientState& s = State();
    for (const HttpOperationPtr& op : std::vector(s.active)) {
        if (!op->isDone()) Finish(*op, HttpResult::Aborted, "aborted", false);
    }
    s.active.clear();
}

}  // namespace engine
