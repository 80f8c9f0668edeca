/*
 * Times log calls, config cell parsing and number formatting. Each benchmark repeats its work in a
 * large batch per iteration and reports the batch size as items, so both the time per batch and
 * the rate per item can be read.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/core/ConfigParserHelper.h"
#include "base/core/MyDebug.h"
#include "base/core/MyFloatHelper.h"
#include "engine/core/Log.h"

namespace {

// A disabled category channel with pieces that would need formatting: should cost nothing.
void BM_DisabledChannelLog(benchmark::State& state) {
    const std::string url = "https://cdn.example.com/songs/track.mp3";
    double seconds = 0.25;
    for (auto _ : state) {
        for (int i = 0; i < 1000000; ++i) MyDebug::Network("download ", url, " took ", seconds, " s, try ", i);
        benchmark::ClobberMemory();
    }
    // Must match the inner loop's count. With a million calls per iteration, 5 ms reads as 5 ns
    // per call.
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_DisabledChannelLog)->Unit(benchmark::kMillisecond);

// The same calls with the formatting done by hand, for comparison.
void BM_FormattingOnly(benchmark::State& state) {
    const std::string url = "https://cdn.example.com/songs/track.mp3";
    double seconds = 0.25;
    for (auto _ : state) {
        for (int i = 0; i < 1000000; ++i) {
            // Takes the same pieces as the channel call above, so the gap between the two results
            // is what skipping the formatting saves.
            std::string line = detail::JoinLogText("download ", url, " took ", seconds, " s, try ", i);
            benchmark::DoNotOptimize(line);
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_FormattingOnly)->Unit(benchmark::kMillisecond);

// 5,000 chart rows of ten cells, as the chart converter reads them.
void BM_ParseChartRows(benchmark::State& state) {
    std::vector<std::vector<std::string>> rows;
    // Built outside the timed loop, so only parsing is measured. Row 8 starts "8", "kick", "8",
    // "2", "0", "1.000000", "2.500000".
    for (int i = 0; i < 5000; ++i)
        rows.push_back({std::to_string(i), "kick", std::to_string(i % 23), std::to_string(i % 3),
                        std::to_string((i + 1) % 3), std::to_string(i * 0.125), std::to_string(i * 0.125 + 1.5), "0.5",
                        "0;1;2;1.5;2.5;0", std::to_string(i % 5)});
    for (auto _ : state) {
        int64_t sum = 0;
        float total = 0;
        for (const auto& r : rows) {
            // All ten cells of a row are parsed; the sums and DoNotOptimize keep the compiler from
            // dropping results that nothing else reads.
            sum += ConfigParserHelper::ParseInt(r[0]) + ConfigParserHelper::ParseInt(r[2]) +
                   ConfigParserHelper::ParseInt(r[3]) + ConfigParserHelper::ParseInt(r[4]) +
                   ConfigParserHelper::ParseInt(r[9]);
            total += ConfigParserHelper::ParseFloat(r[5]) + ConfigParserHelper::ParseFloat(r[6]) +
                     ConfigParserHelper::ParseFloat(r[7]);
            benchmark::DoNotOptimize(ConfigParserHelper::ParseString(r[1]));
            benchmark::DoNotOptimize(ConfigParserHelper::ParseListFloat(r[8]));
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_ParseChartRows)->Unit(benchmark::kMillisecond);

void BM_NumberText(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < 1000000; ++i) {
            // The factor varies the text from one to eight digits, and the largest value,
            // 36,999,963, still fits a 32-bit int.
            std::string text = MyFloatHelper::NumberText(i * 37);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_NumberText)->Unit(benchmark::kMillisecond);

}  // namespace
