#pragma once
// A cpp-httplib server on an ephemeral loopback port, running on its own thread for the
// life of the object. Handlers that hold a reply back wait for `release` (bounded), so
// tearing the server down never waits on a sleeping handler. BasicLoopbackServer<httplib::SSLServer>
// serves HTTPS with the certificate and key files given to it.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>

namespace engine::testing {

template <typename ServerT>
class BasicLoopbackServer {
public:
    template <typename... Args>
    explicit BasicLoopbackServer(Args&&... args) : server_(std::forward<Args>(args)...) {
        // One request per connection, so that stopping never waits on an idle keep-alive.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The socket already listens after the bind, so clients may connect before the
        // thread starts accepting.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() is ignored until the accept loop runs, so wait for it (bounded).
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server_.is_running() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~BasicLoopbackServer() {
        release = true;
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    ServerT& server() { return server_; }
    int port() const { return port_; }
    std::string Url(const std::string& path) const {
        const char* scheme = std::is_same_v<ServerT, httplib::Server> ? "http" : "https";
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Sleeps in small steps until released or `ms` have passed.
    void HoldFor(int ms) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!release && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::atomic<bool> release{false};

private:
    ServerT server_;
    std::thread thread_;
    int port_ = 0;
};

using LoopbackServer = BasicLoopbackServer<httplib::Server>;

// Steps frames on the virtual clock until `done` or a wall-time bound passes: the one place
// a test waits on real time, for a loopback reply.
inline bool StepUntil(const std::function<bool()>& done, double boundSeconds = 10.0);

}  // namespace engine::testing

#include "engine/core/Engine.h"

inline bool engine::testing::StepUntil(const std::function<bool()>& done, double boundSeconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(boundSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        engine::Engine::Get().StepFrame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
