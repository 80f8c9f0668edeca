#include "server/TolvaServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include "common/RequestToken.h"

using nlohmann::json;

namespace tolva::server {

namespace {

constexpr const char* kJsonType = "application/json; charset=utf-8";
constexpr int64_t kShiftEpoch = 1577836800;  // 2020-01-01 00:00 UTC
// Longest identity after its two-letter kind ("d=", "p=", ...).
constexpr size_t kMaxIdLength = 200;
constexpr size_t kMaxUidLength = 64;
// The game cuts feedback to 500 characters; UTF-8 takes at most four bytes for each.
constexpr size_t kMaxFeedbackBytes = 2000;
constexpr size_t kMaxEmailBytes = 320;

void Reply(httplib::Response& res, int status, ApiCode code, const std::string& message, const json& data) {
    res.status = status;
    res.set_content(TolvaServer::Envelope(code, message, data), kJsonType);
}

void BadRequest(httplib::Response& res, const std::string& message) {
    Reply(res, 400, ApiCode::BadRequest, message, nullptr);
}

void StoreFailed(httplib::Response& res) {
    Reply(res, 500, ApiCode::ServerError, "storage failed", nullptr);
}

bool StringMember(const json& body, const char* key, std::string& out) {
    auto it = body.find(key);
    if (it == body.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool IsIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool IsWellFormedUid(const std::string& uid) {
    if (uid.empty() || uid.size() > kMaxUidLength) return false;
    for (char c : uid)
        if (!IsIdChar(c)) return false;
    return true;
}

// "u=" + a well-formed uid, or an account kind with a printable id.
bool IsValidPrefix(const std::string& prefix, bool allowUid) {
    if (prefix.size() < 3 || prefix[1] != '=') return false;
    const std::string id = prefix.substr(2);
    if (prefix[0] == 'u') return allowUid && IsWellFormedUid(id);
    if (prefix[0] != 'd' && prefix[0] != 'p' && prefix[0] != 'a' && prefix[0] != 'g') return false;
    if (id.size() > kMaxIdLength) return false;
    for (unsigned char c : id)
        if (c < 0x21 || c == 0x7F) return false;
    return true;
}

std::string PercentEncodePath(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (IsIdChar(static_cast<char>(c)) || c == '.' || c == '~' || c == '/') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

// Splits one CSV line into its raw cells (quotes kept), so that it can be joined back as it was.
std::vector<std::string> RawCells(const std::string& line) {
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            cells.emplace_back();
            continue;
        }
        cells.back().push_back(c);
    }
    return cells;
}

// The threads that serve connections. A connection keeps its thread while it waits for its
// next request, so a fixed handful of threads would let as many idle clients lock everybody
// else out. There is a thread for every open connection, up to a bound: a new thread is made
// when none is free, and beyond the bound a connection waits for the first thread to come free
// (an idle connection gives its thread up after the keep-alive time, a slow one after the read
// time-out). Threads stay once made, asleep when there is nothing to do.
class ConnectionThreads : public httplib::TaskQueue {
public:
    ConnectionThreads(size_t initial, size_t bound) : bound_(std::max<size_t>(1, bound)) {
        std::lock_guard lock(mutex_);
        for (size_t i = 0; i < std::min(initial, bound_); ++i) SpawnLocked();
    }
    ~ConnectionThreads() override { shutdown(); }

    void enqueue(std::function<void()> fn) override {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(fn));
        if (free_ < queue_.size() && threads_.size() < bound_) SpawnLocked();
        wake_.notify_one();
    }

    void shutdown() override {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

private:
    void SpawnLocked() {
        ++free_;
        threads_.emplace_back([this] { Work(); });
    }

    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and nothing left to answer
            std::function<void()> fn = std::move(queue_.front());
            queue_.pop_front();
            --free_;
            lock.unlock();
            fn();
            lock.lock();
            ++free_;
        }
    }

    const size_t bound_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> threads_;
    size_t free_ = 0;
    bool stopping_ = false;
};

}  // namespace

std::string TolvaServer::Envelope(ApiCode code, const std::string& message, const json& data) {
    // Members in the order of the envelope's definition.
    return "{\"code\":" + std::to_string(static_cast<int>(code)) +
           ",\"message\":" + json(message).dump(-1, ' ', false, json::error_handler_t::replace) +
           ",\"data\":" + data.dump(-1, ' ', false, json::error_handler_t::replace) + "}";
}

TolvaServer::TolvaServer(Options options) : options_(std::move(options)), http_(std::make_unique<httplib::Server>()) {}

TolvaServer::~TolvaServer() {
    Stop();
}

bool TolvaServer::Start(std::string& error) {
    if (options_.tokenSecret.empty()) {
        error = "no token secret is set";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    if (!store_.Open(options_.dataDir / DATABASE_FILE, error)) return false;
    Routes();
    if (options_.port == 0) {
        port_ = http_->bind_to_any_port(options_.host);
        if (port_ <= 0) {
            error = "cannot bind " + options_.host + " to a free port";
            return false;
        }
    } else {
        if (!http_->bind_to_port(options_.host, options_.port)) {
            error = "cannot bind " + options_.host + ":" + std::to_string(options_.port) + " (in use?)";
            return false;
        }
        port_ = options_.port;
    }
    return true;
}

void TolvaServer::Run() {
    if (port_ <= 0 || stopRequested_) return;
    http_->listen_after_bind();
}

void TolvaServer::Stop() {
    stopRequested_ = true;
    if (http_) http_->stop();
}

bool TolvaServer::IsRunning() const {
    return http_ && http_->is_running();
}

void TolvaServer::Routes() {
    const size_t threads = static_cast<size_t>(std::max(1, options_.threads));
    const size_t bound = static_cast<size_t>(std::max(options_.threads, options_.maxConnections));
    http_->new_task_queue = [threads, bound] { return new ConnectionThreads(threads, bound); };
    http_->set_payload_max_length(options_.maxBodyBytes);
    // Answers go out at once: an envelope is one small write, so waiting to coalesce it only
    // adds delayed-ACK stalls to every request on a kept-alive connection.
    http_->set_tcp_nodelay(true);
    // Address reuse lets a restart bind while old connections linger, but no port sharing:
    // a second server on a port in use must fail rather than split the requests.
    http_->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const void*>(&yes), sizeof yes);
    });
    http_->set_read_timeout(5, 0);
    http_->set_write_timeout(5, 0);
    // Idle keep-alive connections are closed soon, so that they hand their thread back and a
    // stop does not wait on them; a connection is closed after a bounded number of requests,
    // so that even a busy one does not keep its thread for ever.
    http_->set_keep_alive_timeout(options_.keepAliveSeconds);
    http_->set_keep_alive_max_count(100);

    http_->set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        ApiCode code = ApiCode::BadRequest;
        std::string message = "bad request";
        if (res.status == 413) {
            code = ApiCode::TooLarge;
            message = "body too large";
        } else if (res.status == 404 || res.status == 405) {
            code = ApiCode::UnknownPath;
            message = "not found";
        } else if (res.status >= 500) {
            code = ApiCode::ServerError;
            message = "server error";
        }
        res.set_content(Envelope(code, message, nullptr), kJsonType);
        return httplib::Server::HandlerResponse::Handled;
    }));
    http_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        Reply(res, 500, ApiCode::ServerError, "server error", nullptr);
    });

    // Every backend path: a JSON object in, the envelope out.
    // The body is read here, not by the library: a body with a length above the limit is
    // refused before it is read, but a chunked one has no length, and is cut off at the limit.
    const size_t limit = options_.maxBodyBytes;
    auto post = [this, limit](const char* path, std::function<void(const json&, httplib::Response&)> handle) {
        handlers_[path] = std::move(handle);
        http_->Post(path, [this, limit](const httplib::Request& req, httplib::Response& res,
                                        const httplib::ContentReader& content) {
            std::string text;
            bool tooLarge = false;
            if (req.has_header("Content-Length")) {
                const std::string length = req.get_header_value("Content-Length");
                tooLarge = length.size() > 18 || std::strtoull(length.c_str(), nullptr, 10) > limit;
            }
            const bool read = !tooLarge && content([&](const char* data, size_t length) {
                if (length > limit - text.size()) {
                    tooLarge = true;
                    return false;
                }
                text.append(data, length);
                return true;
            });
            if (tooLarge) {
                // The rest of the body is never read: the connection cannot carry another request.
                res.set_header("Connection", "close");
                return Reply(res, 413, ApiCode::TooLarge, "body too large", nullptr);
            }
            if (!read) return BadRequest(res, "the body could not be read");
            Answer(req.path, text, res);
        });
    };
    // The key a request is signed with: the key of the player it reaches, or the sign-up key
    // when it reaches no player yet. A player without a key (stored before players had keys)
    // is reached by no request.
    const std::string signUpKey = options_.tokenSecret;
    auto keyCheck = [signUpKey](const std::string& subject, const std::string& token) {
        return [signUpKey, subject, token](const std::optional<std::string>& key) {
            return RequestTokenMatches(key ? *key : signUpKey, subject, token);
        };
    };
    auto refused = [](httplib::Response& res) { Reply(res, 403, ApiCode::WrongToken, "wrong token", nullptr); };

    // Reads prefix and token; false when it already answered.
    auto readPrefix = [](const json& body, httplib::Response& res, std::string& prefix, std::string& token,
                         bool allowUid) {
        if (!StringMember(body, "prefix", prefix) || !StringMember(body, "token", token)) {
            BadRequest(res, "prefix and token are required");
            return false;
        }
        if (!IsValidPrefix(prefix, allowUid)) {
            BadRequest(res, "malformed prefix");
            return false;
        }
        return true;
    };

    post("/web2-player/get", [this, readPrefix, keyCheck, refused](const json& body, httplib::Response& res) {
        std::string prefix, token;
        if (!readPrefix(body, res, prefix, token, true)) return;
        std::string bundle;
        switch (store_.GetBundle(prefix, keyCheck(prefix, token), bundle)) {
            case ServerStore::Result::Ok:
                return Reply(res, 200, ApiCode::Ok, "", bundle);
            case ServerStore::Result::NotFound:
                return Reply(res, 200, ApiCode::Ok, "", "not_exist");
            case ServerStore::Result::Refused:
                return refused(res);
            case ServerStore::Result::Failed:
                return StoreFailed(res);
        }
    });

    post("/web2-player/set", [this, readPrefix, keyCheck, refused](const json& body, httplib::Response& res) {
        std::string prefix, token, data;
        if (!readPrefix(body, res, prefix, token, true)) return;
        if (!StringMember(body, "data", data) || data.empty()) return BadRequest(res, "data is required");
        std::string uid, newKey;
        switch (store_.SetBundle(prefix, data, keyCheck(prefix, token), uid, newKey)) {
            case ServerStore::Result::Ok:
                // A new player learns its key here, the one time it goes over the wire.
                return Reply(res, 200, ApiCode::Ok, "", newKey.empty() ? uid : uid + ":" + newKey);
            case ServerStore::Result::Refused:
                return refused(res);
            case ServerStore::Result::NotFound:
            case ServerStore::Result::Failed:
                return StoreFailed(res);
        }
    });

    post("/web2-player/link", [this, readPrefix, keyCheck, refused](const json& body, httplib::Response& res) {
        std::string prefix, token, uid;
        if (!readPrefix(body, res, prefix, token, false)) return;
        if (!StringMember(body, "uid", uid) || !IsWellFormedUid(uid)) return BadRequest(res, "malformed uid");
        // Signed with the key of the uid that claims the account.
        const auto check = [tokenCheck = keyCheck(prefix, token)](const std::optional<std::string>& key) {
            return key && tokenCheck(key);
        };
        std::string outcome;
        switch (store_.Link(prefix, uid, check, outcome)) {
            case ServerStore::Result::Ok:
                return Reply(res, 200, ApiCode::Ok, "", outcome);
            case ServerStore::Result::NotFound:
                return Reply(res, 404, ApiCode::NotFound, "no such player", nullptr);
            case ServerStore::Result::Refused:
                return refused(res);
            case ServerStore::Result::Failed:
                return StoreFailed(res);
        }
    });

    post("/web2-player/time2", [this](const json&, httplib::Response& res) {
        const int64_t now =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count() +
            options_.clockOffsetSeconds;
        Reply(res, 200, ApiCode::Ok, "", now - kShiftEpoch);
    });

    post("/web2-player/delete", [this, keyCheck, refused](const json& body, httplib::Response& res) {
        std::string uid, token;
        if (!StringMember(body, "uid", uid) || !StringMember(body, "data", token))
            return BadRequest(res, "uid and data are required");
        if (!IsWellFormedUid(uid)) return BadRequest(res, "malformed uid");
        const auto check = [playerKeyCheck = keyCheck(uid, token)](const std::optional<std::string>& key) {
            return key && playerKeyCheck(key);
        };
        switch (store_.DeleteAccount(uid, check)) {
            case ServerStore::Result::Ok:
                return Reply(res, 200, ApiCode::Ok, "", true);
            case ServerStore::Result::NotFound:
                return Reply(res, 404, ApiCode::NotFound, "no such player", nullptr);
            case ServerStore::Result::Refused:
                return refused(res);
            case ServerStore::Result::Failed:
                return StoreFailed(res);
        }
    });

    post("/feedback", [this](const json& body, httplib::Response& res) {
        std::string uid, content;
        if (!StringMember(body, "uid", uid) || !IsWellFormedUid(uid)) return BadRequest(res, "malformed uid");
        if (!StringMember(body, "content", content) || content.size() > kMaxFeedbackBytes)
            return BadRequest(res, "content is required, at most 500 characters");
        std::optional<std::string> email;
        if (auto it = body.find("email"); it != body.end() && !it->is_null()) {
            if (!it->is_string() || it->get<std::string>().size() > kMaxEmailBytes)
                return BadRequest(res, "email must be text or null");
            email = it->get<std::string>();
        }
        auto stars = body.find("stars");
        if (stars == body.end() || !stars->is_number_integer() || stars->get<int64_t>() < 0 ||
            stars->get<int64_t>() > 5) {
            return BadRequest(res, "stars must be 0 to 5");
        }
        if (store_.AddFeedback(uid, content, email, stars->get<int>()) != ServerStore::Result::Ok)
            return StoreFailed(res);
        Reply(res, 200, ApiCode::Ok, "", true);
    });

    if (!options_.contentDir.empty()) {
        const std::filesystem::path dir = options_.contentDir;
        http_->set_logger([this](const httplib::Request& req, const httplib::Response&) {
            if (req.method == "GET" && (req.path == "/songlist" || req.path.rfind("/content/", 0) == 0))
                ++contentRequests_;
        });
        http_->Get("/songlist", [this, dir](const httplib::Request&, httplib::Response& res) {
            std::ifstream in(dir / "SongList.csv", std::ios::binary);
            if (!in) return Reply(res, 404, ApiCode::UnknownPath, "no song list", nullptr);
            std::stringstream text;
            text << in.rdbuf();
            res.set_content(SongListBody(text.str()), "text/csv; charset=utf-8");
        });
        // The remote values of the game: the content's RemoteConfig.json, a JSON object, with
        // "{server}" in its texts standing for this server's own address.
        http_->Get("/remote-config", [this, dir](const httplib::Request&, httplib::Response& res) {
            std::ifstream in(dir / REMOTE_CONFIG_FILE, std::ios::binary);
            if (!in) return Reply(res, 404, ApiCode::UnknownPath, "no remote values", nullptr);
            std::stringstream text;
            text << in.rdbuf();
            const std::string body = RemoteConfigBody(text.str());
            if (body.empty())
                return Reply(res, 500, ApiCode::ServerError, "the remote values are no JSON object", nullptr);
            res.set_content(body, kJsonType);
        });
        if (!http_->set_mount_point("/content", dir.string()))
            std::fprintf(stderr, "tolva-server: no content folder at %s; content/ answers 404\n", dir.c_str());
    }
}

std::string TolvaServer::RemoteConfigBody(const std::string& json) const {
    nlohmann::json values = nlohmann::json::parse(json, nullptr, false);
    if (values.is_discarded() || !values.is_object()) return {};
    const std::string host = options_.host == "0.0.0.0" ? "127.0.0.1" : options_.host;
    const std::string self = "http://" + host + ":" + std::to_string(port_);
    // Every text, however deep, with the placeholder replaced.
    std::function<void(nlohmann::json&)> fill = [&](nlohmann::json& v) {
        if (v.is_string()) {
            std::string text = v.get<std::string>();
            for (size_t at = text.find("{server}"); at != std::string::npos;
                 at = text.find("{server}", at + self.size()))
                text.replace(at, 8, self);
            v = text;
        } else if (v.is_structured()) {
            for (auto& item : v) fill(item);
        }
    };
    fill(values);
    return values.dump();
}

void TolvaServer::Answer(const std::string& path, const std::string& text, httplib::Response& res) const {
    auto handler = handlers_.find(path);
    if (handler == handlers_.end()) return Reply(res, 404, ApiCode::UnknownPath, "not found", nullptr);
    if (text.size() > options_.maxBodyBytes) return Reply(res, 413, ApiCode::TooLarge, "body too large", nullptr);
    json body = json::parse(text, nullptr, false);
    if (body.is_discarded() || !body.is_object()) return BadRequest(res, "malformed JSON");
    try {
        handler->second(body, res);
    } catch (const std::exception&) {
        Reply(res, 500, ApiCode::ServerError, "server error", nullptr);
    }
}

std::pair<int, std::string> TolvaServer::AnswerPost(const std::string& path, const std::string& body) const {
    httplib::Response res;
    Answer(path, body, res);
    return {res.status, res.body};
}

std::string TolvaServer::SongListBody(const std::string& csv) const {
    // The song-list columns that hold addresses: audio, chart, cover, preview. The full cover
    // column holds a file name beside the cover, and stays as it is.
    static constexpr size_t kLinkColumns[] = {5, 6, 15, 16};
    const std::string host = options_.host == "0.0.0.0" ? "127.0.0.1" : options_.host;
    const std::string base = "http://" + host + ":" + std::to_string(port_) + "/content/";
    std::string out;
    std::istringstream lines(csv);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        const bool cr = !line.empty() && line.back() == '\r';
        if (cr) line.pop_back();
        // The first two lines name the columns and their types.
        if (++lineNumber > 2 && !line.empty()) {
            std::vector<std::string> cells = RawCells(line);
            for (size_t column : kLinkColumns) {
                if (column >= cells.size()) continue;
                std::string& cell = cells[column];
                if (cell.empty() || cell.find("://") != std::string::npos || cell.find('"') != std::string::npos)
                    continue;
                while (!cell.empty() && cell.front() == '/') cell.erase(cell.begin());
                cell = base + PercentEncodePath(cell);
            }
            line.clear();
            for (size_t i = 0; i < cells.size(); ++i) line += (i ? "," : "") + cells[i];
        }
        out += line;
        out += cr ? "\r\n" : "\n";
    }
    return out;
}

}  // namespace tolva::server
