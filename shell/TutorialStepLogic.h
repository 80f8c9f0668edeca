#pragma once
// The first-run sequence kept in the player record: choosing the first tutorial song,
// playing it, then the tooltip steps on the result and home screens. Every test and change
// goes through the profile service (PlayerMe); without one a test answers false and a change
// is dropped. The embedded tutorial songs are loaded by the play itself (EmbedTutorialSong in
// gameplay/tutorial).
#include <memory>

class CfgSong;
class PlayerMe;

class TutorialStepLogic {
public:
    static bool CheckingStep1_Show4TutorialSongs();
    // Opens the tutorial song choice.
    static void DoStep1_Show4TutorialSongs();
    // Stores the chosen song as the selected tutorial song and moves on to the next step.
    static void FinishedStep1_Show4TutorialSongs(const std::shared_ptr<CfgSong>& selectedSong);
    static bool IsStep2_Selected1TutorialSong(const PlayerMe* me);
    static bool CheckingActionPhaseStep2_Selected1TutorialSong();
    // The selected tutorial song of the available list, else the first of the tutorial songs.
    static std::shared_ptr<CfgSong> GetSelectedSong();
    static void FinishedStep2_Selected1TutorialSong();
    static void FinishedStep3_Played1stSong();
    static bool IsStep1_Or_Step2(const PlayerMe* me);
};
