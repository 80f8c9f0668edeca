#pragma once
// The in-game controller's part of the play scene: the controller with its sound effects,
// the three note reaction triggers, the hit effects and lane overlays they and the note views
// show, the start, resume and tutorial prompts, the HUD (ActionPhaseUI) and the stage theming. The
// scene builder calls Build after it has made the run loop and the touch input.
struct GameplayScene;
struct PlaySeams;
class NBLiteManager;

class NBLiteSceneParts {
public:
    static constexpr const char* OBJECT_NAME = "NBLiteManager";

    // Adds the controller's objects and wires them to the scene's run loop, note views and
    // input; the controller reaches the subsystems around the play through `seams`.
    static NBLiteManager* Build(const GameplayScene& scene, const PlaySeams& seams);
    // The scene's controller; builds it when the loaded play scene has none.
    static NBLiteManager* EnsureController();
};
