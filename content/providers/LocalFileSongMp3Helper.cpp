/*
 * Caches song audio, previews, charts and the raw song-list text as files. CacheFileName and
 * CachePath fix the location for the media, and both song lists calls use the fixed name
 * "songlist" in the same folder; all writes end in Write. Audio is decoded in the background by
 * LoadMp3, which deletes a file that fails, while charts and the list come back as stored. Callers
 * are expected to ask IsExistCachedFile themselves, because the load calls do not look at the run
 * flags.
 */
#include "content/providers/LocalFileSongMp3Helper.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/core/MyDebug.h"
#include "base/files/FileUtilities.h"
#include "common/RunFlag.h"
#include "content/CfgSong.h"
#include "engine/audio/AudioClip.h"

namespace {

// Gives the lower-case extension of the link's path, or the fallback when there is none or it is
// not in the list. With the fallback ".bin", "charts/104.CSV?v=2" gives ".csv" and
// "charts/104.dat" gives ".bin".
std::string LinkExtension(const std::string& link, const char* fallback) {
    std::string path = link.substr(0, link.find_first_of("?#"));
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return fallback;
    std::string ext = path.substr(dot);
    // The lambda takes unsigned char because tolower is undefined for negative char values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* known : {".ogg", ".mp3", ".wav", ".csv", ".bin"}) {
        if (ext == known) return ext;
    }
    return fallback;
}

}  // namespace

std::string LocalFileSongMp3Helper::CacheFileName(const CfgSong& song, SongMediaKind kind) {
    const std::string id = std::to_string(song.ID);
    switch (kind) {
        case SongMediaKind::Song:
            return id + "-song" + LinkExtension(song.linkMP3, ".audio");
        case SongMediaKind::Preview:
            return id + "-preview" + LinkExtension(song.linkShortMP3, ".audio");
        case SongMediaKind::Chart:
            return id + "-chart" + LinkExtension(song.linkCSV, ".bin");
    }
    // Reached only by a value outside the enumeration.
    return id;
}

std::string LocalFileSongMp3Helper::CachePath(const CfgSong& song, SongMediaKind kind) {
    return (std::filesystem::path(FileUtilities::GetWritableFolder()) / FOLDER / CacheFileName(song, kind)).string();
}

bool LocalFileSongMp3Helper::IsExistCachedFile(const CfgSong& song, SongMediaKind kind) const {
    // The cache switch only hides files here; SaveMp3 tests content-tool mode alone and still
    // writes with the cache switched off.
    if (RunFlag::CONTENT_TOOL || RunFlag::DISABLE_SONG_CACHE) return false;
    // The error_code overload turns a failed look-up into false rather than an exception.
    std::error_code ec;
    return std::filesystem::is_regular_file(CachePath(song, kind), ec);
}

// Creates the folder on demand. A failure to do so is not reported by itself but shows up as a
// failed write.
bool LocalFileSongMp3Helper::Write(const std::string& path, std::span<const uint8_t> bytes) {
    std::string failure;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (!FileUtilities::WriteAllBytesAtomic(path, bytes, failure)) {
        MyDebug::LogError("Song cache write failed: " + path + ": " + failure);
        return false;
    }
    return true;
}

// Serves every media kind, charts included: SaveCSV comes through here and so follows the same
// content-tool rule.
bool LocalFileSongMp3Helper::SaveMp3(const CfgSong& song, SongMediaKind kind, std::span<const uint8_t> bytes) {
    if (RunFlag::CONTENT_TOOL) return false;
    return Write(CachePath(song, kind), bytes);
}

bool LocalFileSongMp3Helper::SaveCSV(const CfgSong& song, std::span<const uint8_t> bytes) {
    return SaveMp3(song, SongMediaKind::Chart, bytes);
}

// The bytes are returned as stored, whether CSV text or another chart form; the extension in the
// cache name is what tells them apart.
std::optional<std::vector<uint8_t>> LocalFileSongMp3Helper::LoadCSV(const CfgSong& song) const {
    std::ifstream in(CachePath(song, SongMediaKind::Chart), std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        MyDebug::LogError("Song cache read failed: " + CachePath(song, SongMediaKind::Chart));
        return std::nullopt;
    }
    return bytes;
}

bool LocalFileSongMp3Helper::Delete(const CfgSong& song, SongMediaKind kind) {
    std::error_code ec;
    return std::filesystem::remove(CachePath(song, kind), ec);
}

void LocalFileSongMp3Helper::LoadMp3(const CfgSong& song, SongMediaKind kind,
                                     std::function<void(std::shared_ptr<engine::AudioClip>)> onDone,
                                     std::function<void(float)> processCallback) {
    // The path is worked out now and captured by value, so a damaged file is deleted under the
    // name the load began with and the callback does not need `song` any more.
    const std::string path = CachePath(song, kind);
    std::weak_ptr<bool> alive = _alive;
    if (processCallback) processCallback(0.0f);
    engine::AudioClip::LoadInBackground(
        path, [this, alive, path, onDone = std::move(onDone),
               processCallback = std::move(processCallback)](const std::shared_ptr<engine::AudioClip>& clip) {
            // Once the component is destroyed neither callback is called, so a caller must not
            // count on onDone to free its own state.
            if (alive.expired()) return;
            // A clip object alone is not enough: its state must be Loaded. On failure onDone gets
            // null and progress never reports 1.0.
            if (!clip || clip->loadState() != engine::AudioDataLoadState::Loaded) {
                MyDebug::LogWarning("Cached song audio does not decode and is deleted: " + path);
                std::error_code ec;
                std::filesystem::remove(path, ec);
                if (onDone) onDone(nullptr);
                return;
            }
            if (processCallback) processCallback(1.0f);
            // Holds a reference until the next successful load, SetLastLoadedMp3 or
            // ReleaseLastLoadedMp3. It is set before onDone, so onDone may already release it.
            _lastLoadedMp3 = clip;
            if (onDone) onDone(clip);
        });
}

bool LocalFileSongMp3Helper::SaveSongList(const std::string& rawText) {
    if (RunFlag::CONTENT_TOOL) return false;
    const auto path = std::filesystem::path(FileUtilities::GetWritableFolder()) / FOLDER / "songlist";
    return Write(path.string(), std::span(reinterpret_cast<const uint8_t*>(rawText.data()), rawText.size()));
}

// Nullopt means that the list could not be opened; an empty file gives an empty string.
std::optional<std::string> LocalFileSongMp3Helper::LoadSongList() const {
    const auto path = std::filesystem::path(FileUtilities::GetWritableFolder()) / FOLDER / "songlist";
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
