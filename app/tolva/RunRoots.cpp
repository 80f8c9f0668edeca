#include "app/tolva/RunRoots.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/tolva/SmallBlockNew.h"
#include "base/core/NumberParse.h"
#include "engine/core/Engine.h"
#include "engine/core/HeapBacking.h"
#include "engine/core/Screen.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StoredSettings.h"
#include "gameplay/scene/WindowPlay.h"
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

bool progressShown = false;

// The autoplay's stretch of small blocks: what the largest sample song's play keeps at its
// peak, with room to spare, and the rest of the huge page left to the heap's larger blocks.
constexpr size_t SMALL_BLOCKS = size_t{5} << 18;  // 1.25 MiB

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

// Whether standard error goes to /dev/null (the character device 1:3), where a bar shows nobody
// anything: the play then need not read the song's time for it every frame.
bool StandardErrorIsDiscarded() {
    struct stat st {};
    return fstat(STDERR_FILENO, &st) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == makedev(1, 3);
}

int PlayAndReport(AutoplayOptions options) {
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

}  // namespace

int RunRoots::WindowGame(engine::AppOptions options, const AutoplayOptions& play) {
    OnlineServices::Install("window", &ScreenPlayDialogs::Shared());
    GameDialogs::Register();
    options.frames = -1;
    return engine::Application::Run(options, [&play] {
        OnlineServices::StartUp();
        ShellApp::UseResources(play.resourcesDir, play.generatedDir);
        HomeScreens::Register();
        GameDialogs::EnsureWhenNeeded();
        // Development: where the widgets are, for a test driving the window from outside.
        UiMap::InstallFromEnvironment();
        ShellApp::StartAtSplash();
    });
}

int RunRoots::WindowSong(engine::AppOptions options, const AutoplayOptions& play) {
    // The end of a game prints the result line, then the result dialog opens as for a song
    // chosen at home; its retry and home, and a quit from the pause dialog, go through the
    // loading scene.
    WindowPlay window(play, &ScreenPlayDialogs::Shared());
    OnlineServices::Install("song window", &window);
    GameDialogs::Register();
    options.frames = -1;
    int status = 0;
    const int code = engine::Application::Run(options, [&window, &status, &play] {
        OnlineServices::StartUp();
        ShellApp::UseResources(play.resourcesDir, play.generatedDir);
        HomeScreens::Register();
        GameDialogs::EnsureWhenNeeded();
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

int RunRoots::HeadlessGame(engine::AppOptions options, const AutoplayOptions& play) {
    OnlineServices::Install("headless", &ScreenPlayDialogs::Shared());
    GameDialogs::Register();
    return engine::Application::Run(options, [&play] {
        ShellApp::UseResources(play.resourcesDir, play.generatedDir);
        HomeScreens::Register();
        GameDialogs::EnsureWhenNeeded();
        ShellApp::StartAtSplash();
    });
}

int RunRoots::Autoplay(engine::AppOptions options, AutoplayOptions play) {
    // The scene the play builds (a megabyte or two of heap) on one huge page: one fault
    // instead of one per 4 KiB page touched. Its small objects (about 0.9 MiB of them in a
    // song's play) from a stretch of that page, a few instructions each instead of the general
    // heap's hundred or more.
    if (engine::HeapBacking::UseHugePage()) SmallBlockNew::Arm(SMALL_BLOCKS);
    // The play itself answers the plays' seams with auto play's own for its length (no
    // dialogs, no events, the result into the records given).
    OnlineServices::Install("autoplay", &ScreenPlayDialogs::Shared());
    play.frameSeconds = options.frameSeconds;
    if (!StandardErrorIsDiscarded()) play.onProgress = DrawProgress;
    // The song is entered as one chosen at home: the game manager's move and the loading scene.
    play.enterPlay = ShellApp::EnterPlayFromHome;
    // The headless host, with the play stepping its own frames.
    options.headless = true;
    return engine::Application::Run(options, {}, [&play] { return PlayAndReport(play); });
}

int RunRoots::Tour(const std::string& dir, const AutoplayOptions& play, engine::AppOptions options,
                   const std::string& serverHost, int serverPort) {
    // The screens' dialogs for the plays (the tour registers their templates at its splash).
    OnlineServices::Install("tour", &ScreenPlayDialogs::Shared());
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
