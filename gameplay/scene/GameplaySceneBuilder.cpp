/*
 * Assembles the play scene in code: objects are created parent first, components are added to
 * them, and the references between them are assigned by hand. Build goes from the ground up, from
 * templates and settings through the camera, the field, the note pool, the input and the run loop,
 * and ends by handing the filled GameplayScene to NBLiteSceneParts. The same lane pitch places the
 * drawn lanes and the perfect points, and the note views manager and the keyboard share those
 * points, so drawing and input agree. Find fills the same record from a live scene by looking the
 * components up.
 */
#include "gameplay/scene/GameplaySceneBuilder.h"

#include <array>
#include <string>
#include <vector>

#include "base/core/MyDebug.h"
#include "base/pools/SimpleObjectPooler.h"
#include "common/PoolName.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/CachedLayer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/input/KeyboardLanes.h"
#include "gameplay/input/LaneInput.h"
#include "gameplay/input/NoteTapInput.h"
#include "gameplay/input/NoteViewsManager.h"
#include "gameplay/input/ThreeLaneInput.h"
#include "gameplay/notes/NoteIDView.h"
#include "gameplay/notes/NoteViewTemplates.h"
#include "gameplay/notes/switch/SwitchNoteTemplates.h"
#include "gameplay/play/ActionPhaseMusic.h"
#include "gameplay/play/ActionPlaySettings.h"
#include "gameplay/play/NotesSpawner.h"
#include "gameplay/play/TouchLimitation.h"
#include "gameplay/scene/GameRunTime.h"
#include "gameplay/scene/NBLiteSceneParts.h"
#include "gameplay/seams/PlaySeams.h"
#include "gameplay/theme/PlayBackdrop.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Ground and lanes are drawn from z -3 to z 40, with the perfect line at z 0. A note's path ends
// at TARGET_Z, -3.5, so it runs half a unit past the near end of the drawn field.
constexpr float FAR_Z = 40.0f;
constexpr float NEAR_Z = -3.0f;

// The note-view pool tags with the pool group (the note kind's name) they are filled for.
struct NoteViewPool {
    // Serves three purposes in Build: the template to look for, the prefab to copy and the name of
    // the pool.
    const char* tag;
    const char* group;
};
// Build turns each row into one pool item, so a new note kind needs a row here as well as a
// registered template. Several tags may share a group, as the two "Switch" rows do.
constexpr NoteViewPool NOTE_VIEW_POOLS[] = {
    {PoolName::StandardNote, "Tap"},
    {PoolName::MiniNote, "Mini"},
    {PoolName::SwipeTop, "Top"},
    {PoolName::SwipeBottom, "Bottom"},
    {PoolName::SwipeLeft, "Left"},
    {PoolName::SwipeRight, "Right"},
    {PoolName::StageNote, "Stage"},
    {PoolName::StandardNoteHold, "Hold"},
    {PoolName::StageNoteHold, "StageHold"},
    {PoolName::SwipeTopNoteHold, "TopHold"},
    {PoolName::SwipeBottomNoteHold, "BottomHold"},
    {PoolName::SwipeLeftNoteHold, "LeftHold"},
    {PoolName::SwipeRightNoteHold, "RightHold"},
    {PoolName::SwitchNote, "Switch"},
    {"SwitchNote_Multiple", "Switch"},
    {PoolName::SwitchSwipeLeftTopNote, "LeftTop"},
    {PoolName::SwitchSwipeRightTopNote, "RightTop"},
    {PoolName::SwitchSwipeLeftBottomNote, "LeftBottom"},
    {PoolName::SwitchSwipeRightBottomNote, "RightBottom"},
};

// A flat strip on the lane plane from z0 to z1, cut along z so the 2D renderer's affine
// mapping stays close to the perspective.
void AddStrip(std::vector<Vector3>& v, std::vector<Color>& c, std::vector<int>& t, float x0, float x1, float z0,
              float z1, Color nearColor, Color farColor, int pieces) {
    // Appends to the three vectors without clearing them, so several strips can go into one mesh;
    // a caller that starts a new mesh clears them first.
    for (int i = 0; i < pieces; ++i) {
        // The cast comes before the division, which would otherwise be done in integers and give 0
        // for each i below pieces. With 32 pieces from z -3 to 40 a piece is 43 / 32 = 1.34 deep,
        // so piece 0 ends near z -1.66.
        const float a = static_cast<float>(i) / pieces, b = static_cast<float>(i + 1) / pieces;
        const float za = z0 + (z1 - z0) * a, zb = z0 + (z1 - z0) * b;
        // Read before the four corners go in: the triangle indices count from the first corner of
        // this piece, whatever strips are already in the vectors.
        const int base = static_cast<int>(v.size());
        v.insert(v.end(), {{x0, 0, za}, {x1, 0, za}, {x1, 0, zb}, {x0, 0, zb}});
        const Color ca = Color::Lerp(nearColor, farColor, a), cb = Color::Lerp(nearColor, farColor, b);
        // One colour for each corner, in the order of the corners above: the two near ones, then
        // the two far ones. A piece ends with the colour the next one begins with, so the gradient
        // shows no seams.
        c.insert(c.end(), {ca, ca, cb, cb});
        // Both triangles share the diagonal from corner 0 to corner 2 and run the same way round,
        // clockwise seen from above. Changing the order of one would turn it to face the other
        // way.
        t.insert(t.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
    }
}

GameObject* MakeMesh(const char* name, engine::Transform* parent, const std::vector<Vector3>& v,
                     const std::vector<Color>& c, const std::vector<int>& t, int order) {
    auto mesh = engine::Mesh::Create(name);
    mesh->SetVertices(v);
    mesh->SetColors(c);
    mesh->SetTriangles(t);
    GameObject* go = GameObject::Create(name, parent);
    // The mesh is moved away here, so it has to be filled before this point.
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(engine::Material::Create("Default", name));
    renderer->sortingOrder = order;
    return go;
}

// The dark ground, the three lanes with their edges, and the perfect line.
void BuildPlayField(engine::Transform* parent) {
    // These vectors are reused for three meshes and cleared between them, since AddStrip only
    // appends.
    std::vector<Vector3> v;
    std::vector<Color> c;
    std::vector<int> t;
    // From the middle of the field to its outer lane edge: 1.5 * 1.1 = 1.65. The ground goes 0.8
    // further on each side, to 2.45.
    const float half = 1.5f * GameplaySceneBuilder::LANE_PITCH;
    AddStrip(v, c, t, -half - 0.8f, half + 0.8f, NEAR_Z, FAR_Z, Color::FromBytes(16, 16, 34),
             Color::FromBytes(8, 8, 18), 24);
    MakeMesh("Ground", parent, v, c, t, 0);

    v.clear(), c.clear(), t.clear();
    const Color laneNear[3] = {Color::FromBytes(44, 30, 88), Color::FromBytes(28, 42, 94),
                               Color::FromBytes(44, 30, 88)};
    for (int lane = 0; lane < 3; ++lane) {
        // Lane centres lie at x -1.1, 0 and 1.1. Each strip is 1.04 wide, which leaves a gap of
        // 0.06 to its neighbour for the edge line.
        const float cx = (lane - 1) * GameplaySceneBuilder::LANE_PITCH;
        AddStrip(v, c, t, cx - 0.52f, cx + 0.52f, NEAR_Z, FAR_Z, laneNear[lane], Color::FromBytes(12, 12, 26), 32);
    }
    for (int edge = 0; edge < 4; ++edge) {
        // Edges lie at x -1.65, -0.55, 0.55 and 1.65. The inner ones fill the gap between two
        // lanes exactly: lane 0 ends at -0.58, lane 1 begins at -0.52.
        const float x = (edge - 1.5f) * GameplaySceneBuilder::LANE_PITCH;
        AddStrip(v, c, t, x - 0.03f, x + 0.03f, NEAR_Z, FAR_Z, Color::FromBytes(120, 110, 220),
                 Color::FromBytes(20, 20, 40), 32);
    }
    MakeMesh("Lanes", parent, v, c, t, 1);

    v.clear(), c.clear(), t.clear();
    const Color line = Color::FromBytes(255, 230, 120);
    // One piece is enough here: the strip is only 0.12 deep and has a single colour.
    AddStrip(v, c, t, -half, half, -0.06f, 0.06f, line, line, 1);
    // Over the themed perfect zone (PlayBackdrop).
    MakeMesh("PerfectLine", parent, v, c, t, 4);
}

// The result is never null: when the asset can't be loaded, the error is logged and the play goes
// on with default values.
std::shared_ptr<ActionPlaySettings> LoadSettings() {
    if (auto text = engine::Resources::LoadText(ActionPlaySettings::ASSET_PATH))
        return std::make_shared<ActionPlaySettings>(ActionPlaySettings::FromJson(*text));
    MyDebug::Error(std::string("Play settings \"") + ActionPlaySettings::ASSET_PATH + "\" not found; using defaults");
    return std::make_shared<ActionPlaySettings>();
}

}  // namespace

// The order matters: settings are loaded before the switch templates that depend on them, and a
// component exists before another is pointed at it.
GameplayScene GameplaySceneBuilder::Build(const PlaySeams& seams) {
    NoteViewTemplates::RegisterNoteViewTemplates();
    GameplayScene scene;
    scene.settings = LoadSettings();
    // Decided before the switch templates are registered, so that registration finds the choice
    // made. Either the settings asset or the force flag is enough to select the first generation.
    SwitchNoteTemplates::UseFirstGeneration =
        scene.settings->firstGenerationSwitchViews || SwitchNoteTemplates::ForceFirstGeneration;
    SwitchNoteTemplates::RegisterSwitchNoteTemplates();

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({0.0f, 4.0f, -4.6f});
    cameraObject->transform()->SetRotation(engine::Quaternion::Euler(30.0f, 0.0f, 0.0f));
    scene.camera = cameraObject->AddComponent<engine::Camera>();
    scene.camera->fieldOfView = 62.0f;
    // The three lanes and their edges show whole on screens taller than 9:16 too.
    scene.camera->minAspect = 9.0f / 16.0f;
    scene.camera->backgroundColor = Color::FromBytes(8, 8, 18);

    // The field does not change while the camera stands still: it is drawn once and copied.
    GameObject* field = GameObject::Create("PlayField");
    field->AddComponent<engine::CachedLayer>();
    BuildPlayField(field->transform());
    PlayBackdrop::Build(field->transform(), scene.camera);
    // Weak references: they don't keep the points alive, which belong to the field object.
    std::array<engine::WeakRef<engine::Transform>, 3> perfectPoints;
    for (int lane = 0; lane < 3; ++lane) {
        GameObject* point = GameObject::Create("PerfectPoint" + std::to_string(lane), field->transform());
        // The points stand at z 0 on the centres of the drawn lanes, by the same formula as in
        // BuildPlayField. Change both together, or notes and lanes part ways.
        point->transform()->SetPosition({(lane - 1) * LANE_PITCH, 0.0f, 0.0f});
        perfectPoints[static_cast<size_t>(lane)] = point->transform();
    }
    GameObject* target = GameObject::Create("TargetZ", field->transform());
    target->transform()->SetPosition({0.0f, 0.0f, TARGET_Z});

    // The pool lies under the note holder without offset: a view's local depth is its depth.
    GameObject* holder = GameObject::Create("NoteHolder");
    scene.noteHolder = holder->transform();
    SwitchNoteTemplates::BuildMaterialPool(holder->transform());
    GameObject* poolObject = GameObject::Create("NoteViewPool", holder->transform());
    scene.pooler = poolObject->AddComponent<SimpleObjectPooler>();
    // Set before the item list is filled: this function only describes the pools and leaves their
    // filling to a later step.
    scene.pooler->_manualInit = true;
    for (const NoteViewPool& pool : NOTE_VIEW_POOLS) {
        if (!engine::Templates::Has(pool.tag)) {
            // A kind without a template costs only its own notes; the loop goes on and the other
            // pools are still listed.
            MyDebug::Error(std::string("No note-view template for \"") + pool.tag + "\"; its notes will be skipped");
            continue;
        }
        ObjectPoolItem item;
        item.objectToPool = engine::Prefab{pool.tag};
        item.amountToPool = NOTE_VIEWS_PER_KIND;
        // The prepared copies are a starting stock, not a limit.
        item.shouldExpand = true;
        item.poolName = pool.tag;
        item.poolGroup = pool.group;
        scene.pooler->itemsToPool.push_back(std::move(item));
    }

    GameObject* inputObject = GameObject::Create("NoteTapInput");
    scene.lanes = inputObject->AddComponent<ThreeLaneInput>();
    for (int lane = 0; lane < 3; ++lane) {
        GameObject* laneObject = GameObject::Create("Lane" + std::to_string(lane), inputObject->transform());
        auto* laneInput = laneObject->AddComponent<LaneInput>();
        // The index has to equal the slot in _laneInputs below, since both name the same lane.
        laneInput->_index = lane;
        scene.lanes->_laneInputs[static_cast<size_t>(lane)] = laneInput;
    }
    scene.input = inputObject->AddComponent<NoteTapInput>();
    scene.input->_renderNoteCamera = scene.camera;
    scene.input->_threeLaneInput = scene.lanes;
    // The run loop switches the input on with play.
    scene.input->SetEnabled(false);

    GameObject* runObject = GameObject::Create("GameRunTime");
    scene.spawner = runObject->AddComponent<NotesSpawner>();
    // The spawner and the note views manager get the same settings object that the returned record
    // holds, so a change made to it at the start of a play reaches both.
    scene.spawner->_settings = scene.settings;
    scene.noteViews = runObject->AddComponent<NoteViewsManager>();
    scene.noteViews->_settings = scene.settings;
    scene.noteViews->_pooler = scene.pooler;
    scene.noteViews->_targetZ = target->transform();
    scene.noteViews->_perfectPoints = perfectPoints;
    scene.noteViews->_input = scene.input;
    scene.noteViews->_noteHolder = scene.noteHolder;
    // Registered before the prefab that names this template is handed to the manager.
    NoteIDView::RegisterTemplate();
    scene.noteViews->_noteIDViewTemplate = engine::Prefab{NoteIDView::TEMPLATE};
    auto* source = runObject->AddComponent<engine::AudioSource>();
    scene.music = runObject->AddComponent<ActionPhaseMusic>();
    scene.music->_audioSource = source;
    scene.runTime = runObject->AddComponent<GameRunTime>();
    scene.runTime->_noteSpawner = scene.spawner;
    scene.runTime->_noteViewsManager = scene.noteViews;
    scene.runTime->_music = scene.music;
    // Called only after the manager's settings, pool, target depth, perfect points, input and
    // holder are assigned above.
    scene.noteViews->CalculateStats();

    // The keyboard's fingers go down on the lanes as drawn.
    auto* keyboard = inputObject->AddComponent<KeyboardLanes>();
    keyboard->_camera = scene.camera;
    keyboard->_perfectPoints = perfectPoints;
    keyboard->_noteViews = scene.noteViews;

    GameObject::Create("TouchLimitation")->AddComponent<TouchLimitation>();
    // Comes last because it is given the record with its parts filled in.
    NBLiteSceneParts::Build(scene, seams);
    return scene;
}

GameplayScene GameplaySceneBuilder::Build() {
    return Build(PlaySeams::Installed());
}

// A part that isn't found stays null. Settings, note holder and camera are not searched for but
// read from the components that refer to them, so they are missing whenever those are.
GameplayScene GameplaySceneBuilder::Find() {
    GameplayScene scene;
    engine::World& world = engine::World::Get();
    scene.runTime = world.FindObjectOfType<GameRunTime>();
    scene.spawner = world.FindObjectOfType<NotesSpawner>();
    scene.noteViews = world.FindObjectOfType<NoteViewsManager>();
    scene.music = world.FindObjectOfType<ActionPhaseMusic>();
    // Build leaves the input switched off until play begins, so the search is told to take
    // inactive ones too.
    scene.input = world.FindObjectOfType<NoteTapInput>(true);
    scene.lanes = world.FindObjectOfType<ThreeLaneInput>();
    scene.pooler = world.FindObjectOfType<SimpleObjectPooler>();
    if (scene.noteViews) {
        scene.settings = scene.noteViews->_settings;
        scene.noteHolder = scene.noteViews->_noteHolder.get();
    }
    if (scene.input) scene.camera = scene.input->_renderNoteCamera.get();
    return scene;
}

// The record that Build returns is dropped on a scene load; code that needs the parts afterwards
// gets them from Find.
void RegisterGameplayScene() {
    engine::SceneManager::RegisterScene(GameplaySceneBuilder::SCENE_NAME,
                                        [](engine::Scene&) { GameplaySceneBuilder::Build(PlaySeams::Installed()); });
}
