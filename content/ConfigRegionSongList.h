#pragma once
// A small table of region song lists: version, note and address per row.
#include <string>
#include <string_view>
#include <vector>

class ConfigRegionSongListRecord {
public:
    std::string Version;
    std::string Note;
    std::string Link;
};

class ConfigRegionSongList {
public:
    std::vector<ConfigRegionSongListRecord> Records;

    ConfigRegionSongList() = default;
    explicit ConfigRegionSongList(std::string_view data);
    // The first record whose version equals `version` exactly, or null.
    const ConfigRegionSongListRecord* FindByID(std::string_view version) const;
};
