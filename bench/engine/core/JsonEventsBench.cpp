// The engine's JSON event reader against nlohmann's SAX parsing, on a text shaped as the asset
// catalogue the game reads at every start (nested objects, short keys, strings, whole numbers)
// and one of the theme data files' colours (floating numbers). A handler that does nothing
// with the events shows the reader's own cost; bytes per second is the figure to compare.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/JsonEvents.h"

namespace {

struct Ignore {
    int64_t events = 0;
    bool Count() {
        ++events;
        return true;
    }
    bool null() { return Count(); }
    bool boolean(bool) { return Count(); }
    bool number_integer(int64_t) { return Count(); }
    bool number_unsigned(uint64_t) { return Count(); }
    bool number_float(double, const std::string&) { return Count(); }
    bool string(std::string&) { return Count(); }
    bool key(std::string&) { return Count(); }
    bool start_object(std::size_t) { return Count(); }
    bool end_object() { return Count(); }
    bool start_array(std::size_t) { return Count(); }
    bool end_array() { return Count(); }
    bool binary(nlohmann::json::binary_t&) { return Count(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
};

std::string Catalogue() {
    std::string text = "{\"bundles\": [], \"assets\": [\n";
    for (int id = 1; id <= 60; ++id) {
        const std::string n = std::to_string(id);
        text += (id > 1 ? ",\n" : "") + std::string("  {\"address\": \"song-asset-") + n +
                "\", \"path\": \"Bundles/song-asset-" + n +
                "\", \"type\": \"song-asset\", \"size\": " + std::to_string(1000 * id) + "}";
    }
    return text + "\n]}\n";
}

std::string Colours() {
    std::string text = "{\"patternColors\": [";
    for (int i = 0; i < 200; ++i) text += (i ? ", " : "") + std::string("[1.000, 0.714, 0.500, 0.220]");
    return text + "]}";
}

const std::string& Text(int64_t which) {
    static const std::string texts[] = {Catalogue(), Colours()};
    return texts[which];
}

void BM_JsonEventsRead(benchmark::State& state) {
    const std::string& text = Text(state.range(0));
    for (auto _ : state) {
        Ignore events;
        benchmark::DoNotOptimize(engine::ReadJsonEvents(text, events));
        benchmark::DoNotOptimize(events.events);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonEventsRead)->ArgName("colours")->Arg(0)->Arg(1);

void BM_NlohmannSaxRead(benchmark::State& state) {
    const std::string& text = Text(state.range(0));
    for (auto _ : state) {
        Ignore events;
        benchmark::DoNotOptimize(nlohmann::json::sax_parse(text, &events));
        benchmark::DoNotOptimize(events.events);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NlohmannSaxRead)->ArgName("colours")->Arg(0)->Arg(1);

}  // namespace
