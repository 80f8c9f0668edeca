// tolva-server: the game's local backend. See server/TolvaServer.h for its paths.
//
//   tolva-server [--host 127.0.0.1] [--port 3000] [--data DIR] [--content DIR] [--settings FILE]
//
// --port 0 takes any free port; the first line on standard output names the address it
// listens on. The token secret comes from the environment variable TOLVA_SERVER_SECRET, else
// from "tokenSecret" of the settings file; it is never printed. SIGINT and SIGTERM stop the
// server cleanly (the database is closed after the last request).
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/BuildFolders.h"
#include "server/TolvaServer.h"

namespace {

int Usage(const std::string& problem) {
    std::cerr << "tolva-server: " << problem << "\n"
              << "usage: tolva-server [--host ADDRESS] [--port N] [--data DIR] [--content DIR] [--settings FILE]\n";
    return 2;
}

bool ReadSecret(const std::string& settingsFile, std::string& secret, std::string& error) {
    if (const char* env = std::getenv("TOLVA_SERVER_SECRET"); env && *env) {
        secret = env;
        return true;
    }
    std::ifstream in(settingsFile, std::ios::binary);
    if (!in) {
        error = "cannot read the settings file " + settingsFile;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json settings = nlohmann::json::parse(text.str(), nullptr, false);
    if (!settings.is_object() || !settings.contains("tokenSecret") || !settings["tokenSecret"].is_string() ||
        settings["tokenSecret"].get<std::string>().empty()) {
        error = "the settings file " + settingsFile + " has no \"tokenSecret\" text";
        return false;
    }
    secret = settings["tokenSecret"].get<std::string>();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    tolva::server::TolvaServer::Options options;
    // Run from a build tree: that tree's data folder, generated content and settings file.
    options.dataDir = engine::BuildFolders::Or("server-data", "tolva-server-data");
    options.contentDir = engine::BuildFolders::Find("generated-resources");
    std::string settingsFile = engine::BuildFolders::Or("server-settings", "server/ServerSettings.json");
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage("missing value after " + arg);
        const std::string value = argv[++i];
        if (arg == "--host") {
            options.host = value;
        } else if (arg == "--port") {
            char* end = nullptr;
            const long port = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || port < 0 || port > 65535) return Usage("bad port " + value);
            options.port = static_cast<int>(port);
        } else if (arg == "--data") {
            options.dataDir = value;
        } else if (arg == "--content") {
            options.contentDir = value;
        } else if (arg == "--settings") {
            settingsFile = value;
        } else {
            return Usage("unknown option " + arg);
        }
    }
    std::string error;
    if (!ReadSecret(settingsFile, options.tokenSecret, error)) {
        std::cerr << "tolva-server: " << error << "\n";
        return 1;
    }

    // The signals are taken by one thread of their own; every other thread blocks them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    tolva::server::TolvaServer server(options);
    if (!server.Start(error)) {
        std::cerr << "tolva-server: " << error << "\n";
        return 1;
    }
    std::cout << "tolva-server listening on " << options.host << ":" << server.port() << std::endl;

    std::atomic<bool> finished{false};
    std::thread signals([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        if (finished) return;
        std::cerr << "tolva-server: stopping\n";
        // Stop is refused until the accept loop runs: ask until the loop has ended.
        while (!finished) {
            server.Stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    server.Run();
    finished = true;
    // Wakes the signal thread when the server ended on its own.
    pthread_kill(signals.native_handle(), SIGTERM);
    signals.join();
    server.store().Close();
    return 0;
}
