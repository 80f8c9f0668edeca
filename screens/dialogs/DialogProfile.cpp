/*
 * Shows the player's medals, scores and song averages, with two tabs to switch between. Shown
 * computes `_achievement` once from the player model, and ShowMedals and ShowScores then read that
 * shared result, so it has to be set before they run. Without a player or model the dialog still
 * opens, with zeros and dashes.
 */
#include "screens/dialogs/DialogProfile.h"

#include <string>

#include "base/core/MyFloatHelper.h"
#include "base/dialogs/UIManager.h"
#include "content/ConfigSongList.h"
#include "content/providers/MyConfigManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "gameplay/play/rules/AchievementFormula.h"
#include "screens/kit/DialogSounds.h"
#include "shell/PlayerMe.h"

namespace {

// These two helpers skip references whose object is gone, so the code below can set each part of
// the layout without checking it.
void SetActive(const engine::WeakRef<engine::GameObject>& go, bool active) {
    if (engine::GameObject* g = go.get()) g->SetActive(active);
}

void SetText(const engine::WeakRef<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.get()) l->SetText(text);
}

// An average of no counted song reads as "-" rather than a score of 0.
std::string AverageText(int32_t average) {
    // The check is made on the formatted text, so an average that really is 0 also reads as "-".
    const std::string text = MyFloatHelper::NumberText(average);
    return text == "0" ? "-" : text;
}

}  // namespace

void DialogProfile::Shown() {
    PlayerMe* me = PlayerMe::IsInstanceValid() ? PlayerMe::Instance() : nullptr;
    const PlayerModel* model = me ? me->Model() : nullptr;
    // The empty result replaces the one from an earlier show, so old medals cannot stay when there
    // is no model.
    _achievement = model ? AchievementFormula::CalculateAchievement(*model) : PlayerAchievement{};
    OnTouchTabStats();
    ShowMedals();
    ShowScores();
    FadeIn(0.0f);
}

void DialogProfile::ShowMedals() {
    // Everything is switched off first because the steps below only switch things on; otherwise
    // medals from the previous show could remain.
    SetActive(_medalGroup.group, false);
    SetActive(_medalGroup.diamondMedal, false);
    SetActive(_medalGroup.platinumMedal, false);
    SetActive(_medalGroup.goldMedal, false);
    const bool any = _achievement.gold > 0 || _achievement.platinum > 0 || _achievement.diamond > 0;
    if (any) SetActive(_medalGroup.group, true);
    SetActive(_medalGroup.noMedals, !any);
    // With 3 gold, 0 platinum and 1 diamond, the group, the gold and the diamond medal appear,
    // while platinum stays hidden and its label is left untouched.
    auto medal = [](const engine::WeakRef<engine::GameObject>& go, const engine::WeakRef<engine::Label>& text,
                    int32_t count) {
        if (count <= 0) return;
        SetActive(go, true);
        SetText(text, MyFloatHelper::NumberText(count));
    };
    medal(_medalGroup.diamondMedal, _medalGroup.textDiamond, _achievement.diamond);
    medal(_medalGroup.platinumMedal, _medalGroup.textPlatinum, _achievement.platinum);
    medal(_medalGroup.goldMedal, _medalGroup.textGold, _achievement.gold);
}

void DialogProfile::ShowScores() {
    PlayerMe* me = PlayerMe::IsInstanceValid() ? PlayerMe::Instance() : nullptr;
    const PlayerModel* model = me ? me->Model() : nullptr;
    MyConfigManager* config = MyConfigManager::Instance();
    SetText(_scoreGroup.textStar, MyFloatHelper::NumberText(_achievement.star));
    SetText(_scoreGroup.textBestScore, MyFloatHelper::NumberText(model ? AchievementFormula::GetBestScore(*model) : 0));
    // Averages need both the player's results and the list of available songs; if either is
    // missing, the label shows "-". The best score needs only the model and falls back to 0.
    auto average = [&](Difficulty difficulty) {
        if (!model || !config) return AverageText(0);
        return AverageText(AchievementFormula::GetSongAverageScore(*model, config->AvailableSongList(), difficulty));
    };
    SetText(_scoreGroup.textAvNormal, average(Difficulty::Normal));
    SetText(_scoreGroup.textAvHard, average(Difficulty::Hard));
    SetText(_scoreGroup.textAvExtreme, average(Difficulty::Extreme));
}

void DialogProfile::OnTouchTabStats() {
    DialogSounds::Click();
    SwitchTab(ProfileTab::Tab_Stats);
}

void DialogProfile::OnTouchTabBackgrounds() {
    DialogSounds::Click();
    SwitchTab(ProfileTab::Tab_Backgrounds);
}

void DialogProfile::SwitchTab(ProfileTab tab) {
    // Choosing the current tab again changes nothing. Past this check all four objects are hidden
    // before the chosen page and its marker are shown, so two pages are never left on together.
    if (tab == _currentTab) return;
    _currentTab = tab;
    SetActive(_listTabs.stats, false);
    SetActive(_listTabs.selectingStats, false);
    SetActive(_listTabs.backgrouds, false);
    SetActive(_listTabs.selectingBackgrounds, false);
    // Any value other than Tab_Stats ends up on the backgrounds page, so a third tab would need
    // its own branch here and its objects in the hiding above.
    if (tab == ProfileTab::Tab_Stats) {
        SetActive(_listTabs.stats, true);
        SetActive(_listTabs.selectingStats, true);
    } else {
        SetActive(_listTabs.backgrouds, true);
        SetActive(_listTabs.selectingBackgrounds, true);
    }
}

void DialogProfile::OnTouchClose() {
    DialogSounds::Close();
    Close();
}

void DialogProfile::OnTouchSettingButton() {
    DialogSounds::Click();
    // The profile is not closed here, unlike in OnTouchClose; the settings are requested while it
    // is still open.
    UIManager::ShowDialog(UIDialogName::DialogSettings);
}

void DialogProfile::OnKeyBack() {
    OnTouchClose();
}
