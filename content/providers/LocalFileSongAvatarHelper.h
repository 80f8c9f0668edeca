#pragma once
// Cover files: the folder "song_covers" under the app's writable folder. A file is named by
// the song id and the cover kind ("104-normal.png", "104-full.png"), so no two songs share a
// file and no name can leave the folder; writes go through a temporary file.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class CfgSong;

class LocalFileSongAvatarHelper {
public:
    static constexpr const char* FOLDER = "song_covers";

    static std::string GetFileName(const CfgSong& song, bool isFull);
    static std::string GetPath(const CfgSong& song, bool isFull);
    static bool SaveSongAvatar(const CfgSong& song, bool isFull, std::span<const uint8_t> bytes);
    static std::optional<std::vector<uint8_t>> LoadTexture(const CfgSong& song, bool isFull);
    // False in content-tool mode.
    static bool IsExistCachedFile(const CfgSong& song, bool isFull);
    static bool Delete(const CfgSong& song, bool isFull);
};
