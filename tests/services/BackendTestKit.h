#pragma once
// A real tolva-server on an ephemeral loopback port, in this process on a thread of its own,
// with the game's settings pointed at it (Local environment, the same token secret) and the
// web API facade wired to ApiManager.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "base/settings/BuildSettingsAsset.h"
#include "screens/dialogs/ScreenPlayDialogs.h"
#include "server/TolvaServer.h"
#include "services/OnlineServices.h"
#include "tests/engine/net/LoopbackServer.h"

namespace tolva::testing {

inline constexpr const char* kBackendSecret = "backend-test-secret";

class BackendServer {
public:
    // `configure` may change the server's options (a content folder, a clock offset).
    explicit BackendServer(const std::string& name, std::function<void(server::TolvaServer::Options&)> configure = {})
        : configure_(std::move(configure)) {
        dir_ = std::filesystem::temp_directory_path() / ("tolva-backend-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        Start();
        PointGameAt(port_);
        OnlineServices::Install("test", &ScreenPlayDialogs::Shared());
    }
    ~BackendServer() {
        Stop();
        std::filesystem::remove_all(dir_);
    }

    // Points the game's Local endpoint at a port (also one nothing listens on).
    static void PointGameAt(int port, const std::string& secret = kBackendSecret) {
        BuildSettingsAsset asset;
        asset.environment = Environment::Local;
        asset.apiSettings[0].serverAddress = "127.0.0.1";
        asset.apiSettings[0].serverPort = std::to_string(port);
        asset.apiSettings[0].tokenSecret = secret;
        BuildSettingsAsset::Set(asset);
    }

    void Start() {
        server::TolvaServer::Options options;
        options.port = port_;  // 0 the first time, then the same port again
        options.dataDir = dir_;
        options.tokenSecret = kBackendSecret;
        if (configure_) configure_(options);
        server_ = std::make_unique<server::TolvaServer>(options);
        std::string error;
        if (!server_->Start(error)) throw std::runtime_error(error);
        port_ = server_->port();
        thread_ = std::thread([this] { server_->Run(); });
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server_->IsRunning() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        if (server_) server_->Stop();
        if (thread_.joinable()) thread_.join();
        server_.reset();
    }

    int port() const { return port_; }
    server::TolvaServer* server() { return server_.get(); }

private:
    std::function<void(server::TolvaServer::Options&)> configure_;
    std::filesystem::path dir_;
    std::unique_ptr<server::TolvaServer> server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace tolva::testing
