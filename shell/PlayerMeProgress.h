#pragma once
// The player's progress as a play sees it, kept by the profile service: the play counters,
// the settings for a play, the best result of each song, the write and cloud push of the
// record and the first-run tutorial step. Every call reaches the live PlayerMe afresh.
#include "gameplay/seams/PlayerProgress.h"

class PlayerMeProgress : public PlayerProgress {
public:
    // Stored setting of the player's audio latency, in milliseconds.
    static constexpr const char* USER_DEVICE_LATENCY = "USER_DEVICE_LATENCY";
    static constexpr int32_t DEFAULT_LATENCY_MS = 30;

    // Makes the profile service live across scene loads with its records loaded. Call once
    // at start-up.
    static void LoadRecords();
    // The one instance, which a run's start puts in the plays' player-progress seam.
    static PlayerMeProgress& Shared();

    void IncStartedCount() override;
    void IncFinishedCount() override;
    void IncEndedCount() override;
    bool Vibrations() override;
    bool IsContentTool() override;
    bool IsAutoPlay() override;
    bool IsShowNoteId() override;
    int32_t UserLatencyMs() override;
    std::optional<SongStatModel> FindSongStat(int32_t songId) override;
    void UpsertSongStat(const SongStatModel& stat, bool increasePlayedCount) override;
    void PushDataToServerAfterSeconds(float seconds) override;
    void CommitNow() override;
    SequenceTutorialStep GetSequenceTutorialStep() override;
    void SetSequenceTutorialStep(SequenceTutorialStep step) override;
    void SetIsShowedSwipeANoteTutorial(bool shown) override;
};
