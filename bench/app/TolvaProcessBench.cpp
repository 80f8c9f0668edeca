// The whole game process, from exec to exit (loading the libraries, start-up, the play,
// writing the result, exit), each beside its reference measured in the same iterations: a
// process that only prints `tolva --help`. Every run gets a writable folder of its own, so
// that every run prints the same result.
//
//   BM_TolvaAutoplayProcess/disk:D/earlier:E   `tolva --headless --autoplay --song 103`. D=0: the
//       folder is on a memory file system (/dev/shm), D=1: on the temporary folder's disk, which
//       adds whatever waits for the disk storing the records costs. E=1: the folder is a copy
//       of one an earlier run left (its settings database and log), as a player's is. Goals
//       (E=1, D=1): at most 2 times the --help process, at least 3,000 times real time.
//   BM_TolvaFramesOneProcess/disk:D   `tolva --headless --frames 1` in an earlier run's folder:
//       start-up and one frame. Goal: at most 1.25 times the --help process. Both processes
//       take a few milliseconds, so one slow spawn moves a mean a lot: each iteration is a
//       pair, the two run in turns (every other pair starts with --help, so that neither
//       always runs on the caches the other left), and the counters are medians of the pairs.
//
// Counters: vsHelp (this process's time over the --help process's), help_ms, and for the
// autoplay timesRealTime (song seconds per wall second) and faults / helpFaults (the minor page
// faults of each process, a mean: each first touch of a page costs microseconds). For --frames 1, vsHelp is the median
// of the pairs' ratios, frames_ms and help_ms the medians of each process's times.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/Percentiles.h"
#include "engine/core/BuildFolders.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The played seconds of the JSON result line, or a negative number when there is none.
double PlayedSeconds(const std::string& json) {
    const std::string key = "\"seconds\":";
    const size_t at = json.find(key);
    return at == std::string::npos ? -1.0 : std::atof(json.c_str() + at + key.size());
}

fs::path Base(bool onDisk) {
    return !onDisk && fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
}

fs::path FreshFolder(const fs::path& base) {
    std::string dirText = (base / "tolva-bench-XXXXXX").string();
    if (!mkdtemp(dirText.data())) return {};
    return dirText;
}

// Runs tolva with `args` and its data in `data`; its exit status (-1 when it did not run) and
// the first line it printed. The time taken is the wall time from spawn to exit; `faults` gets
// the process's minor page faults.
int Run(const std::vector<std::string>& args, const fs::path& data, const fs::path& out, std::string& line,
        double& seconds, long* faults = nullptr) {
    std::vector<std::string> env = {"TOLVA_DATA_DIR=" + data.string(), "TOLVA_QUIET_LOG=1"};
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("TOLVA_DATA_DIR=", 0) != 0 && entry.rfind("TOLVA_QUIET_LOG=", 0) != 0) env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = engine::BuildFolders::Find("tolva");
    std::vector<std::string> all = {exe};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    int status = 0;
    struct rusage usage {};
    if (rc == 0) wait4(pid, &status, 0, &usage);
    if (faults) *faults = usage.ru_minflt;
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(out);
    std::getline(in, line);
    if (rc != 0 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The folder an earlier autoplay of the song left, made once per benchmark below `base`.
class EarlierRun {
public:
    explicit EarlierRun(const fs::path& base) : dir_(FreshFolder(base)) {
        if (dir_.empty()) return;
        std::string line;
        double seconds = 0;
        ok_ = Run({"--headless", "--autoplay", "--song", "103"}, dir_ / "data", dir_ / "out.txt", line, seconds) == 0;
    }
    ~EarlierRun() {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    bool ok() const { return ok_; }
    // A copy of the earlier run's data in `folder`/data.
    bool CopyInto(const fs::path& folder) const {
        std::error_code ec;
        fs::copy(dir_ / "data", folder / "data", fs::copy_options::recursive, ec);
        return !ec;
    }

private:
    fs::path dir_;
    bool ok_ = false;
};

// One iteration: the process under test and the --help process (in that order, or --help
// first with `helpFirst`), each in a fresh folder (the first with the earlier run's data when
// there is one). False with `error` set.
struct Faults {
    long run = 0, help = 0;
};
bool Measure(const std::vector<std::string>& args, const fs::path& base, const EarlierRun* earlier, std::string& line,
             double& seconds, double& helpSeconds, std::string& error, bool helpFirst = false,
             Faults* faults = nullptr) {
    const fs::path dir = FreshFolder(base);
    if (dir.empty()) {
        error = "cannot make a folder in " + base.string();
        return false;
    }
    bool ok = !earlier || earlier->CopyInto(dir);
    if (!ok) error = "cannot copy the earlier run's folder";
    std::string help;  // the usage goes to the standard error, which is not kept
    const auto runHelp = [&] {
        if (ok && Run({"--help"}, dir / "help-data", dir / "help.txt", help, helpSeconds,
                      faults ? &faults->help : nullptr) != 0) {
            ok = false;
            error = "tolva --help failed";
        }
    };
    if (helpFirst) runHelp();
    if (ok && Run(args, dir / "data", dir / "out.txt", line, seconds, faults ? &faults->run : nullptr) != 0) {
        ok = false;
        error = "tolva did not run to its end: " + line;
    }
    if (!helpFirst) runHelp();
    std::error_code ec;
    fs::remove_all(dir, ec);
    return ok;
}

void BM_TolvaAutoplayProcess(benchmark::State& state) {
    const bool onDisk = state.range(0) != 0;
    const fs::path base = Base(onDisk);
    std::unique_ptr<EarlierRun> earlier;
    if (state.range(1) != 0) {
        earlier = std::make_unique<EarlierRun>(base);
        if (!earlier->ok()) {
            state.SkipWithError("the earlier run did not complete");
            return;
        }
    }
    std::string first, json, error;
    double songSeconds = 0.0, wallSeconds = 0.0, helpSeconds = 0.0;
    double runFaults = 0.0, helpFaults = 0.0;
    for (auto _ : state) {
        double wall = 0.0, help = 0.0;
        Faults faults;
        if (!Measure({"--headless", "--autoplay", "--song", "103"}, base, earlier.get(), json, wall, help, error, false,
                     &faults) ||
            PlayedSeconds(json) <= 0.0) {
            state.SkipWithError((error.empty() ? "no result line: " + json : error).c_str());
            return;
        }
        state.SetIterationTime(wall);
        if (first.empty()) first = json;
        if (json != first) {
            state.SkipWithError(("the result changed between runs: " + first + " / " + json).c_str());
            return;
        }
        songSeconds += PlayedSeconds(json);
        wallSeconds += wall;
        helpSeconds += help;
        runFaults += static_cast<double>(faults.run);
        helpFaults += static_cast<double>(faults.help);
    }
    state.counters["timesRealTime"] = wallSeconds > 0.0 ? songSeconds / wallSeconds : 0.0;
    state.counters["vsHelp"] = helpSeconds > 0.0 ? wallSeconds / helpSeconds : 0.0;
    state.counters["help_ms"] = 1000.0 * helpSeconds / static_cast<double>(state.iterations());
    state.counters["faults"] = runFaults / static_cast<double>(state.iterations());
    state.counters["helpFaults"] = helpFaults / static_cast<double>(state.iterations());
    state.SetLabel(base.string());
}
BENCHMARK(BM_TolvaAutoplayProcess)
    ->ArgNames({"disk", "earlier"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_TolvaFramesOneProcess(benchmark::State& state) {
    const fs::path base = Base(state.range(0) != 0);
    const EarlierRun earlier(base);
    if (!earlier.ok()) {
        state.SkipWithError("the earlier run did not complete");
        return;
    }
    std::string line, error;
    std::vector<double> frames, help, ratios;
    bool helpFirst = false;
    for (auto _ : state) {
        double wall = 0.0, helpWall = 0.0;
        if (!Measure({"--headless", "--frames", "1"}, base, &earlier, line, wall, helpWall, error, helpFirst)) {
            state.SkipWithError(error.c_str());
            return;
        }
        helpFirst = !helpFirst;
        state.SetIterationTime(wall);
        frames.push_back(wall);
        help.push_back(helpWall);
        if (helpWall > 0.0) ratios.push_back(wall / helpWall);
    }
    state.counters["vsHelp"] = bench::Percentiles(ratios).At(50);
    state.counters["frames_ms"] = 1000.0 * bench::Percentiles(frames).At(50);
    state.counters["help_ms"] = 1000.0 * bench::Percentiles(help).At(50);
    state.SetLabel(base.string());
}
BENCHMARK(BM_TolvaFramesOneProcess)
    ->ArgName("disk")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(201);

}  // namespace
