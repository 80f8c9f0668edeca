// tolva: the game. In a window when a display is there, or headless:
//   tolva --headless [--frames N] [--dt SECONDS]
//   tolva --headless --autoplay [--song ID] [--rate R] [--first-generation-switch-views]
//   tolva                      (in a window: the game from its splash)
//   tolva --song ID            (in a window: play that song by touch, mouse or keyboard)
//   tolva --headless --tour DIR (the whole game toured with a backend of its own; frames in DIR)
//   --size WxH                 the window's size, or the headless screen's (the tour's frames)
#include <fcntl.h>
#include <openssl/rand.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/core/NumberParse.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StoredSettings.h"
#include "gameplay/scene/AutoplayRun.h"
#include "gameplay/scene/WindowPlay.h"
#include "gameplay/seams/PlaySeams.h"
#include "screens/dialogs/GameDialogs.h"
#include "screens/dialogs/ScreenPlayDialogs.h"
#include "screens/home/HomeScreens.h"
#include "services/OnlineServices.h"
#include "services/tour/AppTour.h"
#include "services/tour/UiMap.h"
#include "shell/PlayerMeProgress.h"
#include "shell/ShellStartup.h"
#include "shell/records/PlayerModelStore.h"
#include "shell/scenes/ShellApp.h"

extern char** environ;

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: tolva [--headless] [--frames N] [--dt SECONDS] [--autoplay] [--song ID] [--rate R]\n"
                 "             [--size WxH] [--tour DIR] [--server HOST:PORT]\n"
                 "  --headless     run without a window on the virtual clock\n"
                 "  --frames N     headless: frames to run, 1 to 100000000 (default 600)\n"
                 "  --dt SECONDS   headless: length of one frame, 0.0001 to 1 (default 1/60)\n"
                 "  --autoplay     headless: play a song with auto play and print its result as JSON\n"
                 "  --song ID      the embedded song to play, a whole number from 1 (default: the first that\n"
                 "                 is not a tutorial)\n"
                 "  --rate R       autoplay: run the clock R times faster than real time, 0.01 to 100000\n"
                 "                 (default: as fast as it can)\n"
                 "  --tour DIR     headless: tour the whole game (splash, home, search, preview, a song\n"
                 "                 with auto play, home) against a tolva-server that it starts beside it\n"
                 "                 on a free loopback port; a frame of each screen goes to DIR and one JSON line\n"
                 "                 of what it saw to standard output\n"
                 "  --size WxH     the window's size in pixels (default 450x800), or headless the screen's\n"
                 "                 (the tour's frames; default 720x1280); each side from 120 to 4096\n"
                 "  --server HOST:PORT\n"
                 "                 the backend to use (a running tolva-server) in place of the settings'\n"
                 "                 local one; with --tour, in place of the one the tour starts\n"
                 "  --first-generation-switch-views\n"
                 "                 development: draw lane-switch notes with the first generation of views\n");
}

// The allowed values of each option that takes one.
constexpr int32_t MAX_FRAMES = 100000000;  // about 19 days of frames at 60 per second
constexpr float MIN_DT = 0.0001f;
constexpr float MAX_DT = 1.0f;
constexpr float MIN_RATE = 0.01f;
constexpr float MAX_RATE = 100000.0f;
constexpr int32_t MIN_SIDE = 120;
constexpr int32_t MAX_SIDE = 4096;

// One line naming the argument and what it takes, and exit status 1.
[[noreturn]] void BadArgument(const std::string& option, const char* text, const std::string& allowed) {
    if (text)
        std::fprintf(stderr, "tolva: %s takes %s, not '%s'\n", option.c_str(), allowed.c_str(), text);
    else
        std::fprintf(stderr, "tolva: %s needs a value: %s\n", option.c_str(), allowed.c_str());
    std::exit(1);
}

const char* ValueOf(int argc, char** argv, int& i, const std::string& option, const std::string& allowed) {
    if (i + 1 >= argc) BadArgument(option, nullptr, allowed);
    return argv[++i];
}

// A whole number in [lo, hi], in decimal digits (no fraction, exponent or hex).
int32_t WholeIn(int argc, char** argv, int& i, const std::string& option, int32_t lo, int32_t hi) {
    const std::string allowed = "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    const char* text = ValueOf(argc, argv, i, option, allowed);
    int32_t v = 0;
    if (!TryParseInt32(text, v) || v < lo || v > hi) BadArgument(option, text, allowed);
    return v;
}

// A screen size "WxH", each side a whole number in [MIN_SIDE, MAX_SIDE].
void SizeIn(int argc, char** argv, int& i, const std::string& option, int& width, int& height) {
    const std::string allowed =
        "WIDTHxHEIGHT in pixels, each from " + std::to_string(MIN_SIDE) + " to " + std::to_string(MAX_SIDE);
    const std::string text = ValueOf(argc, argv, i, option, allowed);
    const size_t x = text.find('x');
    int32_t w = 0, h = 0;
    if (x == std::string::npos || !TryParseInt32(text.substr(0, x), w) || !TryParseInt32(text.substr(x + 1), h) ||
        w < MIN_SIDE || w > MAX_SIDE || h < MIN_SIDE || h > MAX_SIDE)
        BadArgument(option, text.c_str(), allowed);
    width = w;
    height = h;
}

// A decimal number in [lo, hi] (no "inf", "nan" or hex).
float NumberIn(int argc, char** argv, int& i, const std::string& option, float lo, float hi) {
    char range[96];
    std::snprintf(range, sizeof(range), "a number from %g to %g", static_cast<double>(lo), static_cast<double>(hi));
    const char* text = ValueOf(argc, argv, i, option, range);
    float v = 0.0f;
    if (!TryParseFloatInvariant(text, v) || !(v >= lo && v <= hi)) BadArgument(option, text, range);
    return v;
}

std::string EnvOr(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

bool progressShown = false;

// A progress bar on standard error, redrawn when it changes.
void DrawProgress(float time, float length) {
    static int lastCells = -1;
    progressShown = true;
    constexpr int CELLS = 40;
    const float rate = length > 0.0f ? std::min(1.0f, std::max(0.0f, time / length)) : 0.0f;
    const int cells = static_cast<int>(rate * CELLS);
    if (cells == lastCells) return;
    lastCells = cells;
    std::string bar(static_cast<size_t>(cells), '#');
    bar.resize(CELLS, '.');
    std::fprintf(stderr, "\r[%s] %3d%% %6.1f / %.1f s", bar.c_str(), static_cast<int>(rate * 100.0f), time, length);
}

// HOST:PORT as --server takes it: a host name or IPv4 address of letters, digits, '.' and '-',
// or an IPv6 address in brackets, then one ':' and a port from 1 to 65535 in decimal digits.
// The host goes into the backend's addresses as it is, so nothing else is allowed in it.
bool ParseServer(const std::string& text, std::string& host, int& port) {
    std::string h;
    size_t colon = 0;
    if (!text.empty() && text[0] == '[') {
        const size_t close = text.find(']');
        if (close == std::string::npos || close < 3 || close + 1 >= text.size() || text[close + 1] != ':') return false;
        for (size_t k = 1; k < close; ++k)
            if (!std::isxdigit(static_cast<unsigned char>(text[k])) && text[k] != ':' && text[k] != '.') return false;
        h = text.substr(0, close + 1);
        colon = close + 1;
    } else {
        colon = text.find(':');
        if (colon == std::string::npos || colon == 0 || text.find(':', colon + 1) != std::string::npos) return false;
        h = text.substr(0, colon);
        for (char c : h)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    }
    const std::string digits = text.substr(colon + 1);
    if (digits.empty() || digits.size() > 5) return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    const int p = std::stoi(digits);
    if (p < 1 || p > 65535) return false;
    host = h;
    port = p;
    return true;
}

int RunAutoplay(AutoplayOptions options) {
    // The result goes into the player's records in the writable folder.
    ShellStartup::Start();
    options.records = &PlayerMeProgress::Shared();
    // Nothing of this run is ever drawn.
    options.drawsNothing = true;
    const AutoplayReport report = AutoplayRun::Play(options);
    // The song ends after its last note, a little before its clip does: the bar closes full.
    if (progressShown && report.ok) DrawProgress(report.seconds, report.seconds);
    if (progressShown) std::fprintf(stderr, "\n");
    if (!report.ok) {
        std::fprintf(stderr, "tolva: %s\n", report.error.c_str());
        return 1;
    }
    std::printf("%s\n", AutoplayRun::ToJson(report).c_str());
    std::fflush(stdout);
    // The record's commit is written by the storage worker: wait for it to know it is stored.
    const bool written = engine::StoredSettings::Flush();
    if (!written || PlayerModelStore::LastCommitFailed()) {
        // Played, but the record does not hold it: the run did not do all it was asked.
        std::fprintf(stderr, "tolva: the result could not be stored in the player record\n");
        return 1;
    }
    return 0;
}

// The tour's backend: the tolva-server executable beside this one, started as a child process
// on a free loopback port, with a data folder and a token secret made for this run only. The
// server runs in a process of its own so that the game's executable does not carry the HTTP
// server and its TLS and compression libraries, which every other run would load for nothing.
class TourBackend {
public:
    bool Start(const std::string& resourcesDir, const std::string& contentDir, std::string& error) {
        const std::filesystem::path exe = ServerExecutable();
        if (exe.empty()) {
            error = "no tolva-server beside the game's executable";
            return false;
        }
        _dataDir = std::filesystem::temp_directory_path() / ("tolva-tour-" + std::to_string(::getpid()));
        std::error_code ec;
        std::filesystem::remove_all(_dataDir, ec);
        std::filesystem::create_directories(_dataDir, ec);
        if (ec) {
            error = "cannot make the backend's data folder " + _dataDir.string() + ": " + ec.message();
            return false;
        }
        const std::string secret = RunSecret();
        const std::string host = "127.0.0.1";
        // The secret goes through the environment, never the command line (which any user of
        // the machine can read).
        std::vector<std::string> args = {exe.string(), "--host",          host,        "--port",  "0",
                                         "--data",     _dataDir.string(), "--content", contentDir};
        std::vector<std::string> env = {"TOLVA_SERVER_SECRET=" + secret};
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "TOLVA_SERVER_SECRET=", 20) != 0) env.emplace_back(*e);
        const std::string logFile = (_dataDir / "tolva-server.log").string();
        int port = 0;
        if (!Spawn(args, env, logFile, port, error)) return false;
        // The game's local environment pointed at it: the web API with the same secret, and
        // the live song list.
        _address = host + ":" + std::to_string(port);
        AppTour::PointGameAt(resourcesDir, host, port, secret);
        return true;
    }
    ~TourBackend() {
        Stop();
        std::error_code ignored;
        if (!_dataDir.empty()) std::filesystem::remove_all(_dataDir, ignored);
    }
    const std::string& address() const { return _address; }
    // A backend already running elsewhere.
    void UseRunning(std::string address) { _address = std::move(address); }

private:
    static std::filesystem::path ServerExecutable() {
        std::error_code ec;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec) return {};
        const std::filesystem::path server = self.parent_path() / "tolva-server";
        return ::access(server.c_str(), X_OK) == 0 ? server : std::filesystem::path{};
    }

    // Starts the server and reads the address it names on its first line of output.
    bool Spawn(std::vector<std::string>& args, std::vector<std::string>& env, const std::string& logFile, int& port,
               std::string& error) {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) {
            error = std::string("cannot make a pipe: ") + std::strerror(errno);
            return false;
        }
        const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        std::vector<char*> argv, envp;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        const pid_t parent = ::getpid();
        _pid = ::fork();
        if (_pid == 0) {
            // The child: only calls that are safe after fork. It ends with the game, however
            // the game ends.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent) ::_exit(127);
            ::dup2(out[1], 1);
            if (log >= 0) ::dup2(log, 2);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(out[1]);
        if (log >= 0) ::close(log);
        if (_pid < 0) {
            ::close(out[0]);
            error = std::string("cannot start tolva-server: ") + std::strerror(errno);
            return false;
        }
        // "tolva-server listening on HOST:PORT", within a few seconds.
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (line.find('\n') == std::string::npos) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd p{out[0], POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            char buffer[256];
            const ssize_t n = ::read(out[0], buffer, sizeof(buffer));
            if (n <= 0) break;
            line.append(buffer, static_cast<size_t>(n));
        }
        ::close(out[0]);
        const size_t colon = line.rfind(':', line.find('\n'));
        int32_t named = 0;
        if (line.rfind("tolva-server listening on ", 0) != 0 || colon == std::string::npos ||
            !TryParseInt32(std::string_view(line).substr(colon + 1, line.find('\n') - colon - 1), named) ||
            named <= 0 || named > 65535) {
            Stop();
            error = "tolva-server did not start (its log: " + logFile + ")";
            return false;
        }
        port = named;
        return true;
    }

    void Stop() {
        if (_pid <= 0) return;
        ::kill(_pid, SIGTERM);
        // A stopping server ends within moments; one that does not is ended.
        for (int i = 0; i < 500; ++i) {
            if (::waitpid(_pid, nullptr, WNOHANG) == _pid) {
                _pid = 0;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
        _pid = 0;
    }

    static std::string RunSecret() {
        static const char digits[] = "0123456789abcdef";
        unsigned char bytes[16] = {};
        if (RAND_bytes(bytes, sizeof(bytes)) != 1)
            for (auto& b : bytes) b = static_cast<unsigned char>(std::rand());
        std::string secret;
        for (unsigned char b : bytes) {
            secret += digits[b >> 4];
            secret += digits[b & 15];
        }
        return secret;
    }
    std::filesystem::path _dataDir;
    pid_t _pid = 0;
    std::string _address;
};

int RunTour(const std::string& dir, const AutoplayOptions& play, engine::AppOptions options,
            const std::string& serverHost, int serverPort) {
    // A fresh install's writable folder of its own, so the tour never touches the player's
    // data; TOLVA_DATA_DIR names the folder to use instead.
    std::unique_ptr<engine::ScopedWritableFolder> data;
    const char* dataDir = std::getenv("TOLVA_DATA_DIR");
    if (!dataDir || !*dataDir) data = std::make_unique<engine::ScopedWritableFolder>();
    TourBackend backend;
    std::string error;
    if (serverPort > 0) {
        AppTour::PointGameAt(play.resourcesDir, serverHost, serverPort, "");
        backend.UseRunning(serverHost + ":" + std::to_string(serverPort));
    } else if (!backend.Start(play.resourcesDir, play.generatedDir, error)) {
        std::fprintf(stderr, "tolva: tour step 'start' failed: the backend did not start: %s\n", error.c_str());
        return 1;
    }
    // The frames are a phone's portrait screen, 720x1280 unless --size says otherwise.
    engine::Screen::SetSize(options.windowWidth, options.windowHeight);
    options.headless = true;
    int status = 0;
    return engine::Application::Run(
        options, [&play] { ShellApp::UseResources(play.resourcesDir, play.generatedDir); },
        [&] {
            TourOptions tour;
            tour.outDir = dir;
            tour.frameSeconds = options.frameSeconds;
            tour.backend = backend.address();
            const TourReport report = AppTour::Run(tour);
            if (!report.ok) {
                // One line: the step, why, and what the step had seen by then.
                std::string seen;
                if (report.seen.contains(report.failedStep))
                    seen = " (seen: " + report.seen[report.failedStep].dump() + ")";
                std::fprintf(stderr, "tolva: tour step '%s' failed: %s%s\n", report.failedStep.c_str(),
                             report.error.c_str(), seen.c_str());
                status = 1;
            } else {
                std::printf("%s\n", AppTour::ToJson(report).c_str());
                std::fflush(stdout);
            }
            return status;
        });
}

}  // namespace

int main(int argc, char** argv) {
    // The backend client and the analytics seams of the layers below.
    OnlineServices::Install();
    engine::AppOptions options;
    options.frames = 600;
    bool autoplay = false;
    std::string tourDir;
    std::string serverHost;
    int serverPort = 0;
    AutoplayOptions play;
    int sizeW = 0, sizeH = 0;  // --size, 0 until given
    play.resourcesDir = EnvOr("TOLVA_RESOURCES", TOLVA_APP_RESOURCES);
    play.generatedDir = EnvOr("TOLVA_GENERATED_RESOURCES", TOLVA_APP_GENERATED_RESOURCES);
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            options.frames = WholeIn(argc, argv, i, arg, 1, MAX_FRAMES);
        } else if (arg == "--dt") {
            options.frameSeconds = NumberIn(argc, argv, i, arg, MIN_DT, MAX_DT);
        } else if (arg == "--autoplay") {
            autoplay = true;
        } else if (arg == "--song") {
            play.songId = WholeIn(argc, argv, i, arg, 1, std::numeric_limits<int32_t>::max());
        } else if (arg == "--rate") {
            play.rate = NumberIn(argc, argv, i, arg, MIN_RATE, MAX_RATE);
        } else if (arg == "--tour") {
            tourDir = ValueOf(argc, argv, i, arg, "a folder for the frames");
            if (tourDir.empty()) BadArgument(arg, "", "a folder for the frames");
        } else if (arg == "--server") {
            const std::string allowed = "HOST:PORT (a name, an IPv4 address or [IPv6]), a port from 1 to 65535";
            const std::string text = ValueOf(argc, argv, i, arg, allowed);
            if (!ParseServer(text, serverHost, serverPort)) BadArgument(arg, text.c_str(), allowed);
        } else if (arg == "--size") {
            SizeIn(argc, argv, i, arg, sizeW, sizeH);
        } else if (arg == "--first-generation-switch-views") {
            play.firstGenerationSwitchViews = true;
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else {
            std::fprintf(stderr, "tolva: unknown argument '%s' (tolva --help lists them)\n", arg.c_str());
            return 1;
        }
    }
    if (sizeW > 0) {
        options.windowWidth = sizeW;
        options.windowHeight = sizeH;
    }
    if (!tourDir.empty()) {
        if (autoplay) {
            std::fprintf(stderr, "tolva: --tour and --autoplay do not go together\n");
            return 1;
        }
        if (sizeW <= 0) {
            options.windowWidth = 720;
            options.windowHeight = 1280;
        }
        return RunTour(tourDir, play, options, serverHost, serverPort);
    }
    // A backend given on the command line, with the settings' own token secret.
    if (serverPort > 0) AppTour::PointGameAt(play.resourcesDir, serverHost, serverPort, "");
    if (!options.headless && !engine::Application::DisplayAvailable()) {
        std::fprintf(stderr, "tolva: no display found, running headless\n");
        options.headless = true;
    }
    // Headless, the screen the interface lays out for.
    if ((options.headless || autoplay) && sizeW > 0) engine::Screen::SetSize(sizeW, sizeH);
    if (autoplay) {
        if (!options.headless) std::fprintf(stderr, "tolva: --autoplay runs headless\n");
        play.frameSeconds = options.frameSeconds;
        play.onProgress = DrawProgress;
        // The song is entered as one chosen at home: the game manager's move and the loading scene.
        play.enterPlay = ShellApp::EnterPlayFromHome;
        // The headless host, with the play stepping its own frames.
        options.headless = true;
        return engine::Application::Run(options, {}, [&play] { return RunAutoplay(play); });
    }
    if (!options.headless && play.songId <= 0) {
        // The game as it starts on a phone: the splash, the loading scene, then home.
        options.frames = -1;
        ScreenPlayDialogs::Install();
        return engine::Application::Run(options, [&play] {
            OnlineServices::StartUp();
            ShellApp::UseResources(play.resourcesDir, play.generatedDir);
            HomeScreens::Register();
            GameDialogs::Ensure();
            // Development: where the widgets are, for a test driving the window from outside.
            UiMap::InstallFromEnvironment();
            ShellApp::StartAtSplash();
        });
    }
    if (!options.headless) {
        // A person plays the song (by default the first that is not a tutorial), starting at
        // the start prompt, without the tutorials.
        options.frames = -1;
        int status = 0;
        // The end of a game prints the result line, then the result dialog opens as for a song
        // chosen at home; its retry and home, and a quit from the pause dialog, go through the
        // loading scene.
        ScreenPlayDialogs& screens = ScreenPlayDialogs::Install();
        WindowPlay window(play, &screens);
        PlaySeamsScope seams({.dialogs = &window});
        const int code = engine::Application::Run(options, [&window, &status, &play] {
            OnlineServices::StartUp();
            ShellApp::UseResources(play.resourcesDir, play.generatedDir);
            HomeScreens::Register();
            GameDialogs::Ensure();
            UiMap::InstallFromEnvironment();
            ShellApp::StartBesideSong();
            std::string error;
            if (!window.LoadSong(error)) {
                std::fprintf(stderr, "tolva: %s\n", error.c_str());
                status = 1;
                engine::Engine::Get().RequestQuit();
            }
        });
        return status ? status : code;
    }
    // Headless without autoplay: the whole game from the splash for the given frames.
    ScreenPlayDialogs::Install();
    return engine::Application::Run(options, [&play] {
        ShellApp::UseResources(play.resourcesDir, play.generatedDir);
        HomeScreens::Register();
        GameDialogs::Ensure();
        ShellApp::StartAtSplash();
    });
}
