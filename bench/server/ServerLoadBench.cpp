// Load on the local backend: 8 client threads, each with its own keep-alive connection and its
// own device prefix, post set then get pairs with a 3 KB bundle for a bounded time (3 s) and
// count (5,000 pairs per thread). Reports set+get pairs per second and the 99th percentile
// latency of get and set. Goal: at least 2,000 pairs/s with p99 under 20 ms.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "bench/Percentiles.h"
#include "common/RequestToken.h"
#include "server/TolvaServer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kThreads = 8;
// A client stops at this count or at the deadline, whichever comes first, so a run makes at most 8
// * 5,000 = 40,000 pairs.
constexpr int kPairsPerThread = 5000;
constexpr double kSeconds = 3.0;
constexpr const char* kSecret = "bench-secret";

void BM_ServerSetGetPairs(benchmark::State& state) {
    // The process id in the name keeps two benchmark processes running at once out of each other's
    // data; the removal below clears what an earlier process with the same id may have left.
    const auto root = std::filesystem::temp_directory_path() / ("tolva-server-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    tolva::server::TolvaServer::Options options;
    // Port 0 lets the system pick a free port, so the clients have to ask server.port() for the
    // real one after the start.
    options.port = 0;
    options.dataDir = root;
    options.tokenSecret = kSecret;
    tolva::server::TolvaServer server(options);
    std::string error;
    if (!server.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Run holds its thread until Stop, so it gets one of its own, and no client is started before
    // IsRunning turns true.
    std::thread serving([&] { server.Run(); });
    while (!server.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    const std::string bundle(3000, 'Q');
    // Each client appends only to the vector at its own index, and the outer vectors never change
    // size while clients run, so the samples need no lock.
    std::vector<std::vector<double>> getMs(kThreads), setMs(kThreads);
    std::atomic<long> pairs{0}, failures{0}, signUps{0};
    double elapsed = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const auto until = start + std::chrono::duration<double>(kSeconds);
        std::vector<std::thread> clients;
        for (int t = 0; t < kThreads; ++t) {
            // The thread number is captured by value because the loop goes on changing it; the
            // rest is captured by reference and outlives the clients, which are joined within the
            // same iteration.
            clients.emplace_back([&, t] {
                httplib::Client client("127.0.0.1", server.port());
                client.set_keep_alive(true);
                // Without this, Nagle's algorithm could hold back small writes and add its delay
                // to the measured latency.
                client.set_tcp_nodelay(true);
                // Sign up once: the answer gives the uid and the player's key that signs the rest.
                const std::string device = "d=bench-device-" + std::to_string(signUps++);
                const auto signUp = client.Post(
                    "/web2-player/set",
                    nlohmann::json{
                        {"prefix", device}, {"token", tolva::DeriveRequestToken(kSecret, device)}, {"data", bundle}}
                        .dump(),
                    "application/json; charset=UTF-8");
                // No response or a status other than 200 gives an empty answer, which has no colon
                // and so ends this client as one failure.
                const std::string answer = signUp && signUp->status == 200
                                               ? nlohmann::json::parse(signUp->body, nullptr, false).value("data", "")
                                               : std::string();
                const size_t colon = answer.find(':');
                if (colon == std::string::npos) {
                    ++failures;
                    return;
                }
                // The answer splits at its first colon: "42:abc" gives the prefix "u=42" and the
                // key "abc", which replaces kSecret in deriving the token.
                const std::string prefix = "u=" + answer.substr(0, colon);
                const std::string token = tolva::DeriveRequestToken(answer.substr(colon + 1), prefix);
                // Both bodies are built once before the loop, so building JSON is not part of any
                // timed request.
                const std::string setBody = nlohmann::json{
                    {"sessionId", ""},
                    {"address", ""},
                    {"prefix", prefix},
                    {"token", token},
                    {"data", bundle}}.dump();
                const std::string getBody =
                    nlohmann::json{{"sessionId", ""}, {"address", ""}, {"prefix", prefix}, {"token", token}}.dump();
                // The deadline is checked only between pairs; a pair already begun is finished, so
                // the run can last a little over 3 s.
                for (int i = 0; i < kPairsPerThread && Clock::now() < until; ++i) {
                    auto t0 = Clock::now();
                    auto set = client.Post("/web2-player/set", setBody, "application/json; charset=UTF-8");
                    auto t1 = Clock::now();
                    auto get = client.Post("/web2-player/get", getBody, "application/json; charset=UTF-8");
                    auto t2 = Clock::now();
                    // A pair with either half failed counts as one failure and leaves no sample,
                    // so the percentiles describe successful pairs only.
                    if (!set || set->status != 200 || !get || get->status != 200) {
                        ++failures;
                        continue;
                    }
                    setMs[t].push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
                    getMs[t].push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
                    ++pairs;
                }
            });
        }
        for (auto& c : clients) c.join();
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(elapsed);
    }
    // The samples of all clients are merged first, since a percentile of the whole load can't be
    // had by averaging those of the threads.
    std::vector<double> allGet, allSet;
    for (int t = 0; t < kThreads; ++t) {
        allGet.insert(allGet.end(), getMs[t].begin(), getMs[t].end());
        allSet.insert(allSet.end(), setMs[t].begin(), setMs[t].end());
    }
    state.counters["pairs_per_s"] = double(pairs) / elapsed;
    const bench::Percentiles getTimes(std::move(allGet)), setTimes(std::move(allSet));
    state.counters["get_p99_ms"] = getTimes.At(99);
    state.counters["set_p99_ms"] = setTimes.At(99);
    state.counters["get_p50_ms"] = getTimes.At(50);
    state.counters["set_p50_ms"] = setTimes.At(50);
    state.counters["failures"] = double(failures);
    // Stop has to come before the join, which waits for Run to return; the data folder goes last,
    // once the serving thread has ended.
    server.Stop();
    serving.join();
    std::filesystem::remove_all(root);
}

// One iteration matters to the rate: pairs adds up over iterations, while elapsed holds only the
// last one.
BENCHMARK(BM_ServerSetGetPairs)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
