#pragma once
// What "scene_home" is made of. The scene manager registers the scene; the home screen fills
// it by adding its builders here (the song list and the rest of the screen). Without any the
// home scene holds only its controller. The dialogs open in the game's dialog front end, which
// is kept across scenes.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}
class SceneHome;

class HomeScene {
public:
    using Builder = std::function<void(engine::Scene&)>;
    // Adds a builder run, in the order added, each time "scene_home" is built.
    static void AddBuilder(std::string key, Builder builder);
    // Adding a builder under a key already used replaces that builder.
    static bool HasBuilder(const std::string& key);
    static void ClearBuilders();
    // The scene's controller (SceneHome), then its builders.
    static void Build(engine::Scene& scene);
    // The home scene's controller while "scene_home" is loaded, else null.
    static SceneHome* Controller();

private:
    static std::vector<std::pair<std::string, Builder>>& Builders();
};
