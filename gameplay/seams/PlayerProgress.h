#pragma once
// What a play reads from and writes to the player's record: the play counters, the player's
// settings for a play (vibrations, latency, the device-local developer options), the best
// result of each song, the write and the cloud push of the record, and the step of the
// first-run tutorial sequence and whether the swipe tutorial was shown. The player records fill
// it in.
#include <cstdint>
#include <optional>

#include "common/GameEnums.h"
#include "common/SongStatModel.h"

class PlayerProgress {
public:
    virtual ~PlayerProgress() = default;

    virtual void IncStartedCount() = 0;
    virtual void IncFinishedCount() = 0;
    virtual void IncEndedCount() = 0;
    virtual bool Vibrations() = 0;
    // The device-local developer options.
    virtual bool IsContentTool() = 0;
    virtual bool IsAutoPlay() = 0;
    virtual bool IsShowNoteId() = 0;
    // The player's audio latency in milliseconds.
    virtual int32_t UserLatencyMs() = 0;
    virtual std::optional<SongStatModel> FindSongStat(int32_t songId) = 0;
    virtual void UpsertSongStat(const SongStatModel& stat, bool increasePlayedCount) = 0;
    virtual void PushDataToServerAfterSeconds(float seconds) = 0;
    // Writes the player record now.
    virtual void CommitNow() = 0;
    virtual SequenceTutorialStep GetSequenceTutorialStep() = 0;
    virtual void SetSequenceTutorialStep(SequenceTutorialStep step) = 0;
    virtual void SetIsShowedSwipeANoteTutorial(bool shown) = 0;
};
