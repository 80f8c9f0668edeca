#pragma once
// The profile service: the one place through which the game reads and changes the player's
// records. It loads them at start-up, runs their commit ticks every frame, keeps each
// song's best result, the play counters, settings and first-run progress, collects the
// catalogue's free songs, applies the developer toggles to the run flags and, after most
// changes, asks for a cloud push two seconds later (the push itself is installed by the
// online services with SetCloudPush).
//
// It lives on an object kept across scene loads for the whole run. Read the records afresh
// at each use (Model() and LocalModel() may be replaced by a cloud merge); before
// LoadModels they are null and every operation is a logged no-op with a neutral answer.
//
// Unlike a bare commit tick, pending changes are also written when the app is paused, quits
// or the service goes away, so the last second of changes is not lost.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/core/SingletonMono.h"
#include "common/GameEnums.h"
#include "common/PlayerModel.h"
#include "shell/records/PlayerCacheModel.h"
#include "shell/records/PlayerLocalModel.h"
#include "shell/records/PlayerLocationData.h"

class CfgSong;

class PlayerMe : public SingletonMono<PlayerMe> {
public:
    static constexpr float PUSH_DELAY = 2.0f;
    static constexpr const char* NICKNAME_PREFIX = "Tolva#";
    // Shown for a player without nickname and without uid yet.
    static constexpr const char* NICKNAME_WITHOUT_UID = "Tolva";

    PlayerMe();
    ~PlayerMe() override;

    // ---- records ----
    PlayerModel* Model() const { return _model.get(); }
    PlayerLocalModel* LocalModel() const { return _localModel.get(); }
    PlayerCacheModel* CacheModel() const { return _cacheModel.get(); }
    bool Loaded() const { return _loaded; }
    // The device-local language and country record: empty unless the region set-up replaced it.
    static PlayerLocationData& LocationData();
    static void SetLocationData(PlayerLocationData data);
    // Replace the records (the cloud merge). A null record is refused.
    void SetModel(std::unique_ptr<PlayerModel> model);
    void SetLocalModel(std::unique_ptr<PlayerLocalModel> localModel);

    // Loads all three records from the stored settings, applies the developer toggles and
    // sets Loaded. The previous records are dropped (after writing what they had pending).
    void LoadModels();
    // Copies the developer toggles of the device-local record into the run flags.
    void ApplyCustomSettings();
    // Whether ads are switched off by the developer toggles (read by the ad wrapper).
    static bool DoNotShowAds();
    // Writes every record that has changes now, without waiting for the tick.
    void CommitNow();

    // ---- cloud push ----
    // A push `delay` seconds from now (2 s when 0 or less), replacing a pending one.
    void PushDataToServerAfterSeconds(float delay);
    void PushDataToServer();
    // What a push does; the online services install it. Until then a push does nothing.
    void SetCloudPush(std::function<void()> push) { _cloudPush = std::move(push); }
    bool IsPushPending() const;

    // ---- player record ----
    std::string UID() const;
    void SetUID(const std::string& uid);
    // The nickname, else "Tolva#" + the last five characters of the uid, else "Tolva".
    std::string NickName() const;
    void SetNickName(const std::string& nickName);
    bool Vibrations() const;
    void SetVibrations(bool on);
    int32_t StartedCount() const;
    void SetStartedCount(int32_t count);
    int32_t EndedCount() const;
    void SetEndedCount(int32_t count);
    int32_t FinishedCount() const;
    void SetFinishedCount(int32_t count);
    int32_t NumOfWinGames() const;
    void SetNumOfWinGames(int32_t count);
    bool IsShowedSwipeANoteTutorial() const;
    void SetIsShowedSwipeANoteTutorial(bool shown);
    bool IsRequestedNotify() const;
    void SetIsRequestedNotify(bool requested);
    std::vector<int32_t> LastSongIds() const;
    void SetLastSongIds(std::vector<int32_t> ids);
    NewSongNotifyType GetNewSongNotifyType() const;
    void SetNewSongNotifyType(NewSongNotifyType type);
    // Whole UTC calendar days from the creation date to today.
    int32_t Retention() const;

    bool IsMySong(int32_t songId) const;
    void CollectSong(int32_t songId);
    bool IsMyFavoriteSong(int32_t songId) const;
    void FavoriteSong(int32_t songId, bool isOn);
    // A song chosen twice in a row gains a streak play.
    void SetLastPlayedSong(int32_t songId);
    void SetLastReviewMp3Song(int32_t songId);
    SequenceTutorialStep GetSequenceTutorialStep() const;
    void SetSequenceTutorialStep(SequenceTutorialStep step);
    int32_t SelectedTutorialSong() const;
    void SetSelectedTutorialSong(int32_t songId);
    void Rate(int32_t rating);
    bool IsRatedOrUserDoNotWantToRate() const;
    bool IsRatedLater() const;
    bool IsLinkedAccount(int32_t bit) const;
    void AddLinkedAccount(int32_t bit);

    // ---- song results ----
    const SongStatModel* FindSongStat(int32_t songId) const;
    // The best-result rule: a higher score replaces the stored best fields (the counters
    // stay), a song without a stat gets this one; a tie or lower score keeps the stored one.
    // With increasePlayedCount the played count gains 1 in every case. True when the best
    // changed (the medal totals are then recomputed). It does not push.
    bool UpsertSongStat(const SongStatModel& stat, bool increasePlayedCount);
    int32_t CountNumOfPlayedSong() const;
    int32_t CountPlayedOfASong(int32_t songId) const;
    int32_t CountStreakPlayedOfASong(int32_t songId) const;
    void IncreaseStreakPlayedOfASong(int32_t songId);
    // Collects every free or embedded song that is not a tutorial; when something was added:
    // saves, sends "GOT_NEW_SONG" and pushes.
    void CheckFreeSongs(const std::vector<std::shared_ptr<CfgSong>>& allSongs);

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    // The record to change, or null (logged) before the load.
    PlayerModel* Changing(const char* operation) const;
    void Save();
    void SaveAndPush();

    std::unique_ptr<PlayerModel> _model;
    std::unique_ptr<PlayerLocalModel> _localModel;
    std::unique_ptr<PlayerCacheModel> _cacheModel;
    bool _loaded = false;
    std::function<void()> _cloudPush;
};
