#pragma once
// The player's profile: medal totals (diamond, platinum, gold), stars, the best score and the
// average score of each difficulty over the catalogue's songs, on a stats tab beside a
// backgrounds tab. Recomputed from the stored results at every opening.
#include "base/dialogs/FadeDialog.h"
#include "common/PlayerAchievement.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

class DialogProfile : public FadeDialog {
public:
    // The back key does as the close button.
    void OnKeyBack() override;
    enum class ProfileTab { Tab_Stats = 0, Tab_Backgrounds = 1 };

    struct ListTabs {
        engine::WeakRef<engine::GameObject> stats;
        engine::WeakRef<engine::GameObject> selectingStats;
        engine::WeakRef<engine::GameObject> backgrouds;
        engine::WeakRef<engine::GameObject> selectingBackgrounds;
    };
    struct MedalGroup {
        engine::WeakRef<engine::GameObject> group;
        engine::WeakRef<engine::GameObject> diamondMedal;
        engine::WeakRef<engine::Label> textDiamond;
        engine::WeakRef<engine::GameObject> platinumMedal;
        engine::WeakRef<engine::Label> textPlatinum;
        engine::WeakRef<engine::GameObject> goldMedal;
        engine::WeakRef<engine::Label> textGold;
        // Shown in the medals' place while there are none (a new player), so the page does
        // not open on an empty block.
        engine::WeakRef<engine::GameObject> noMedals;
    };
    struct ScoreGroup {
        engine::WeakRef<engine::Label> textStar;
        engine::WeakRef<engine::Label> textBestScore;
        engine::WeakRef<engine::Label> textAvNormal;
        engine::WeakRef<engine::Label> textAvHard;
        engine::WeakRef<engine::Label> textAvExtreme;
    };

    // Scene values.
    ListTabs _listTabs;
    MedalGroup _medalGroup;
    ScoreGroup _scoreGroup;

    void Shown() override;
    void OnTouchTabStats();
    void OnTouchTabBackgrounds();
    void OnTouchClose();
    void OnTouchSettingButton();

    ProfileTab CurrentTab() const { return _currentTab; }
    const PlayerAchievement& Achievement() const { return _achievement; }

private:
    void SwitchTab(ProfileTab tab);
    void ShowMedals();
    void ShowScores();

    PlayerAchievement _achievement;
    ProfileTab _currentTab = ProfileTab::Tab_Stats;
};
