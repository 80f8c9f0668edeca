#pragma once
// The media of a song that ships inside the app, as data assets of the addressable store:
// "song-asset-{id}" holds the full audio and the chart, "song-avatar-{id}" the covers and the
// preview audio. On disk each is a small JSON manifest naming resource paths:
//   {"mp3": "Songs/104.ogg", "txt": "Charts/104.bin"}                       (type "song-asset")
//   {"avatar": "Covers/104.bmp", "shortMp3": "Songs/104-preview.ogg",
//    "bigAvatar": "Covers/104.bmp"}                                         (type "song-avatar")
// The build writes them beside the sample content, with a catalogue entry for each.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class Sprite;
}  // namespace engine

struct SongAsset {
    std::shared_ptr<engine::AudioClip> mp3;
    // A chart as CSV text (the tutorial songs).
    std::optional<std::string> csv;
    // The chart bytes in the form the song's chart link names (CSV text or the encrypted chart).
    // Empty when the manifest's "txt" names the same CSV file as its "csv": the chart is `csv`.
    std::vector<uint8_t> txt;
    // `txt` is CSV text (its file ends in .csv): a play converts it, whatever form the chart
    // link of a live song list names.
    bool txtIsCsv = false;
};

struct SongAvatarAsset {
    std::shared_ptr<engine::Sprite> avatar;
    std::shared_ptr<engine::AudioClip> shortMp3;
    std::shared_ptr<engine::Sprite> bigAvatar;
};

// Registers the two asset kinds with the engine's asset loaders (once per process).
void RegisterEmbedSongAssetLoaders();
