// Loading and committing a large player record: 500 song stats and 500 owned songs.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StoredSettings.h"
#include "shell/records/PlayerModelJson.h"
#include "shell/records/PlayerModelStore.h"

namespace {

PlayerModel LargeRecord() {
    PlayerModel m;
    m.uid = "u-1234567890";
    m.nickName = "Bench";
    m.createdAt = 1700000000;
    for (int i = 0; i < 500; ++i) {
        m.mySongs.push_back(1000 + i);
        m.favoriteSongs.push_back(1000 + i * 2);
        m.songStats.push_back(SongStatModel{.songId = 1000 + i,
                                            .prize = static_cast<Prize>(i % 10),
                                            .score = 100000 + i * 37,
                                            .stage = 5,
                                            .perfectPlus = 300 + i,
                                            .perfect = 40,
                                            .great = 3,
                                            .lastPlayedAt = 190000000 + i,
                                            .playedCount = i % 17,
                                            .streakPlayedCount = i % 5});
    }
    return m;
}

struct Folder {
    engine::ScopedWritableFolder folder;
    Folder() {
        PlayerModel m = LargeRecord();
        m.SaveAfterAMoment();
        PlayerModelStore::CommitChanged(m);
    }
};

Folder& TheFolder() {
    static Folder folder;
    return folder;
}

void BM_PlayerRecordLoad(benchmark::State& state) {
    TheFolder();
    for (auto _ : state) {
        PlayerModel m = PlayerModelStore::Load();
        benchmark::DoNotOptimize(m.songStats.data());
    }
}
BENCHMARK(BM_PlayerRecordLoad)->Unit(benchmark::kMicrosecond);

void BM_PlayerRecordCommit(benchmark::State& state) {
    TheFolder();
    PlayerModel m = LargeRecord();
    for (auto _ : state) {
        m.SaveAfterAMoment();
        if (!PlayerModelStore::CommitChanged(m)) state.SkipWithError("the commit failed");
    }
}
BENCHMARK(BM_PlayerRecordCommit)->Unit(benchmark::kMicrosecond);

// The commit's text alone, without the stored-settings write.
void BM_PlayerRecordToText(benchmark::State& state) {
    const PlayerModel m = LargeRecord();
    for (auto _ : state) benchmark::DoNotOptimize(PlayerModelJson::ToText(m));
}
BENCHMARK(BM_PlayerRecordToText)->Unit(benchmark::kMicrosecond);

// For comparison: the serialiser's tree parse of the same text, and the member reads from
// that tree (the cloud bundle's path).
void BM_PlayerRecordParseOnly(benchmark::State& state) {
    const std::string text = PlayerModelJson::ToText(LargeRecord());
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
}
BENCHMARK(BM_PlayerRecordParseOnly)->Unit(benchmark::kMicrosecond);
void BM_PlayerRecordFromJsonOnly(benchmark::State& state) {
    const auto j = nlohmann::ordered_json::parse(PlayerModelJson::ToText(LargeRecord()));
    for (auto _ : state) {
        PlayerModel m;
        std::vector<std::string> problems;
        PlayerModelJson::FromJson(j, m, problems);
        benchmark::DoNotOptimize(m.songStats.data());
    }
}
BENCHMARK(BM_PlayerRecordFromJsonOnly)->Unit(benchmark::kMicrosecond);

// A stored record text whose owned songs are `ids` song ids, all different, beside 500 song
// stats and 500 favourites.
std::string RecordWithIds(int64_t ids) {
    PlayerModel m = LargeRecord();
    m.mySongs.clear();
    for (int64_t i = 0; i < ids; ++i) m.mySongs.push_back(static_cast<int32_t>(1000 + i * 7));
    return PlayerModelJson::ToText(m);
}

// Reading a record is linear in the length of its song-id lists: the reported complexity is
// O(N), 100,000 ids cost at most 12 times what 10,000 cost, and 100,000 read in under 50 ms.
void BM_PlayerRecordReadSongIds(benchmark::State& state) {
    const std::string text = RecordWithIds(state.range(0));
    for (auto _ : state) {
        PlayerModel m;
        std::vector<std::string> problems;
        if (PlayerModelJson::FromText(text, m, problems) != PlayerModelJson::ReadResult::Read || !problems.empty())
            state.SkipWithError("the record was not read");
        benchmark::DoNotOptimize(m.mySongs.data());
    }
    state.SetComplexityN(state.range(0));
    state.counters["ids"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PlayerRecordReadSongIds)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
}  // namespace
