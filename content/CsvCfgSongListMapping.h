#pragma once
// The song-list table reader, the embedded song list and the built-in colour schemas.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "content/CfgSong.h"

class CsvCfgSongListMapping {
public:
    using Schema = std::array<int32_t, 5>;

    // Read from the resources folder as Configs/EmbedSongs.csv.
    static constexpr const char* RESOURCE_PATH = "Configs/EmbedSongs";

    static constexpr Schema schema_1{0, 3, 7, 2, 1};
    static constexpr Schema schema_2{1, 3, 8, 1, 2};
    static constexpr Schema schema_3{2, 5, 6, 3, 0};
    static constexpr Schema schema_4{3, 8, 0, 1, 2};
    static constexpr Schema schema_5{5, 6, 13, 1, 3};
    static constexpr Schema schema_6{6, 13, 5, 8, 3};
    static constexpr Schema schema_7{7, 0, 3, 2, 6};
    static constexpr Schema schema_8{8, 5, 1, 3, 13};
    static constexpr Schema schema_9{13, 6, 5, 8, 1};
    static constexpr Schema schema_10{0, 1, 5, 7, 0};
    static constexpr Schema schema_11{1, 2, 3, 5, 6};
    static constexpr Schema schema_12{2, 0, 3, 5, 8};
    static constexpr Schema schema_13{3, 1, 2, 0, 7};
    static constexpr Schema schema_14{5, 2, 0, 13, 6};
    static constexpr Schema schema_15{6, 7, 8, 1, 6};
    static constexpr Schema schema_16{7, 3, 1, 5, 7};
    static constexpr Schema schema_17{8, 13, 6, 5, 8};
    static constexpr Schema schema_18{13, 8, 5, 6, 13};
    static constexpr Schema schema_19{0, 13, 3, 6, 2};
    static constexpr Schema schema_20{1, 0, 2, 3, 5};
    static constexpr Schema schema_21{2, 6, 13, 8, 5};
    static constexpr Schema schema_22{3, 5, 1, 2, 0};
    static constexpr Schema schema_23{5, 1, 0, 3, 7};
    static constexpr Schema schema_24{6, 2, 8, 1, 13};
    static constexpr Schema schema_25{7, 2, 1, 0, 3};
    static constexpr Schema schema_26{8, 0, 6, 5, 1};
    static constexpr Schema schema_27{13, 6, 3, 5, 8};

    // The embedded song list; empty (and an error line) when the resource is missing or empty.
    // A later read of the same unchanged file gets new records of the songs parsed the first
    // time (the file is not read again).
    static std::vector<std::shared_ptr<CfgSong>> ReadFromResources();
    static std::vector<std::shared_ptr<CfgSong>> Parse(std::string_view data);
    // One of the 27 schemas, uniformly at random. The shared built-in array: read only.
    static const Schema& RandomSchema();

private:
    // survives Engine::Reset: the constant schemas, listed on first use
    static std::vector<const Schema*> randomSchemas;
};
