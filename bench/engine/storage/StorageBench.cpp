#include <benchmark/benchmark.h>

#include "engine/storage/Storage.h"
#include "engine/storage/StoredSettings.h"

using namespace engine;

// One committed write of an integer setting.
static void BM_StoredSettingsSetInt(benchmark::State& state) {
    ScopedWritableFolder folder;
    int i = 0;
    for (auto _ : state) StoredSettings::SetInt("bench", i++);
}
BENCHMARK(BM_StoredSettingsSetInt);

// One committed write of a 4 KB record (the size of a player record).
static void BM_StoredSettingsSetString4K(benchmark::State& state) {
    ScopedWritableFolder folder;
    std::string value(4096, 'r');
    int i = 0;
    for (auto _ : state) {
        value[0] = static_cast<char>('a' + (i++ % 26));
        StoredSettings::SetString("record", value);
    }
}
BENCHMARK(BM_StoredSettingsSetString4K);

static void BM_StoredSettingsGetInt(benchmark::State& state) {
    ScopedWritableFolder folder;
    StoredSettings::SetInt("bench", 5);
    for (auto _ : state) benchmark::DoNotOptimize(StoredSettings::GetInt("bench"));
}
BENCHMARK(BM_StoredSettingsGetInt);
