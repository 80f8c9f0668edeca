#pragma once
// The play scene "scene_gameplay": the note camera, the three lanes and the perfect line,
// the note holder with the pool of note-view templates, the touch input with its lanes, and
// the run loop with its spawner, note views manager and song audio, tuned by the play
// settings asset.
#include <memory>

class ActionPhaseMusic;
class ActionPlaySettings;
class GameRunTime;
class NoteTapInput;
class NoteViewsManager;
class NotesSpawner;
struct PlaySeams;
class SimpleObjectPooler;
class ThreeLaneInput;
namespace engine {
class Camera;
class Transform;
}  // namespace engine

// What the builder made, for whoever drives the scene (the controller, tests, benchmarks).
struct GameplayScene {
    engine::Camera* camera = nullptr;
    engine::Transform* noteHolder = nullptr;
    SimpleObjectPooler* pooler = nullptr;
    NoteTapInput* input = nullptr;
    ThreeLaneInput* lanes = nullptr;
    NotesSpawner* spawner = nullptr;
    NoteViewsManager* noteViews = nullptr;
    ActionPhaseMusic* music = nullptr;
    GameRunTime* runTime = nullptr;
    std::shared_ptr<ActionPlaySettings> settings;
};

class GameplaySceneBuilder {
public:
    static constexpr const char* SCENE_NAME = "scene_gameplay";
    // Copies of each note-view template made in advance for the kinds in the chart.
    static constexpr int NOTE_VIEWS_PER_KIND = 8;
    // World x of the three lanes' centres.
    static constexpr float LANE_PITCH = 1.1f;
    // Depth of the far end of every note's path, beyond the perfect line.
    static constexpr float TARGET_Z = -3.5f;

    // Builds the play scene into the active scene, its controller reaching the subsystems
    // around the play through `seams`. Registers the note-view templates first.
    static GameplayScene Build(const PlaySeams& seams);
    // The same with the seams installed now (PlaySeams::Installed()).
    static GameplayScene Build();
    // The parts of the play scene that is loaded now; empty members when it is not.
    static GameplayScene Find();
};

// Registers "scene_gameplay" with the scene manager; each load builds it with the seams
// installed at that time (PlaySeams::Installed()).
void RegisterGameplayScene();
