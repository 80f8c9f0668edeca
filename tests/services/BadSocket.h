#pragma once
// A TCP listener on loopback that answers every connection in one bad way (a reset, no answer
// at all, or an answer that trickles a byte at a time), on a thread of its own until it is
// destroyed; and the game's backend and live song list pointed at a loopback port. For the
// tests and benchmarks of a start against a dead backend.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "base/settings/BuildSettingsAsset.h"

namespace tolva::testing {

inline void PointGameAndSongListAt(int port, const std::string& secret = "backend-test-secret") {
    BuildSettingsAsset asset;
    asset.environment = Environment::Local;
    asset.apiSettings[0].serverAddress = "127.0.0.1";
    asset.apiSettings[0].serverPort = std::to_string(port);
    asset.apiSettings[0].tokenSecret = secret;
    asset.liveConfig[0].songListUrl = "http://127.0.0.1:" + std::to_string(port) + "/songlist";
    asset.useEmbedSongList = false;
    BuildSettingsAsset::Set(asset);
}

// A TCP listener on loopback that answers every connection in one bad way, on a thread of its
// own, until it is destroyed.
class BadSocket {
public:
    enum class Mode { Reset, Silent, Slow };
    explicit BadSocket(Mode mode) : mode_(mode) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 64);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~BadSocket() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        if (thread_.joinable()) thread_.join();
        for (int c : held_) ::shutdown(c, SHUT_RDWR);
        for (auto& t : senders_) t.join();
        for (int c : held_) ::close(c);
    }
    int port() const { return port_; }

private:
    void Serve() {
        while (!stop_) {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            if (mode_ == Mode::Reset) {
                // Closed with a zero linger time: the peer gets a reset.
                linger l{1, 0};
                ::setsockopt(c, SOL_SOCKET, SO_LINGER, &l, sizeof l);
                ::close(c);
            } else if (mode_ == Mode::Silent) {
                held_.push_back(c);
            } else {
                // The head at once, then a byte of the body every 200 ms, for ever.
                held_.push_back(c);
                senders_.emplace_back([this, c] {
                    const char head[] = "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\nid,name\r\n";
                    if (::send(c, head, sizeof head - 1, MSG_NOSIGNAL) < 0) return;
                    while (!stop_ && ::send(c, "1", 1, MSG_NOSIGNAL) == 1)
                        std::this_thread::sleep_for(std::chrono::milliseconds(200));
                });
            }
        }
    }
    Mode mode_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<int> held_;
    std::vector<std::thread> senders_;
};

}  // namespace tolva::testing
