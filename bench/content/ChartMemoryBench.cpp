// Charts that declare more notes than they hold: the time to refuse them and the memory the
// reader takes meanwhile (peak resident memory above where it stood, in MB).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <string>
#include <vector>

#include "content/ConfigNotes.h"
#include "content/ContentSettings.h"
#include "content/DataHelper.h"
#include "engine/core/Log.h"

namespace {

constexpr size_t MB = 1 << 20;

// {"Records": [array of `declared` rows]} followed by `fill` up to `size` bytes, encrypted.
std::vector<uint8_t> Chart(uint32_t declared, uint8_t fill, size_t size) {
    ContentSettings::SetChartCipher("0123456789abcdef0123456789abcdef", "fedcba9876543210");
    std::vector<uint8_t> plain = {0x81, 0xA7, 'R', 'e', 'c', 'o', 'r', 'd', 's', 0xDD};
    for (int shift = 24; shift >= 0; shift -= 8) plain.push_back(static_cast<uint8_t>(declared >> shift));
    plain.resize(size, fill);
    const std::string key = ContentSettings::ChartKey();
    const std::string iv = ContentSettings::ChartIV();
    return DataHelper::EncryptBytesToBytes_Aes(plain, {reinterpret_cast<const uint8_t*>(key.data()), key.size()},
                                               {reinterpret_cast<const uint8_t*>(iv.data()), iv.size()});
}

long Status(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size())) * 1024;
    return -1;
}

// Hands free heap memory back to the system (else a later allocation reuses it unseen),
// resets the peak resident size and returns the current one.
long ResetPeak() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return Status("VmRSS:");
}

template <typename Read>
void Run(benchmark::State& state, const std::vector<uint8_t>& bytes, Read&& read) {
    engine::Log::SetConsoleEnabled(false);
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long before = ResetPeak();
        state.ResumeTiming();
        read(bytes);
        state.PauseTiming();
        peak = std::max(peak, Status("VmHWM:") - before);
        state.ResumeTiming();
    }
    engine::Log::SetConsoleEnabled(true);
    state.counters["peak_MB"] = static_cast<double>(peak) / MB;
}

// 1 MB of nil rows under a declared count: 16,000,000 (past the cap) or 99,999 (within it).
void BM_ChartDecodeDeclaredButAbsent(benchmark::State& state) {
    const auto bytes = Chart(static_cast<uint32_t>(state.range(0)), 0xC0, MB);
    Run(state, bytes, [](const std::vector<uint8_t>& b) { benchmark::DoNotOptimize(DataHelper::Decode(b)); });
}

void BM_ChartLoadDeclaredButAbsent(benchmark::State& state) {
    const auto bytes = Chart(static_cast<uint32_t>(state.range(0)), 0xC0, MB);
    const std::vector<float> rates = {1, 1, 1, 1, 1};
    Run(state, bytes, [&](const std::vector<uint8_t>& b) {
        ConfigNotes model(b, 4.0f, rates, 0.0f);
        benchmark::DoNotOptimize(model.IsValid());
    });
}

// The largest chart there can be: 100,000 rows, all present (empty rows, so 100 kB).
void BM_ChartDecodeLargestChart(benchmark::State& state) {
    const auto bytes = Chart(static_cast<uint32_t>(DataHelper::MAX_NOTES), 0x80, DataHelper::MAX_NOTES + 14);
    Run(state, bytes, [](const std::vector<uint8_t>& b) { benchmark::DoNotOptimize(DataHelper::Decode(b)); });
}

}  // namespace

BENCHMARK(BM_ChartDecodeDeclaredButAbsent)->Arg(16000000)->Arg(99999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartLoadDeclaredButAbsent)->Arg(16000000)->Arg(99999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartDecodeLargestChart)->Unit(benchmark::kMillisecond);
