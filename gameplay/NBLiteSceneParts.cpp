/*
 * Creates the play controller with its sound sources and note triggers under one root object, and
 * links them to the parts of an existing gameplay scene. Build does the wiring unconditionally,
 * while EnsureController first looks for a controller and builds one only if none is found and the
 * scene has a run time.
 */
#include "gameplay/NBLiteSceneParts.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "gameplay/ActionPhaseSoundFXManager.h"
#include "gameplay/GameRunTime.h"
#include "gameplay/GameplaySceneBuilder.h"
#include "gameplay/NBLiteManager.h"
#include "gameplay/OnNoteEndHoldTrigger.h"
#include "gameplay/OnNoteSwipeTrigger.h"
#include "gameplay/OnNoteTapTrigger.h"
#include "gameplay/PlayHudServices.h"
#include "gameplay/input/NoteTapInput.h"

namespace {

// Each source gets a child object of its own, named after its sound, so the sources stay apart in
// the hierarchy.
engine::AudioSource* AddSource(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
    return go->AddComponent<engine::AudioSource>();
}

}  // namespace

NBLiteManager* NBLiteSceneParts::Build(const GameplayScene& scene) {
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

    engine::GameObject* triggers = engine::GameObject::Create("NoteTriggers", root->transform());
    // All three triggers share one object; tap and end-hold also receive the sound manager, which
    // is why that is built first.
    auto* tap = triggers->AddComponent<OnNoteTapTrigger>();
    tap->_soundFXManager = sfx;
    auto* swipe = triggers->AddComponent<OnNoteSwipeTrigger>();
    auto* endHold = triggers->AddComponent<OnNoteEndHoldTrigger>();
    endHold->_soundFXManager = sfx;

    // The controller comes after the sounds and triggers because it is handed pointers to them.
    auto* controller = root->AddComponent<NBLiteManager>();
    controller->_settings = scene.settings;
    controller->_gameRunTime = scene.runTime;
    controller->_soundFXManager = sfx;
    controller->_noteTapTrigger = tap;
    controller->_noteSwipeTrigger = swipe;
    controller->_noteEndHoldTrigger = endHold;
    // The HUD stand-in, unless a HUD is already in the scene.
    if (!engine::World::Get().FindObjectOfType<PlayHudServices>(true))
        controller->_ui = root->AddComponent<PlayHudServices>();
    // Input is optional: without it the controller is still built, but no touch input is linked to
    // it.
    if (scene.input) scene.input->_nbLiteManager = controller;
    return controller;
}

// Repeated calls return the same controller while it exists. The result is null when there is no
// run time to attach to, so callers must check it.
NBLiteManager* NBLiteSceneParts::EnsureController() {
    if (NBLiteManager* existing = engine::World::Get().FindObjectOfType<NBLiteManager>(true)) return existing;
    const GameplayScene scene = GameplaySceneBuilder::Find();
    if (!scene.runTime) return nullptr;
    return Build(scene);
}
