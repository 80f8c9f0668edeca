/*
 * Reads and advances the first-run step in the player record, from choosing a tutorial song to the
 * end of the first play. The tests compare the step, and each Finished method writes the next one
 * without checking the current one, so callers must call them in sequence. The song chosen in step
 * 1 is kept by its ID and looked up again by GetSelectedSong.
 */
#include "shell/TutorialStepLogic.h"

#include <string>

#include "base/core/MyDebug.h"
#include "base/dialogs/UIManager.h"
#include "common/GameEnums.h"
#include "common/UIDialogName.h"
#include "content/CfgSong.h"
#include "content/ConfigSongList.h"
#include "content/providers/MyConfigManager.h"
#include "shell/PlayerMe.h"

namespace {

bool StepIs(const PlayerMe* me, SequenceTutorialStep step) {
    return me && me->GetSequenceTutorialStep() == step;
}

void SetStep(SequenceTutorialStep step) {
    if (PlayerMe* me = PlayerMe::Instance()) me->SetSequenceTutorialStep(step);
}

}  // namespace

bool TutorialStepLogic::CheckingStep1_Show4TutorialSongs() {
    return StepIs(PlayerMe::Instance(), SequenceTutorialStep::Step1_Show4TutorialSongs);
}

void TutorialStepLogic::DoStep1_Show4TutorialSongs() {
    UIManager::ShowDialog(UIDialogName::DialogTutorialSelectSong);
}

// Without a record or a song nothing is written, so the step 1 test stays true and the choice can
// be offered again.
void TutorialStepLogic::FinishedStep1_Show4TutorialSongs(const std::shared_ptr<CfgSong>& selectedSong) {
    PlayerMe* me = PlayerMe::Instance();
    if (!me || !selectedSong) {
        MyDebug::LogWarning("TutorialStepLogic: no player record or no chosen song; the first step stays");
        return;
    }
    // The ID is stored before the step moves, so step 2 is not entered with the previous choice
    // still in the record.
    me->SetSelectedTutorialSong(selectedSong->ID);
    me->SetSequenceTutorialStep(SequenceTutorialStep::Step2_Selected1TutorialSong);
}

bool TutorialStepLogic::IsStep2_Selected1TutorialSong(const PlayerMe* me) {
    return StepIs(me, SequenceTutorialStep::Step2_Selected1TutorialSong);
}

bool TutorialStepLogic::CheckingActionPhaseStep2_Selected1TutorialSong() {
    return IsStep2_Selected1TutorialSong(PlayerMe::Instance());
}

// Falls back to the first tutorial song when there is no player record or the stored ID is not in
// the available list. The result is null without a config manager or when the tutorial list is
// empty too, so callers must test it.
std::shared_ptr<CfgSong> TutorialStepLogic::GetSelectedSong() {
    MyConfigManager* config = MyConfigManager::Instance();
    if (!config) return nullptr;
    if (const PlayerMe* me = PlayerMe::Instance())
        if (auto song = config->AvailableSongList().FindByID(me->SelectedTutorialSong())) return song;
    const auto songs = config->Get4TutorialSongs();
    return songs.empty() ? nullptr : songs.front();
}

void TutorialStepLogic::FinishedStep2_Selected1TutorialSong() {
    SetStep(SequenceTutorialStep::Step3_Played1stSong);
}

void TutorialStepLogic::FinishedStep3_Played1stSong() {
    SetStep(SequenceTutorialStep::Step4_Tooltip_Result_GoHome);
}

// Relies on the declaration order of the enum: every value before Step3_Played1stSong counts.
bool TutorialStepLogic::IsStep1_Or_Step2(const PlayerMe* me) {
    return me && me->GetSequenceTutorialStep() < SequenceTutorialStep::Step3_Played1stSong;
}
