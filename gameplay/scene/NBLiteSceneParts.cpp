#include "gameplay/scene/NBLiteSceneParts.h"

#include "base/core/MyDebug.h"
#include "base/pools/SimpleObjectPooler.h"
#include "common/GameStaticFlag.h"
#include "content/CfgSong.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioAssetLoaders.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "gameplay/effects/ActionPhaseSoundFXManager.h"
#include "gameplay/effects/DynamicEffectManager.h"
#include "gameplay/effects/EffectTemplates.h"
#include "gameplay/effects/LaneColorEffects.h"
#include "gameplay/effects/NoteTapEffectManager.h"
#include "gameplay/effects/StaticEffectManager.h"
#include "gameplay/hud/ActionPhaseUI.h"
#include "gameplay/hud/HudTemplates.h"
#include "gameplay/input/NoteTapInput.h"
#include "gameplay/input/NoteViewsManager.h"
#include "gameplay/latency/LatencyDetectorAIv2.h"
#include "gameplay/notes/switch/SwitchNoteTemplates.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/play/NotesSpawner.h"
#include "gameplay/play/PlayHudServices.h"
#include "gameplay/scene/GameRunTime.h"
#include "gameplay/scene/GameplaySceneBuilder.h"
#include "gameplay/scene/NBLiteManager.h"
#include "gameplay/scene/OnNoteEndHoldTrigger.h"
#include "gameplay/scene/OnNoteSwipeTrigger.h"
#include "gameplay/scene/OnNoteTapTrigger.h"
#include "gameplay/scene/PlayTapPromptServices.h"
#include "gameplay/seams/PlaySeams.h"
#include "gameplay/theme/BgTheme_View.h"
#include "gameplay/theme/ConfigThemes.h"
#include "gameplay/theme/SongColorSchema.h"
#include "gameplay/theme/StageEffectBase.h"
#include "gameplay/theme/ThemeColorEffect.h"
#include "gameplay/tutorial/TapOnFocus.h"
#include "gameplay/tutorial/TapOnFocusTutorial.h"
#include "gameplay/tutorial/TapPromptServices.h"
#include "gameplay/tutorial/TapPromptTemplates.h"
#include "gameplay/tutorial/TapToStart.h"

namespace {

// A sound effect of the build's generated resources (Sounds/<name>.wav); none when the
// resources have no such file, and the effect stays silent.
std::shared_ptr<engine::AudioClip> SoundClip(const char* name) {
    const std::string path = std::string(ActionPhaseSoundFXManager::SOUNDS_FOLDER) + "/" + name;
    if (!engine::AssetLoaders::Has("audio")) engine::RegisterAudioAssetLoaders();
    // Looked for once: the file found is the one loaded.
    const auto file = engine::Resources::Resolve(path, "audio");
    if (!file) return nullptr;
    std::string error;
    const engine::AssetObject clip = engine::AssetLoaders::LoadFile("audio", *file, error);
    if (!clip) {
        MyDebug::Error("Resource '" + path + "' could not be loaded: " + error);
        return nullptr;
    }
    return clip.As<engine::AudioClip>();
}

// A source of its own for one effect, holding that effect's clip.
engine::AudioSource* AddSource(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetClip(SoundClip(name));
    return source;
}

struct EffectParts {
    NoteTapEffectManager* tap = nullptr;
    DynamicEffectManager* dynamic = nullptr;
    StaticEffectManager* statics = nullptr;
    LaneColorEffects* lanes = nullptr;
    ThemeColorEffect* themeColor = nullptr;
};

// The hit effects: one pool for the tap, fail and particle effects (their tags do not
// overlap) with the two managers that show them, the fixed effects around the lanes and the
// three lane overlays. The pool lies apart from the note holder, so an effect stays where it
// was shown when the notes move back.
EffectParts BuildEffects(const GameplayScene& scene) {
    RegisterEffectTemplates();
    EffectParts parts;
    engine::GameObject* root = engine::GameObject::Create("Effects");
    engine::GameObject* poolObject = engine::GameObject::Create("EffectPool", root->transform());
    auto* pooler = poolObject->AddComponent<SimpleObjectPooler>();
    EffectTemplates::AddNoteTapEffectPoolItems(pooler->itemsToPool);
    SwitchNoteTemplates::AddFailEffectPoolItems(pooler->itemsToPool);
    EffectTemplates::AddDynamicEffectPoolItems(pooler->itemsToPool);
    // Copies made in advance spare a drawn frame the making of one. A process that draws
    // nothing makes each copy when its effect is first shown with none free.
    if (GameStaticFlag::DrawsNothing) {
        pooler->_manualInit = true;
        pooler->Initialize(std::map<std::string, int, std::less<>>{});
    }

    parts.tap = root->AddComponent<NoteTapEffectManager>();
    parts.tap->_pooler = pooler;
    parts.dynamic = root->AddComponent<DynamicEffectManager>();
    parts.dynamic->_pooler = pooler;

    engine::GameObject* staticObject = engine::GameObject::Create("StaticEffects", root->transform());
    parts.statics = staticObject->AddComponent<StaticEffectManager>();
    EffectTemplates::BuildStaticEffects(*parts.statics, staticObject->transform());

    engine::GameObject* laneObject = engine::GameObject::Create("LaneOverlays", root->transform());
    parts.lanes = laneObject->AddComponent<LaneColorEffects>();
    EffectTemplates::BuildLaneOverlays(*parts.lanes, laneObject->transform(), scene.settings);
    parts.themeColor = laneObject->AddComponent<ThemeColorEffect>();
    parts.themeColor->_laneColor = parts.lanes;

    if (scene.noteViews) scene.noteViews->_effectManager = parts.tap;
    return parts;
}

// The stage and phase theming, set up with the playing song's colour schema.
void BuildTheming(ActionPhaseUI* hud, ThemeColorEffect* themeColor) {
    engine::GameObject* go = engine::GameObject::Create("SongColorSchema");
    auto* themes = go->AddComponent<ConfigThemes>();
    themes->records = ConfigThemes::BuiltInRecords();
    auto* schema = go->AddComponent<SongColorSchema>();
    schema->_configThemes = themes;
    if (themeColor) themeColor->_configThemes = themes;
    schema->_actionPhaseUI = hud;
    // The play field's themed backdrop, when the scene has one.
    engine::World& world = engine::World::Get();
    schema->_bgThemeView = world.FindObjectOfType<BgTheme_View>(true);
    schema->_perfectZone = world.FindObjectOfType<StageEffect_PerfectZone>(true);
    const auto& playing = GlobalSharedData::PlayingSong;
    schema->SetColorSchema(playing && playing->CfgSong ? playing->CfgSong->ColorSchema : std::nullopt);
}

}  // namespace

NBLiteManager* NBLiteSceneParts::Build(const GameplayScene& scene, const PlaySeams& seams) {
    engine::GameObject* root = engine::GameObject::Create(OBJECT_NAME);

    engine::GameObject* sfxObject = engine::GameObject::Create("ActionPhaseSoundFX", root->transform());
    auto* sfx = sfxObject->AddComponent<ActionPhaseSoundFXManager>();
    sfx->_asStreakGet = AddSource(sfxObject, "StreakGet");
    sfx->_asStreakLost = AddSource(sfxObject, "StreakLost");
    sfx->_asFinishedStage = AddSource(sfxObject, "FinishedStage");
    sfx->_asMiss = AddSource(sfxObject, "Miss");
    sfx->_asTapNow = AddSource(sfxObject, "TapNow");
    sfx->_asTapPerfect = AddSource(sfxObject, "TapPerfect");
    sfx->_asDynamic = AddSource(sfxObject, "Dynamic");
    sfx->_returnNote = SoundClip("ReturnNote");
    sfx->_twoThumbStart = SoundClip("TwoThumbStart");
    sfx->_tapToStart = SoundClip("TapToStart");

    const EffectParts effects = BuildEffects(scene);
    engine::GameObject* triggers = engine::GameObject::Create("NoteTriggers", root->transform());
    auto* tap = triggers->AddComponent<OnNoteTapTrigger>();
    tap->_soundFXManager = sfx;
    tap->_dynamicEffectManager = effects.dynamic;
    tap->_staticEffectManager = effects.statics;
    auto* swipe = triggers->AddComponent<OnNoteSwipeTrigger>();
    swipe->_staticEffectManager = effects.statics;
    auto* endHold = triggers->AddComponent<OnNoteEndHoldTrigger>();
    endHold->_soundFXManager = sfx;
    endHold->_dynamicEffectManager = effects.dynamic;
    endHold->_effectManager = effects.tap;

    auto* controller = root->AddComponent<NBLiteManager>();
    controller->SetSeams(seams);
    controller->_settings = scene.settings;
    controller->_gameRunTime = scene.runTime;
    controller->_soundFXManager = sfx;
    controller->_noteTapTrigger = tap;
    controller->_noteSwipeTrigger = swipe;
    controller->_noteEndHoldTrigger = endHold;
    controller->_themeColorEffect = effects.themeColor;
    controller->_tapEffectManager = effects.tap;
    controller->_staticEffectManager = effects.statics;
    // The HUD, unless one is already in the scene.
    PlayHudServices* hud = engine::World::Get().FindObjectOfType<PlayHudServices>(true);
    controller->_ui = hud ? hud : HudTemplates::Build(scene.runTime);
    BuildTheming(dynamic_cast<ActionPhaseUI*>(controller->_ui.get()), effects.themeColor);
    if (scene.input) scene.input->_nbLiteManager = controller;
    // The device's measured output latency is added to every note's timing.
    if (scene.spawner) scene.spawner->SetOutputLatencySource(&LatencyDetectorAIv2::GetCurrentLatencyInSecond);

    // The start prompt, its start notes among the notes, and the resume prompt.
    TapToStart* start = TapPromptTemplates::BuildTapToStart(scene.noteHolder);
    start->_effectManager = effects.tap;
    start->_gameManager = controller;
    // The prompts' services: the sound effects, the start tap's haptic pulse and analytics,
    // and the song intro card on the game's dialogs.
    auto* promptServices = sfxObject->AddComponent<PlayTapPromptServices>();
    promptServices->_soundFXManager = sfx;
    promptServices->_gameManager = controller;
    start->_soundFXManager = promptServices;
    TapOnFocus* resume = TapPromptTemplates::BuildTapOnFocus();
    resume->_soundFXManager = promptServices;
    controller->_tapOnFocus = resume;
    // The tutorial prompt; the controller removes it when the play has no tutorial.
    controller->_tapOnFocusTutorial = TapPromptTemplates::BuildTapOnFocusTutorial(start, resume);
    return controller;
}

NBLiteManager* NBLiteSceneParts::EnsureController() {
    if (NBLiteManager* existing = engine::World::Get().FindObjectOfType<NBLiteManager>(true)) return existing;
    const GameplayScene scene = GameplaySceneBuilder::Find();
    if (!scene.runTime) return nullptr;
    return Build(scene, PlaySeams::Installed());
}
