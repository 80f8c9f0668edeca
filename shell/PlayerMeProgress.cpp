/*
 * Forwards a play's reads and writes of progress to the PlayerMe instance, which is looked up
 * again on each call. When there is no instance, changes are dropped and reads give a fallback.
 * The latency is the exception: it comes straight from the stored settings and doesn't need the
 * service.
 */
#include "shell/PlayerMeProgress.h"

#include "engine/storage/StoredSettings.h"
#include "shell/PlayerMe.h"

PlayerMeProgress& PlayerMeProgress::Shared() {
    // survives Engine::Reset: holds no value: it only forwards
    static PlayerMeProgress progress;
    return progress;
}

void PlayerMeProgress::LoadRecords() {
    // The Loaded test keeps a second call from reading the records again and replacing those in
    // use.
    if (PlayerMe* me = PlayerMe::Instance(); me && !me->Loaded()) me->LoadModels();
}

void PlayerMeProgress::IncStartedCount() {
    if (PlayerMe* me = PlayerMe::Instance()) me->SetStartedCount(me->StartedCount() + 1);
}
void PlayerMeProgress::IncFinishedCount() {
    if (PlayerMe* me = PlayerMe::Instance()) me->SetFinishedCount(me->FinishedCount() + 1);
}
void PlayerMeProgress::IncEndedCount() {
    if (PlayerMe* me = PlayerMe::Instance()) me->SetEndedCount(me->EndedCount() + 1);
}
bool PlayerMeProgress::Vibrations() {
    PlayerMe* me = PlayerMe::Instance();
    return me && me->Vibrations();
}
bool PlayerMeProgress::IsContentTool() {
    PlayerMe* me = PlayerMe::Instance();
    // LocalModel is null until the records are loaded, and the answer is then false.
    return me && me->LocalModel() && me->LocalModel()->IsContentTool();
}
bool PlayerMeProgress::IsAutoPlay() {
    PlayerMe* me = PlayerMe::Instance();
    return me && me->LocalModel() && me->LocalModel()->IsAutoPlay();
}
bool PlayerMeProgress::IsShowNoteId() {
    PlayerMe* me = PlayerMe::Instance();
    return me && me->LocalModel() && me->LocalModel()->IsShowNoteId();
}
int32_t PlayerMeProgress::UserLatencyMs() {
    const int32_t ms = engine::StoredSettings::GetInt(USER_DEVICE_LATENCY, 0);
    // 0 stands for "not set", so a stored 0 gives 30 as well, while a stored -20 is returned as it
    // is.
    return ms != 0 ? ms : DEFAULT_LATENCY_MS;
}
std::optional<SongStatModel> PlayerMeProgress::FindSongStat(int32_t songId) {
    PlayerMe* me = PlayerMe::Instance();
    const SongStatModel* stat = me ? me->FindSongStat(songId) : nullptr;
    // Hands out a copy, which stays valid when the record is changed or replaced later.
    return stat ? std::optional<SongStatModel>(*stat) : std::nullopt;
}
void PlayerMeProgress::UpsertSongStat(const SongStatModel& stat, bool increasePlayedCount) {
    if (PlayerMe* me = PlayerMe::Instance()) me->UpsertSongStat(stat, increasePlayedCount);
}
void PlayerMeProgress::PushDataToServerAfterSeconds(float seconds) {
    if (PlayerMe* me = PlayerMe::Instance()) me->PushDataToServerAfterSeconds(seconds);
}
void PlayerMeProgress::CommitNow() {
    if (PlayerMe* me = PlayerMe::Instance()) me->CommitNow();
}
SequenceTutorialStep PlayerMeProgress::GetSequenceTutorialStep() {
    PlayerMe* me = PlayerMe::Instance();
    // Without a service the tutorial counts as done; with a service but no record yet, PlayerMe
    // answers with the first step instead.
    return me ? me->GetSequenceTutorialStep() : SequenceTutorialStep::Step7_DONE;
}
void PlayerMeProgress::SetSequenceTutorialStep(SequenceTutorialStep step) {
    if (PlayerMe* me = PlayerMe::Instance()) me->SetSequenceTutorialStep(step);
}
void PlayerMeProgress::SetIsShowedSwipeANoteTutorial(bool shown) {
    if (PlayerMe* me = PlayerMe::Instance()) me->SetIsShowedSwipeANoteTutorial(shown);
}
