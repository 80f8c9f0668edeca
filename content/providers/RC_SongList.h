#pragma once
// The remote song list: remote configuration names a song-list address and a version; when
// that version is newer than both the cached copy and the app's own list, the list is
// downloaded, cached with its version and handed to the song-list service as the live
// catalogue. A cached copy newer than the app is used when no download is due.
//
// Only a list that parses into records is cached under its version: an error page or a
// broken download would otherwise stand in for that version for good.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "content/ConfigSongList.h"
#include "engine/core/Component.h"

class LocalTextFileHelper;

class RC_SongList : public engine::Component {
public:
    static constexpr const char* CACHED_VERSION_KEY = "CachedSongListVersion";
    static constexpr const char* CACHE_FOLDER = "songs";
    static constexpr const char* CACHE_FILE = "remote-songlist.csv";

    int32_t version() const { return _version; }
    const std::shared_ptr<ConfigSongList>& SongList() const { return _songList; }

    void Parse(int32_t remoteVersion, const std::string& url);
    bool IsValid() const;
    static int32_t GetCurrentCachedVersion();
    static void SetCurrentCachedVersion(int32_t version);
    static void RequestUpdateSongList(const std::shared_ptr<ConfigSongList>& songList);
    // "1_000_007_01" -> 100000701; none for an empty text, letters or a value out of range.
    static std::optional<int32_t> ReadVersion(std::string_view text);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    LocalTextFileHelper* CacheFile();
    int32_t _version = 0;
    std::shared_ptr<ConfigSongList> _songList;
    bool _downloading = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
