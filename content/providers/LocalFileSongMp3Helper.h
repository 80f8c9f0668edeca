#pragma once
// The disk cache of song media: the folder "songs" under the app's writable folder. A file
// is named by the song id and what it holds ("104-song.ogg", "104-preview.ogg",
// "104-chart.bin"), never by the download address, so two songs cannot share a file and no
// name can leave the folder. Files are written to a temporary name and renamed into place, so
// a cut-off write never leaves half a file under the real name. Reads of a file that turns out
// to be damaged delete it (see SongMp3Manager), and the next fetch downloads it again.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
}
class CfgSong;

enum class SongMediaKind { Song, Preview, Chart };

class LocalFileSongMp3Helper : public engine::Component {
public:
    static constexpr const char* FOLDER = "songs";

    // The cache file name of a song's media; the extension follows the link's when it is one
    // the game reads, so that the decoder and the chart reader know the form.
    static std::string CacheFileName(const CfgSong& song, SongMediaKind kind);
    static std::string CachePath(const CfgSong& song, SongMediaKind kind);

    // False in content-tool mode and with the song cache switched off.
    bool IsExistCachedFile(const CfgSong& song, SongMediaKind kind) const;
    // Loads a cached clip in the background; `onDone` gets the clip, or null when the file
    // does not decode (the file is then deleted).
    void LoadMp3(const CfgSong& song, SongMediaKind kind,
                 std::function<void(std::shared_ptr<engine::AudioClip>)> onDone,
                 std::function<void(float)> processCallback);
    // False in content-tool mode.
    bool SaveMp3(const CfgSong& song, SongMediaKind kind, std::span<const uint8_t> bytes);
    std::optional<std::vector<uint8_t>> LoadCSV(const CfgSong& song) const;
    bool SaveCSV(const CfgSong& song, std::span<const uint8_t> bytes);
    bool Delete(const CfgSong& song, SongMediaKind kind);
    bool SaveSongList(const std::string& rawText);
    std::optional<std::string> LoadSongList() const;

    void SetLastLoadedMp3(std::shared_ptr<engine::AudioClip> clip) { _lastLoadedMp3 = std::move(clip); }
    void ReleaseLastLoadedMp3() { _lastLoadedMp3.reset(); }

protected:
    void OnDestroy() override { _alive.reset(); }

private:
    bool Write(const std::string& path, std::span<const uint8_t> bytes);
    std::shared_ptr<engine::AudioClip> _lastLoadedMp3;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
