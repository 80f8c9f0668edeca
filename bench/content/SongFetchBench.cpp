// The song-content services on their hot paths: a song handed out from the disk cache, and a
// live song list read with its addresses resolved.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/ConfigNotes.h"
#include "content/ConfigSongList.h"
#include "content/ContentSettings.h"
#include "content/DataHelper.h"
#include "content/providers/LocalFileSongMp3Helper.h"
#include "content/providers/SongLinks.h"
#include "content/providers/SongMp3Manager.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Storage.h"

namespace {

// A plain chart: notes walk the three lanes every quarter second, with zero in the D columns and
// an empty switch cell. For i = 4 the row is "5,,3.000000,0,0,0,,O,,".
std::vector<uint8_t> MakeChart(int n) {
    ContentSettings::SetChartCipher("0123456789abcdef0123456789abcdef", "fedcba9876543210");
    std::string csv = "ID,SFX,Time,D1,D2,D3,L1,L2,L3,Switch\nheader\n";
    for (int i = 0; i < n; ++i) {
        std::string cells[3];
        cells[i % 3] = "O";
        csv += std::to_string(i + 1) + ",," + std::to_string(2.0f + i * 0.25f) + ",0,0,0," + cells[0] + "," + cells[1] +
               "," + cells[2] + ",\n";
    }
    return DataHelper::ConvertCsvToBin(std::vector<uint8_t>(csv.begin(), csv.end()));
}

// Returns the whole file as bytes. A file that can't be opened gives an empty vector rather than
// an error, since the iterator over a failed stream is at its end from the start.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Both song benchmarks use this one audio file, and both use a 5000-note chart, so their times
// differ by the route taken and not by the content.
const std::filesystem::path kAudio = std::filesystem::path(TOLVA_GENERATED_RESOURCES) / "Songs" / "101.ogg";

// Reading both files and decoding them directly: the floor a cache hit is measured against.
void BM_SongDecodeDirect(benchmark::State& state) {
    // The guard comes before the first use of WritableFolder() and lives to the end of the
    // function, because every pass reads the chart from that folder again.
    engine::ScopedWritableFolder folder;
    const auto chart = MakeChart(5000);
    const auto chartPath = engine::Storage::WritableFolder() / "chart.bin";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loop first reads the file.
    std::ofstream(chartPath, std::ios::binary).write(reinterpret_cast<const char*>(chart.data()), chart.size());
    for (auto _ : state) {
        auto clip = engine::AudioClip::Load(kAudio.string());
        const auto bytes = ReadFile(chartPath);
        ConfigNotes model(bytes, 4.0f, std::vector<float>{1, 1, 1, 1, 1}, 0.0f);
        benchmark::DoNotOptimize(clip.get());
        benchmark::DoNotOptimize(model.Records.size());
    }
}

// The same song handed out by the song fetch from its cache files, and its chart model built.
void BM_SongCacheHit(benchmark::State& state) {
    engine::Engine::Get().Reset();
    engine::ScopedWritableFolder folder;
    auto song = std::make_shared<CfgSong>();
    song->ID = 777;
    song->SongName = "Bench";
    // Both links point at the local machine, where nothing in this benchmark serves files. The
    // song has to come from the cache entries saved below.
    song->linkMP3 = "http://127.0.0.1:9/Songs/777.ogg";
    song->linkCSV = "http://127.0.0.1:9/Charts/777.bin";
    const auto chart = MakeChart(5000);
    const auto audio = ReadFile(kAudio);
    auto* manager = engine::GameObject::Create("songs")->AddComponent<SongMp3Manager>();
    // One frame lets the manager start before its _localDriver is used.
    engine::Engine::Get().StepFrame(1.0f / 60.0f);
    // Audio and chart are both stored before timing begins, so the loop measures reading from the
    // cache and not filling it.
    manager->_localDriver->SaveMp3(*song, SongMediaKind::Song, audio);
    manager->_localDriver->SaveCSV(*song, chart);
    for (auto _ : state) {
        // Both callbacks set `done`, but only the success one sets `model`. A failure therefore
        // ends the wait at once instead of running into the five-second limit, and the two
        // outcomes can still be told apart afterwards.
        bool done = false;
        std::shared_ptr<ConfigNotes> model;
        manager->DownloadLongMp3(
            song,
            [&](std::shared_ptr<CfgSong>, SongMp3Manager::Clip clip, ChartBytes bytes) {
                model = std::make_shared<ConfigNotes>(bytes, 4.0f, std::vector<float>{1, 1, 1, 1, 1}, 0.0f);
                benchmark::DoNotOptimize(clip.get());
                done = true;
            },
            nullptr, [&](std::shared_ptr<CfgSong>, bool) { done = true; });
        // The clip decodes on a worker: the wait is bounded by wall time, not by a frame count.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done && std::chrono::steady_clock::now() < until) engine::Engine::Get().StepFrame(1.0f / 60.0f);
        // An empty model covers both cases: the fetch reported failure, or the time limit passed
        // without an answer.
        if (!model) state.SkipWithError("the cache hit did not complete");
        // This runs inside the timed loop, so letting go of the song is part of the measured cost
        // of a cache hit.
        manager->ReleaseAll();
    }
    engine::Engine::Get().Reset();
}

// Times parsing and address resolution together; the CSV text is built once beforehand.
void BM_LiveSongListParse(benchmark::State& state) {
    std::string csv = "ID,...\ntypes\n";
    for (int i = 1; i <= state.range(0); ++i)
        csv += std::to_string(i) + ",0,Song " + std::to_string(i) + ",Singer " + std::to_string(i) + ",1,Songs/" +
               std::to_string(i) + ".ogg,Charts/" + std::to_string(i) + ".bin,Pop Rock,Hard,0,0,0,0,1,0,Covers/" +
               std::to_string(i) + ".png,Songs/" + std::to_string(i) +
               "-preview.ogg,100,105,110,115,120,New,0,,0,1;2;3;5;6,128,0,0.02\n";
    for (auto _ : state) {
        // The list is built anew in each pass, so resolving always starts from the relative paths
        // in the text, such as "Songs/1.ogg", and not from addresses already resolved.
        ConfigSongList list(csv);
        SongLinks::ResolveDownloadedList(list, "http://127.0.0.1:3000/songlist?region=VN&version=1.0.0");
        benchmark::DoNotOptimize(list.Records().size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_SongDecodeDirect)->Unit(benchmark::kMillisecond);
// Same unit as BM_SongDecodeDirect, so the gap between the two is what the fetch service adds to
// plain reading and decoding.
BENCHMARK(BM_SongCacheHit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveSongListParse)->Arg(10000)->Unit(benchmark::kMillisecond);
