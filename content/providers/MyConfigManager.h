#pragma once
// The song-list service: owns the embedded and the live catalogue for the whole run and tells
// every other part which songs there are (AvailableSongList: the live catalogue when one is
// in place, else the embedded one). It marks the songs whose media ship inside the app, picks
// the tutorial songs and the first song, and copies the player's last-played times into the
// records for the recommendation.
//
// A live list that parses to no usable song (a login page, random bytes, an empty table) is a
// failed download: the list in place (the live one, else the embedded one) stays. The
// download at start-up never holds the start for long (StartTimeoutSeconds of real time, no
// retries); after it fails, the list is asked for again in the background, waiting longer
// after each failure, until one arrives.
//
// Sources of the live catalogue, whichever comes last wins, with one exception: a live
// download that was already running when a remote list (which is only ever sent when it is
// newer than the app's own list) became live is dropped, so a slow download never replaces
// the newer list.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/core/SingletonMono.h"
#include "content/CfgSong.h"
#include "content/ConfigSongList.h"
#include "engine/core/Messenger.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/Routine.h"

class MyConfigManager : public SingletonMono<MyConfigManager> {
public:
    enum class State { None = 0, Loading_EmbedConfigs, Loaded_EmbedConfigs, Downloading_SongList, Downloaded_SongList };

    // Ids of the songs whose audio, chart and cover are inside the app. A scene value; when the
    // scene leaves it empty the list of Settings/SongContent.json is used.
    std::vector<int32_t> _embedSongs;
    std::shared_ptr<ConfigSongList> ConfigEmbedSongs;

    const ConfigSongList& AvailableSongList() const;
    const std::vector<std::shared_ptr<CfgSong>>& AvailableSongListWithoutTutorial();
    const std::shared_ptr<ConfigSongList>& ConfigLiveSongs() const { return _configLiveSongs; }
    void SetConfigLiveSongs(std::shared_ptr<ConfigSongList> list);
    State CurrentState() const { return _currentState; }

    engine::Routine C_LoadEmbedConfigs(std::function<void()> onCompleted);
    void DownloadSongList(std::function<void(bool)> OnCompleted);
    // The start-up download's limit: the whole exchange, in seconds of real time.
    static inline float StartTimeoutSeconds = 3.0f;
    // A background download's limit: nothing waits on it.
    static inline float BackgroundTimeoutSeconds = 20.0f;
    // The wait before the next background download after `failures` failures in a row: 5 s,
    // doubling, at most 5 minutes.
    static float BackgroundRetryDelay(int failures);
    int BackgroundFailures() const { return _backgroundFailures; }
    // Whether the list holds a song the game can offer: an id, a name, and media inside the
    // app or links to download them.
    bool HasUsableSong(const ConfigSongList& list) const;
    void FilterEmbedSongByRegion() {}
    std::shared_ptr<CfgSong> FindSongCfgOrPickFirstSong(int32_t songID, int32_t fallbackSongID) const;
    void FillLastPlayedTime();
    void ResetLastPlayedTime();
    std::shared_ptr<CfgSong> GetFirstSongOnList() const;
    std::vector<std::shared_ptr<CfgSong>> Get4TutorialSongs() const;

    // The live song-list address as DownloadSongList asks for it.
    static std::string LiveSongListUrl();
    // The embedded songs the song-content settings name, for a scene that gives none.
    static std::vector<int32_t> EmbedSongIdsFromSettings();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnUpdateSongListFromRemote(const std::any& message);
    void MarkEmbedSongs(ConfigSongList& list) const;
    void ScheduleBackgroundDownload();
    void BackgroundDownload();
    // The downloaded list as the one in place, when it holds a usable song; false otherwise.
    bool TakeDownloadedList(const std::shared_ptr<ConfigSongList>& list, const std::string& url, int32_t generation);

    std::shared_ptr<ConfigSongList> _configLiveSongs;
    State _currentState = State::None;
    std::vector<std::shared_ptr<CfgSong>> _availableSongListWithoutTutorial;
    bool _hasListWithoutTutorial = false;
    bool _isFilledLastPlayedTime = false;
    // Counts the remote lists that became live, so that a download started before one of them
    // knows it is older.
    int32_t _remoteListGeneration = 0;
    int _backgroundFailures = 0;
    engine::Messenger::Token _remoteListener = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// A fresh game after Engine::Reset.
inline const engine::ResetToInitial kResetMyConfigManager(MyConfigManager::StartTimeoutSeconds,
                                                          MyConfigManager::BackgroundTimeoutSeconds);
