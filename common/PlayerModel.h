#pragma once
// The player record: owned songs, best results, counters, settings and tutorial progress.
// Fields are in stored order (keys "1" to "36").
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/PlatformPermissions.h"
#include "common/PlayerAchievement.h"
#include "common/SongStatModel.h"

struct PlayerModel {
    std::optional<std::string> uid;
    std::optional<std::string> nickName;
    std::vector<int32_t> mySongs;
    int32_t musicVolume = 0;
    int32_t sfxVolume = 0;
    bool playedTutorial = false;
    bool isNewUser = true;
    // Off by default on Android; this build runs elsewhere.
    bool vibration = true;
    // Best result per song; a stat read back as null stays empty.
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
    // "21", "22" and "24" are carried unchanged.
    int32_t opaque21 = 0;
    bool opaque22 = false;
    bool requestedNotify = false;
    float opaque24 = 0.0f;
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
};
