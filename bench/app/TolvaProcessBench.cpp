// The whole game process: `tolva --headless --autoplay --song 103` from exec to exit (loading
// the libraries, start-up, the play, writing the result, exit), each run with a fresh writable
// folder so that every run prints the same first-play result. Goal: at least 3,000 times real
// time. The folder is on a memory file system (/dev/shm) or on the temporary folder's disk:
// the second adds the waits for the disk that storing the player's records costs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The played seconds of the JSON result line, or a negative number when there is none.
double PlayedSeconds(const std::string& json) {
    const std::string key = "\"seconds\":";
    const size_t at = json.find(key);
    return at == std::string::npos ? -1.0 : std::atof(json.c_str() + at + key.size());
}

// Runs the game once with its data in a fresh folder below `base`; the JSON line it printed.
bool RunOnce(const std::filesystem::path& base, std::string& json, std::string& error) {
    std::string dirText = (base / "tolva-bench-XXXXXX").string();
    if (!mkdtemp(dirText.data())) {
        error = "cannot make a folder in " + base.string();
        return false;
    }
    const std::filesystem::path dir = dirText;
    const std::string out = (dir / "out.json").string();
    std::vector<std::string> env = {"TOLVA_DATA_DIR=" + (dir / "data").string(), "TOLVA_QUIET_LOG=1"};
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("TOLVA_DATA_DIR=", 0) != 0 && entry.rfind("TOLVA_QUIET_LOG=", 0) != 0) env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = TOLVA_EXECUTABLE;
    std::vector<std::string> args = {exe, "--headless", "--autoplay", "--song", "103"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (rc == 0) waitpid(pid, &status, 0);
    std::ifstream in(out);
    std::getline(in, json);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (rc != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "tolva did not run to a result";
        return false;
    }
    return true;
}

void BM_TolvaAutoplayProcess(benchmark::State& state) {
    const bool onDisk = state.range(0) != 0;
    const std::filesystem::path base =
        !onDisk && std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string first, json, error;
    double songSeconds = 0.0, wallSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = RunOnce(base, json, error);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(wall);
        if (!ok || PlayedSeconds(json) <= 0.0) {
            state.SkipWithError((ok ? "no result line: " + json : error).c_str());
            return;
        }
        if (first.empty()) first = json;
        if (json != first) {
            state.SkipWithError(("the result changed between runs: " + first + " / " + json).c_str());
            return;
        }
        songSeconds += PlayedSeconds(json);
        wallSeconds += wall;
    }
    state.counters["timesRealTime"] = wallSeconds > 0.0 ? songSeconds / wallSeconds : 0.0;
    state.SetLabel(base.string());
}
BENCHMARK(BM_TolvaAutoplayProcess)
    ->ArgName("disk")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
