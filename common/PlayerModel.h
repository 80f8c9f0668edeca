#pragma once
// The player record: owned songs, best results, counters, settings and tutorial progress.
// Fields are in stored order (keys "1" to "36"). Its stored form and its store live in the
// app shell (shell/records/PlayerModelStore.h); the profile service owns the one live record.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/AutoCommitData.h"
#include "common/PlatformPermissions.h"
#include "common/PlayerAchievement.h"
#include "common/SongStatModel.h"

// Bits of `PlayerModel::linkedAccounts`.
enum class LinkedAccountBit : int32_t { DeviceID = 1, GooglePlay = 2, Apple = 4, Gmail = 8 };

// What the home screen marks as new releases.
enum class NewSongNotifyType : int32_t { None = 0, Standard = 1, Deluxe = 2, All = 3 };

struct PlayerModel : AutoCommitData {
    PlayerModel() : AutoCommitData(1) {}

    std::optional<std::string> uid;
    std::optional<std::string> nickName;
    std::vector<int32_t> mySongs;
    int32_t musicVolume = 0;
    int32_t sfxVolume = 0;
    bool playedTutorial = false;
    bool isNewUser = true;
    // A record read without this member has it on; a new record takes the platform's
    // default (off on Android).
    bool vibration = true;
    // Best result per song; a stat stored as null stays empty.
    std::vector<std::optional<SongStatModel>> songStats;
    int32_t lastPlayedSong = 0;
    int32_t lastReviewMp3Song = 0;
    int32_t sequenceTutorialStep = 0;
    bool isShowedSwipeANoteTutorial = false;
    int32_t selectedTutorialSong = 0;
    int32_t startedCount = 0;
    int32_t endedCount = 0;
    int32_t finishedCount = 0;
    int64_t createdAt = 0;
    PlayerAchievement achievement;
    std::optional<PlatformPermissions> pfPermissions;
    // "21", "22" and "24" are carried unchanged ("24" as a double, so that it is written
    // back exactly as it was read).
    int32_t opaque21 = 0;
    bool opaque22 = false;
    bool requestedNotify = false;
    double opaque24 = 0.0;
    int64_t lastSaveTime = 0;
    int32_t nonce = 0;
    int32_t linkedAccounts = 0;
    int32_t syncAudioMs = 0;
    std::vector<int32_t> favoriteSongs;
    int32_t rated = -1;
    int32_t win = 0;
    std::vector<int32_t> lastSongIds;
    int32_t newSongNotifyType = 0;
    // "34" to "36" are carried unchanged.
    int32_t opaque34 = -1;
    std::vector<int32_t> opaque35;
    std::vector<int64_t> opaque36;

    // Marks the whole record changed.
    void SaveAfterAMoment() { AutoCommitData::SaveAfterAMoment(0); }

    bool IsMySong(int32_t songId) const { return std::find(mySongs.begin(), mySongs.end(), songId) != mySongs.end(); }
    // Appends the id when absent; true when it was appended. Callers mark the record.
    bool CollectSong(int32_t songId) {
        if (IsMySong(songId)) return false;
        mySongs.push_back(songId);
        return true;
    }
    // The first stat of the song, or null.
    SongStatModel* FindSongStat(int32_t songId) {
        for (auto& stat : songStats)
            if (stat && stat->songId == songId) return &*stat;
        return nullptr;
    }
    const SongStatModel* FindSongStat(int32_t songId) const {
        return const_cast<PlayerModel*>(this)->FindSongStat(songId);
    }
    void AddSongStat(const SongStatModel& stat) { songStats.emplace_back(stat); }
    // Callers mark the record.
    void FavoriteSong(int32_t songId, bool isOn) {
        auto it = std::find(favoriteSongs.begin(), favoriteSongs.end(), songId);
        if (isOn && it == favoriteSongs.end()) favoriteSongs.push_back(songId);
        if (!isOn && it != favoriteSongs.end()) favoriteSongs.erase(it);
    }
    bool IsMyFavoriteSong(int32_t songId) const {
        return std::find(favoriteSongs.begin(), favoriteSongs.end(), songId) != favoriteSongs.end();
    }
};
