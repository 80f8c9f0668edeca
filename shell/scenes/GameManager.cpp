/*
 * Prepares each move between home and play by writing static shared state, then requesting the
 * loading scene. The song, the tutorial options and the transition kind are all set before the
 * request, so they are in place when the next scene starts. The move from the splash sets only the
 * shared state and requests no scene.
 */
#include "shell/scenes/GameManager.h"

#include "base/dialogs/UIManager.h"
#include "content/CfgSong.h"
#include "engine/core/World.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/play/PlayingSong.h"
#include "shell/HomeAudioManager.h"
#include "shell/PlayerMe.h"
#include "shell/TutorialStepLogic.h"
#include "shell/scenes/MySceneManager.h"
#include "shell/scenes/SceneLoading.h"

namespace {

// Does nothing when no HomeAudioManager exists, so moves that start outside home can call it too.
void StopHomeMusic() {
    if (auto home = engine::World::Get().FindObjectOfType<HomeAudioManager>()) home->Stop(0.15f);
}

void LoadLoading(LoadingType type, float delay) {
    // Stored before the manager is asked, so the kind is known however soon the scene loads.
    // Without a manager the kind is kept but no load is requested.
    SceneLoading::LoadingType = type;
    if (MySceneManager* manager = MySceneManager::Instance()) manager->LoadLoadingScene(nullptr, nullptr, delay);
}

}  // namespace

void GameManager::HomeGoToActionPhase(const std::shared_ptr<CfgSong>& cfgSong, const std::string& startSongLocation,
                                      Genre filterGenre, Difficulty filterDifficulty, float delay) {
    UIManager::HideAllDialog();
    MySceneManager::ShowLoadingOverlay();
    StopHomeMusic();
    // Without a song the last played one stays unchanged, while the rest of the move still goes
    // ahead.
    if (PlayerMe* me = PlayerMe::Instance(); me && cfgSong) me->SetLastPlayedSong(cfgSong->ID);
    GlobalSharedData::SetPlayingSong(cfgSong, startSongLocation, filterGenre, filterDifficulty);
    PlayerMe* me = PlayerMe::Instance();
    const bool tutorial = TutorialStepLogic::IsStep2_Selected1TutorialSong(me);
    // Both tap options follow the same tutorial step. The options are static and outlast a scene,
    // so all four are written here; otherwise values from an earlier play would carry over.
    GlobalSharedData::Option_IsActiveTapANoteTutorial = tutorial;
    GlobalSharedData::Option_IsFailToPerfectLine = tutorial;
    GlobalSharedData::Option_IsSwipeFailToPerfectLine = false;
    GlobalSharedData::Option_IsActiveSwipeANoteTutorial = false;
    LoadLoading(LoadingType::Home_To_ActionPhase, delay);
}

void GameManager::ActionPhaseToHome(float delay) {
    StopHomeMusic();
    MySceneManager::ShowLoadingOverlay();
    LoadLoading(LoadingType::ActionPhase_To_Home, delay);
}

void GameManager::ActionReloadPhasePhase(float delay) {
    StopHomeMusic();
    // The playing song is kept for the retry, and only its start location changes.
    if (GlobalSharedData::PlayingSong) GlobalSharedData::PlayingSong->StartSongLocation = "retry_button";
    MySceneManager::ShowLoadingOverlay();
    // A reload turns every tutorial option off, even if the play being restarted had them on.
    GlobalSharedData::Option_IsActiveTapANoteTutorial = false;
    GlobalSharedData::Option_IsFailToPerfectLine = false;
    GlobalSharedData::Option_IsSwipeFailToPerfectLine = false;
    GlobalSharedData::Option_IsActiveSwipeANoteTutorial = false;
    LoadLoading(LoadingType::Reload_ActionPhase, delay);
}

// Switches the tap tutorial on without asking TutorialStepLogic, and uses no song filters. The
// overlay, the music and the loading are left to the caller.
void GameManager::SplashGoToActionPhase(const std::shared_ptr<CfgSong>& cfgSong) {
    GlobalSharedData::SetPlayingSong(cfgSong, "retry_tutorial", Genre::None, Difficulty::None);
    GlobalSharedData::Option_IsFailToPerfectLine = true;
    GlobalSharedData::Option_IsActiveTapANoteTutorial = true;
    GlobalSharedData::Option_IsSwipeFailToPerfectLine = false;
    GlobalSharedData::Option_IsActiveSwipeANoteTutorial = false;
}
