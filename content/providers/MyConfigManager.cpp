/*
 * Decides which song list the game uses and keeps trying to get a newer one. The embedded list
 * comes from C_LoadEmbedConfigs, and a live list, once SetConfigLiveSongs has put it in place,
 * takes precedence. Live lists arrive by DownloadSongList, by its timed background retries or by a
 * remote message, and must pass HasUsableSong first. _currentState stops further downloads once a
 * list is settled, _remoteListGeneration keeps a slow download from replacing a newer remote list,
 * and _alive silences callbacks after OnDestroy.
 */
#include "content/providers/MyConfigManager.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "base/core/MyDebug.h"
#include "base/core/RandomHelper.h"
#include "base/core/TaskManager.h"
#include "base/settings/GameSettings.h"
#include "common/GameStaticFlag.h"
#include "common/InGameMessageType.h"
#include "common/RunFlag.h"
#include "content/providers/ABTestingManager.h"
#include "content/providers/ContentServices.h"
#include "content/providers/SongContentSettings.h"
#include "content/providers/SongLinks.h"
#include "engine/core/Timers.h"

namespace {
const ConfigSongList& EmptyList() {
    static const ConfigSongList empty;
    return empty;
}
}  // namespace

// Missing or wrongly typed settings give an empty result, and entries that are not integers are
// skipped.
std::vector<int32_t> MyConfigManager::EmbedSongIdsFromSettings() {
    std::vector<int32_t> ids;
    const nlohmann::json& json = SongContentSettings::Get();
    if (!json.is_object()) return ids;
    const auto it = json.find("embedSongs");
    if (it == json.end() || !it->is_array()) return ids;
    for (const auto& v : *it) {
        if (v.is_number_integer()) ids.push_back(v.get<int32_t>());
    }
    return ids;
}

void MyConfigManager::Awake() {
    // Ids that are already set before Awake win over the settings.
    if (_embedSongs.empty()) _embedSongs = EmbedSongIdsFromSettings();
}

void MyConfigManager::Start() {
    std::weak_ptr<bool> alive = _alive;
    _remoteListener = engine::Messenger::AddListener(InGameMessageType::UPDATE_SONGLIST_FROM_REMOTE_MODEL, this,
                                                     [this, alive](const std::any& message) {
                                                         if (!alive.expired()) OnUpdateSongListFromRemote(message);
                                                     });
}

void MyConfigManager::OnDestroy() {
    engine::Messenger::RemoveListeners(this);
    _alive.reset();
}

// The reference points into the list now in place and must not be kept across a change of list,
// which can destroy it.
const ConfigSongList& MyConfigManager::AvailableSongList() const {
    if (_configLiveSongs) return *_configLiveSongs;
    if (ConfigEmbedSongs) return *ConfigEmbedSongs;
    return EmptyList();
}

// Built on first use and kept until the list changes. The separate flag is needed because an empty
// vector is also a valid result, for instance when all songs are tutorials.
const std::vector<std::shared_ptr<CfgSong>>& MyConfigManager::AvailableSongListWithoutTutorial() {
    if (!_hasListWithoutTutorial) {
        _availableSongListWithoutTutorial.clear();
        for (const auto& song : AvailableSongList().Records()) {
            if (song && !song->IsTutorial) _availableSongListWithoutTutorial.push_back(song);
        }
        _hasListWithoutTutorial = true;
    }
    return _availableSongListWithoutTutorial;
}

// Only ever sets the mark and does not clear it, so ids must be known before a list is put in
// place.
void MyConfigManager::MarkEmbedSongs(ConfigSongList& list) const {
    for (const auto& song : list.Records()) {
        if (song && std::find(_embedSongs.begin(), _embedSongs.end(), song->ID) != _embedSongs.end())
            song->IsEmbedSong = true;
    }
}

// Passing null drops the live list, and AvailableSongList falls back to the embedded one. The
// filtered copy is emptied as well, so it does not keep the old list's songs alive.
void MyConfigManager::SetConfigLiveSongs(std::shared_ptr<ConfigSongList> list) {
    _configLiveSongs = std::move(list);
    if (_configLiveSongs) MarkEmbedSongs(*_configLiveSongs);
    _hasListWithoutTutorial = false;
    _availableSongListWithoutTutorial.clear();
}

engine::Routine MyConfigManager::C_LoadEmbedConfigs(std::function<void()> onCompleted) {
    _currentState = State::Loading_EmbedConfigs;
    co_await engine::Yield();
    // The new list is visible before it is filled, but there is no yield until it is loaded and
    // marked, so other routines do not see it half done.
    ConfigEmbedSongs = std::make_shared<ConfigSongList>();
    ConfigEmbedSongs->LoadFromResources();
    MarkEmbedSongs(*ConfigEmbedSongs);
    _hasListWithoutTutorial = false;
    co_await engine::Yield();
    co_await engine::Yield();
    _currentState = State::Loaded_EmbedConfigs;
    if (onCompleted) onCompleted();
}

// Content-tool mode uses its own address without region or version.
std::string MyConfigManager::LiveSongListUrl() {
    if (RunFlag::CONTENT_TOOL) return GameSettings::GetTestEnvironment().contentToolUrl;
    std::string url = GameSettings::GetConfigSettings().songListUrl;
    url = SongLinks::AddQuery(std::move(url), "region", ContentServices::Profile().CountryCode());
    return SongLinks::AddQuery(std::move(url), "version", ABTestingManager::GetABSongListVersion());
}

// One good row is enough to accept a list. It needs a positive id and a name, and unless the song
// is embedded, both the audio and the chart link; the media of embedded songs ship with the app.
bool MyConfigManager::HasUsableSong(const ConfigSongList& list) const {
    for (const auto& song : list.Records()) {
        if (!song || song->ID <= 0 || song->SongName.empty()) continue;
        const bool embedded = std::find(_embedSongs.begin(), _embedSongs.end(), song->ID) != _embedSongs.end();
        if (embedded || (!song->linkMP3.empty() && !song->linkCSV.empty())) return true;
    }
    return false;
}

// Doubles from 5 seconds and stops at 300: failures 1, 2 and 3 give 5, 10 and 20, failure 6 gives
// 160, and failure 7 would give 320 and is cut to 300. The clamp makes a count of 0 behave like 1.
float MyConfigManager::BackgroundRetryDelay(int failures) {
    return std::min(300.0f, 5.0f * std::ldexp(1.0f, std::clamp(failures - 1, 0, 16)));
}

// `generation` is the counter value from when the request was sent. The result is true also when
// the list is dropped for a newer remote one, since a usable list is then in place and no retry is
// wanted; false means that the caller should schedule one.
bool MyConfigManager::TakeDownloadedList(const std::shared_ptr<ConfigSongList>& list, const std::string& url,
                                         int32_t generation) {
    if (!HasUsableSong(*list)) {
        MyDebug::Error("The live song-list holds no usable song (" + std::to_string(list->Records().size()) +
                       " rows read): the song list in place stays");
        return false;
    }
    if (generation != _remoteListGeneration) {
        // A newer remote list became live while this download ran: keep it.
        MyDebug::Log("Live song-list download dropped: a newer remote song-list is in place");
    } else {
        // Resolving comes before the list goes live, so readers do not meet rows that still await
        // it.
        SongLinks::ResolveDownloadedList(*list, url);
        SetConfigLiveSongs(list);
    }
    _currentState = State::Downloaded_SongList;
    _backgroundFailures = 0;
    // A retry still waiting on the timer would be pointless now that a list is settled.
    engine::Timers::Cancel(this, "song-list-background");
    return true;
}

void MyConfigManager::DownloadSongList(std::function<void(bool)> OnCompleted) {
    if (_currentState == State::Downloaded_SongList) {
        if (OnCompleted) OnCompleted(true);
        return;
    }
    // With the embedded list chosen in the settings nothing is fetched: the state counts as
    // downloaded and the caller is told of success.
    if (GameSettings::UseEmbedSongList()) {
        _currentState = State::Downloaded_SongList;
        if (OnCompleted) OnCompleted(true);
        return;
    }
    _currentState = State::Downloading_SongList;
    auto list = std::make_shared<ConfigSongList>();
    SongListRequest request;
    request.url = LiveSongListUrl();
    request.timeoutSeconds = StartTimeoutSeconds;
    // No retries inside the request: repeating is left to ScheduleBackgroundDownload and its
    // growing delays.
    request.maxRetries = 0;
    const int32_t generation = _remoteListGeneration;
    std::weak_ptr<bool> alive = _alive;
    list->DownloadFromInternet(request, [this, alive, list, url = request.url, generation, OnCompleted](bool ok) {
        if (alive.expired()) return;
        if (!ok) MyDebug::Error("Can not download live song-list");
        // The list is examined only when the download succeeded. On either failure the retry is
        // set up before the caller hears false, so the game can go on with the list in place.
        if (!ok || !TakeDownloadedList(list, url, generation)) {
            ScheduleBackgroundDownload();
            if (OnCompleted) OnCompleted(false);
            return;
        }
        if (OnCompleted) OnCompleted(true);
    });
}

void MyConfigManager::ScheduleBackgroundDownload() {
    // Counted before the delay is worked out, so the first failure waits 5 seconds.
    ++_backgroundFailures;
    const float delay = BackgroundRetryDelay(_backgroundFailures);
    MyDebug::LogWarning("The live song-list is asked for again in " + std::to_string(static_cast<int>(delay)) + " s");
    std::weak_ptr<bool> alive = _alive;
    // The timer's name is what TakeDownloadedList and OnUpdateSongListFromRemote use to cancel it.
    // The unscaled clock keeps the wait independent of the game's time scale.
    engine::Timers::Set(
        this, delay, this, "song-list-background",
        [this, alive] {
            if (!alive.expired()) BackgroundDownload();
        },
        engine::TimerClock::Unscaled);
}

void MyConfigManager::BackgroundDownload() {
    // The state is tested again because a list may have been settled since the timer was set.
    if (_currentState == State::Downloaded_SongList || GameSettings::UseEmbedSongList()) return;
    auto list = std::make_shared<ConfigSongList>();
    SongListRequest request;
    request.url = LiveSongListUrl();
    request.timeoutSeconds = BackgroundTimeoutSeconds;
    request.maxRetries = 0;
    const int32_t generation = _remoteListGeneration;
    std::weak_ptr<bool> alive = _alive;
    list->DownloadFromInternet(request, [this, alive, list, url = request.url, generation](bool ok) {
        // A list settled while this request ran ends the retries here, without scheduling another.
        if (alive.expired() || _currentState == State::Downloaded_SongList) return;
        if (!ok || !TakeDownloadedList(list, url, generation)) {
            ScheduleBackgroundDownload();
            return;
        }
        MyDebug::Log("The live song-list arrived: playing online");
        GameStaticFlag::IsOfflineMode = false;
        // The player's free songs are brought up to date before the view message, so its receivers
        // find the new list and the owned songs in step.
        if (ContentServices::HasProfile() && ContentServices::Profile().Loaded())
            ContentServices::Profile().CheckFreeSongs(AvailableSongList().Records());
        engine::Messenger::Send(InGameMessageType::UPDATE_SONGLIST_FROM_REMOTE_VIEW);
    });
}

void MyConfigManager::OnUpdateSongListFromRemote(const std::any& message) {
    std::shared_ptr<ConfigSongList> list;
    // The pointer form of any_cast gives null for another message type, which is then refused like
    // an empty pointer instead of throwing.
    if (const auto* p = std::any_cast<std::shared_ptr<ConfigSongList>>(&message)) list = *p;
    if (!list || !HasUsableSong(*list)) {
        MyDebug::Error("Received remote song-list is null or holds no usable song");
        return;
    }
    // Downloads already under way captured the old number, so TakeDownloadedList will drop their
    // lists. A refused message returns above and leaves them valid.
    ++_remoteListGeneration;
    _backgroundFailures = 0;
    engine::Timers::Cancel(this, "song-list-background");
    SetConfigLiveSongs(list);
    _currentState = State::Downloaded_SongList;
    // The listener is given up only after a list has been handled with a loaded profile; until
    // then it stays and a later remote list is still taken.
    if (ContentServices::HasProfile() && ContentServices::Profile().Loaded()) {
        ContentServices::Profile().CheckFreeSongs(AvailableSongList().Records());
        std::weak_ptr<bool> alive = _alive;
        // Waiting one frame means the listener is not removed while its own message is still being
        // delivered.
        TaskManager::DelayFrameActionAsync(1, [this, alive] {
            if (alive.expired()) return;
            engine::Messenger::RemoveListener(InGameMessageType::UPDATE_SONGLIST_FROM_REMOTE_MODEL, _remoteListener);
            _remoteListener = 0;
            engine::Messenger::Send(InGameMessageType::UPDATE_SONGLIST_FROM_REMOTE_VIEW);
        });
    }
}

std::shared_ptr<CfgSong> MyConfigManager::GetFirstSongOnList() const {
    for (const auto& song : AvailableSongList().Records()) {
        if (song && !song->IsTutorial) return song;
    }
    return nullptr;
}

// Returns at most four tutorial songs in list order. A list without any gives its first record
// instead, so the result is empty only for an empty list.
std::vector<std::shared_ptr<CfgSong>> MyConfigManager::Get4TutorialSongs() const {
    const auto& records = AvailableSongList().Records();
    std::vector<std::shared_ptr<CfgSong>> out;
    for (const auto& song : records) {
        if (song && song->IsTutorial) out.push_back(song);
        if (out.size() == 4) break;
    }
    if (out.empty() && !records.empty()) out.push_back(records.front());
    return out;
}

// Tries the wanted id, then the fallback id, then a random record; null is the answer when the
// list is empty.
std::shared_ptr<CfgSong> MyConfigManager::FindSongCfgOrPickFirstSong(int32_t songID, int32_t fallbackSongID) const {
    const auto& list = AvailableSongList();
    if (auto song = list.FindByID(songID)) return song;
    if (auto song = list.FindByID(fallbackSongID)) return song;
    const auto& records = list.Records();
    if (records.empty()) return nullptr;
    const int32_t index = RandomHelper::RandomRange(0, static_cast<int32_t>(records.size()));
    // The clamp holds the index within the list whatever the random helper returns: with 3 records
    // it stays between 0 and 2.
    return records[static_cast<size_t>(std::clamp<int32_t>(index, 0, static_cast<int32_t>(records.size()) - 1))];
}

// Does its work once per object, and ResetLastPlayedTime does not re-arm it. Songs without a
// stored stat keep the value they have.
void MyConfigManager::FillLastPlayedTime() {
    if (_isFilledLastPlayedTime) return;
    _isFilledLastPlayedTime = true;
    for (const auto& song : AvailableSongList().Records()) {
        if (!song) continue;
        if (auto stat = ContentServices::Profile().FindSongStat(song->ID)) song->LastPlayedAt = stat->lastPlayedAt;
    }
}

void MyConfigManager::ResetLastPlayedTime() {
    for (const auto& song : AvailableSongList().Records()) {
        if (song) song->LastPlayedAt = 0;
    }
}
