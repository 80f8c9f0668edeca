/*
 * Chooses between the app's own song list, the cached one and a remote one by comparing their
 * version numbers. Parse either downloads a newer list and caches it, or reloads the cached text,
 * and in both cases announces the result by message once it has enough records. The cached version
 * and the list's address live in the stored settings, the text itself in a file.
 */
#include "content/providers/RC_SongList.h"

#include <charconv>

#include "base/core/MyDebug.h"
#include "base/files/LocalTextFileHelper.h"
#include "base/settings/AppVersionHelper.h"
#include "common/InGameMessageType.h"
#include "content/providers/SongLinks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/storage/StoredSettings.h"

void RC_SongList::Awake() {
    // A file helper already on the object keeps its own folder and file name.
    if (!GetComponent<LocalTextFileHelper>()) {
        auto* file = gameObject()->AddComponent<LocalTextFileHelper>();
        file->_folder = CACHE_FOLDER;
        file->_file = CACHE_FILE;
    }
}

void RC_SongList::OnDestroy() {
    // Expires the weak pointer held by a running download, whose callback then returns before it
    // touches this object.
    _alive.reset();
}

LocalTextFileHelper* RC_SongList::CacheFile() {
    return GetComponent<LocalTextFileHelper>();
}

// Underscores are only separators: "1_39" gives 139. The rest must be one whole number that fits
// 32 bits, so "1.39", a leading space or "_" alone gives none.
std::optional<int32_t> RC_SongList::ReadVersion(std::string_view text) {
    std::string digits;
    for (char c : text) {
        if (c != '_') digits.push_back(c);
    }
    if (digits.empty()) return std::nullopt;
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

int32_t RC_SongList::GetCurrentCachedVersion() {
    return engine::StoredSettings::GetInt(CACHED_VERSION_KEY, 0);
}
void RC_SongList::SetCurrentCachedVersion(int32_t version) {
    engine::StoredSettings::SetInt(CACHED_VERSION_KEY, version);
}

void RC_SongList::RequestUpdateSongList(const std::shared_ptr<ConfigSongList>& songList) {
    engine::Messenger::Send(InGameMessageType::UPDATE_SONGLIST_FROM_REMOTE_MODEL, songList);
}

bool RC_SongList::IsValid() const {
    // Three records are too few; four are enough.
    return _version > 0 && _songList && _songList->Records().size() > 3;
}

void RC_SongList::Parse(int32_t remoteVersion, const std::string& url) {
    if (url.empty() || remoteVersion <= 0) return;
    const int32_t cached = GetCurrentCachedVersion();
    const int32_t app = AppVersionHelper::GetAppVersionInInt();
    if (cached < remoteVersion) {
        // With cached 5 and remote 7, an app at 6 downloads, while an app at 7 already has a list
        // as new. A second call during a download is ignored.
        if (app >= remoteVersion || _downloading) return;
        if (!SongLinks::IsHttpUrl(url)) {
            MyDebug::Error("Remote song-list address refused (only http and https): " + url);
            return;
        }
        _downloading = true;
        auto list = std::make_shared<ConfigSongList>();
        std::weak_ptr<bool> alive = _alive;
        list->DownloadFromInternet2(url, [this, alive, list, url, remoteVersion, cached, app](
                                             bool ok, std::optional<std::string> text) {
            // Must come before any use of a member, since the object may be gone by now.
            if (alive.expired()) return;
            _downloading = false;
            if (!ok || !text || list->Records().empty()) {
                MyDebug::Error("Can not download remote song-list, RemoteVersion: " + std::to_string(remoteVersion) +
                               ", CachedVersion: " + std::to_string(cached) + ", EmbedVersion: " + std::to_string(app));
                return;
            }
            SongLinks::ResolveDownloadedList(*list, url);
            _songList = list;
            _version = remoteVersion;
            // The cache keeps the text as downloaded and the address it came from, so that a
            // later start resolves its relative links the same way.
            if (auto* file = CacheFile(); file && file->Save(*text)) {
                // Written only after the text was saved, so that a failed save does not advance
                // the cached version.
                SetCurrentCachedVersion(remoteVersion);
                engine::StoredSettings::SetString(std::string(CACHED_VERSION_KEY) + "-url", url);
            }
            if (IsValid()) RequestUpdateSongList(_songList);
        });
        return;
    }
    // Reached when the remote version is no newer than the cache. With cached 7, an app at 6 loads
    // the cached text and an app at 7 or later keeps its own list.
    if (app < cached) {
        auto* file = CacheFile();
        const auto text = file ? file->Load() : std::nullopt;
        if (!text || text->empty()) {
            MyDebug::Error("Cached song-list is empty");
            return;
        }
        auto list = std::make_shared<ConfigSongList>(*text);
        SongLinks::ResolveDownloadedList(*list,
                                         engine::StoredSettings::GetString(std::string(CACHED_VERSION_KEY) + "-url"));
        _songList = list;
        _version = cached;
        if (IsValid()) RequestUpdateSongList(_songList);
    }
}
