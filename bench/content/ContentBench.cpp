/*
 * Measures how fast encrypted charts and song-list CSV text are read, each beside a floor that
 * does only the unavoidable work. MakeChart and SongListCsv build their input before the timed
 * loop, so generation is never counted. The chart benchmarks take the same bytes to three depths:
 * the full ConfigNotes model, the decoded rows, and a bare pass over the decrypted MessagePack.
 * Rates are reported per note or per song row, which lets different sizes be compared.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <msgpack.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "content/ConfigNotes.h"
#include "content/ContentSettings.h"
#include "content/CsvCfgSongListMapping.h"
#include "content/CsvText.h"
#include "content/DataHelper.h"

namespace {

// A chart of n notes walking the three lanes, every fourth a lane-switch note.
std::vector<uint8_t> MakeChart(int n) {
    // The cipher is set before the conversion below. BM_ChartDecryptVisitFloor later takes the key
    // and IV from the same ContentSettings to decrypt these bytes, so both sides have to agree.
    ContentSettings::SetChartCipher("0123456789abcdef0123456789abcdef", "fedcba9876543210");
    std::string csv = "ID,SFX,Time,D1,D2,D3,L1,L2,L3,Switch\nheader\n";
    for (int i = 0; i < n; ++i) {
        // For i = 4 the time is 3.0 and the lane is 1, so the row is "5,,3.000000,0,0,0,,O,,"
        // followed by the switch cell "1;3.000000;3.100000;2;3.100000;3.200000": from lane 1 to
        // lane 2, the second span beginning where the first ends.
        const float t = 2.0f + static_cast<float>(i) * 0.25f;
        const int lane = i % 3;
        std::string cells[3];
        cells[lane] = (i % 7 == 0) ? "T" : "O";
        csv += std::to_string(i + 1) + ",," + std::to_string(t) + ",0," + (i % 5 == 0 ? "0.2" : "0") + ",0," +
               cells[0] + "," + cells[1] + "," + cells[2] + ",";
        if (i % 4 == 0)
            csv += std::to_string(lane) + ";" + std::to_string(t) + ";" + std::to_string(t + 0.1f) + ";" +
                   std::to_string((lane + 1) % 3) + ";" + std::to_string(t + 0.1f) + ";" + std::to_string(t + 0.2f);
        csv += "\n";
    }
    return DataHelper::ConvertCsvToBin(std::vector<uint8_t>(csv.begin(), csv.end()));
}

// Goes from encrypted bytes to a finished model. Set against BM_ChartDecryptUnpack at the same
// note count, it shows what the model costs beyond decoding the rows.
void BM_ChartLoad(benchmark::State& state) {
    const auto bytes = MakeChart(static_cast<int>(state.range(0)));
    const std::vector<float> rates = {1, 1.1f, 1.2f, 1.3f, 1.4f};
    for (auto _ : state) {
        ConfigNotes model(bytes, 4.0f, rates, 0.05f);
        benchmark::DoNotOptimize(model.Records.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ChartDecryptUnpack(benchmark::State& state) {
    const auto bytes = MakeChart(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto song = DataHelper::Decode(bytes);
        benchmark::DoNotOptimize(song->Records->size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The floor a chart reader can reach: decryption and one streaming pass over the MessagePack
// that looks at nothing.
void BM_ChartDecryptVisitFloor(benchmark::State& state) {
    const auto bytes = MakeChart(static_cast<int>(state.range(0)));
    const std::string key = ContentSettings::ChartKey();
    const std::string iv = ContentSettings::ChartIV();
    // The spans only view the key and iv strings, so both strings must live as long as the loop
    // that decrypts with them.
    const std::span<const uint8_t> k(reinterpret_cast<const uint8_t*>(key.data()), key.size());
    const std::span<const uint8_t> v(reinterpret_cast<const uint8_t*>(iv.data()), iv.size());
    for (auto _ : state) {
        const auto plain = DataHelper::DecryptStringFromBytes_Aes(bytes, k, v);
        // null_visitor accepts each event and stores nothing, so no objects are built. The offset
        // has to start at 0 in each pass because parse moves it forward through the buffer.
        msgpack::null_visitor visitor;
        size_t offset = 0;
        const bool ok =
            msgpack::v2::parse(reinterpret_cast<const char*>(plain->data()), plain->size(), offset, visitor);
        benchmark::DoNotOptimize(ok);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A song list of n rows as the game ships them.
std::string SongListCsv(int64_t n) {
    // Two lines precede the rows, so the text has n + 2 lines, while the benchmarks count only the
    // n songs as items.
    std::string csv = "ID,...\ntypes\n";
    for (int64_t i = 1; i <= n; ++i)
        csv += std::to_string(i) + ",0,Song " + std::to_string(i) + " (tutorial),Singer " + std::to_string(i) +
               ",1,Songs/" + std::to_string(i) + ".ogg,Charts/" + std::to_string(i) +
               ".csv,Pop Rock,Hard,0,0,0,0,1,0,Covers/a.bmp,Songs/p.ogg,100,105,110,115,120,New,0,,0,1;2;3;5;6,128,0,"
               "0.02\n";
    return csv;
}

void BM_SongListParse(benchmark::State& state) {
    const std::string csv = SongListCsv(state.range(0));
    for (auto _ : state) {
        auto records = CsvCfgSongListMapping::Parse(csv);
        benchmark::DoNotOptimize(records.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The floor a song-list reader can reach: the same text walked line by line (with the UTF-8
// check every reader makes) and split into its cells, which are only counted.
void BM_SongListSplitFloor(benchmark::State& state) {
    const std::string csv = SongListCsv(state.range(0));
    for (auto _ : state) {
        size_t cells = 0;
        ForEachCsvLine(csv, 2, [&cells](std::string_view line) {
            // A row from SongListCsv has 30 cells, so 32 slots hold it with two to spare;
            // "1;2;3;5;6" is a single cell because semicolons don't split. The slots are views, so
            // cell text isn't copied.
            std::array<std::string_view, 32> row;
            cells += SplitCsvCells(line, row);
            benchmark::DoNotOptimize(row.data());
        });
        benchmark::DoNotOptimize(cells);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_ChartLoad)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChartDecryptUnpack)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChartDecryptVisitFloor)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SongListParse)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
// Run at 10000 rows only, to be read against the 10000-row figure of BM_SongListParse, in the same
// unit.
BENCHMARK(BM_SongListSplitFloor)->Arg(10000)->Unit(benchmark::kMillisecond);
