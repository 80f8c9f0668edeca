#include "shell/scenes/ShellApp.h"

#include <chrono>

#include "base/core/TaskManager.h"
#include "content/CfgSong.h"
#include "content/ConfigSongList.h"
#include "content/ContentSettings.h"
#include "content/providers/MyConfigManager.h"
#include "content/providers/SongCoverManager2.h"
#include "content/providers/SongMp3Manager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/net/LoadingFrame.h"
#include "gameplay/latency/LatencyDetectorAIv2.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/play/PlayingSong.h"
#include "gameplay/seams/PlayNavigation.h"
#include "shell/PlayerMe.h"
#include "shell/ShellStartup.h"
#include "shell/scenes/GameManager.h"
#include "shell/scenes/LoadingType.h"
#include "shell/scenes/MySceneManager.h"
#include "shell/scenes/SceneLoading.h"

namespace {

// A play left for home goes through the loading scene.
class GameManagerNavigation final : public PlayNavigation {
public:
    void GoHome(float delaySeconds) override { GameManager::ActionPhaseToHome(delaySeconds); }
};

template <typename T>
void Keep(T* manager) {
    if (manager) engine::SceneManager::DontDestroyOnLoad(manager->gameObject());
}

}  // namespace

void ShellApp::UseResources(const std::string& resourcesDir, const std::string& generatedDir) {
    engine::Resources::SetFolders({resourcesDir, generatedDir});
    ContentSettings::Load(resourcesDir + "/" + ContentSettings::RESOURCE_PATH);
}

void ShellApp::RegisterAll() {
    MySceneManager::RegisterScenes();
}

PlayNavigation& ShellApp::Navigation() {
    // survives Engine::Reset: holds no value: it only forwards
    static GameManagerNavigation navigation;
    return navigation;
}

void ShellApp::ReloadFromLoading() {
    SceneLoading::LoadingType = LoadingType::Splash_To_Home;
    if (MySceneManager* manager = MySceneManager::Instance()) manager->LoadLoadingScene(nullptr, nullptr, 0.5f);
}

void ShellApp::KeepManagers() {
    // The managers every scene reaches live for the whole run: the catalogue, the song
    // fetch and the covers keep what they have loaded across the scene changes.
    if (!TaskManager::Instance()) Keep(engine::GameObject::Create("[TaskManager]")->AddComponent<TaskManager>());
    Keep(MyConfigManager::Instance());
    Keep(SongMp3Manager::Instance());
    Keep(SongCoverManager2::Instance());
    PlayerMe::Instance();
    MySceneManager::Instance();
}

void ShellApp::StartLatencyProbe() {
    // The device's output latency is measured once per run, from the splash on, so that the
    // first play already has it; the probe outlives the scene changes until it has measured.
    if (static_cast<int>(LatencyDetectorAIv2::latencySamples.size()) >= LatencyDetectorAIv2::testRuns) return;
    if (engine::World::Get().FindObjectOfType<LatencyDetectorAIv2>()) return;
    LatencyDetectorAIv2::Spawn();
}

void ShellApp::StartAtSplash() {
    RegisterAll();
    KeepManagers();
    StartLatencyProbe();
    ShellStartup::Start();
    MySceneManager::LastScene = MySceneManager::SCENE_SPLASH;
    engine::SceneManager::LoadScene(MySceneManager::SCENE_SPLASH);
}

void ShellApp::StartBesideSong() {
    RegisterAll();
    KeepManagers();
    ShellStartup::Start();
    if (MyConfigManager* config = MyConfigManager::Instance())
        engine::StartRoutine(config, config->C_LoadEmbedConfigs([] {}));
}

bool ShellApp::EnterPlayFromHome(const std::shared_ptr<CfgSong>& song, float frameSeconds, std::string& error) {
    RegisterAll();
    KeepManagers();
    const float dt = frameSeconds > 0.0f ? frameSeconds : 1.0f / 60.0f;
    // Network answers take wall time: the waits are bounded by that, not by a frame count.
    auto stepUntil = [dt](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < deadline) engine::StepLoadingFrame(dt);
        return done();
    };
    MyConfigManager* config = MyConfigManager::Instance();
    if (!config || !song) {
        error = "the engine is shutting down";
        return false;
    }
    bool catalogue = false;
    engine::StartRoutine(config, config->C_LoadEmbedConfigs([&catalogue] { catalogue = true; }));
    if (!stepUntil([&catalogue] { return catalogue; })) {
        error = "the embedded song list did not load";
        return false;
    }
    std::shared_ptr<CfgSong> chosen = config->AvailableSongList().FindByID(song->ID);
    if (!chosen) chosen = song;
    GameManager::HomeGoToActionPhase(chosen, "autoplay", Genre::None, Difficulty::None, 0.0f);
    // Auto play runs without the tutorials.
    GlobalSharedData::Option_IsActiveTapANoteTutorial = false;
    GlobalSharedData::Option_IsFailToPerfectLine = false;
    auto inPlay = [] {
        const auto& playing = GlobalSharedData::PlayingSong;
        return engine::SceneManager::ActiveSceneName() == MySceneManager::SCENE_GAMEPLAY && playing && playing->Clip;
    };
    auto backHome = [] { return engine::SceneManager::ActiveSceneName() == MySceneManager::SCENE_HOME; };
    if (!stepUntil([&] { return inPlay() || backHome(); }) || !inPlay()) {
        error = backHome() ? "the song could not be fetched" : "the play scene did not come within 60 s";
        return false;
    }
    GlobalSharedData::Option_IsActiveSwipeANoteTutorial = false;
    GlobalSharedData::Option_IsSwipeFailToPerfectLine = false;
    return true;
}
