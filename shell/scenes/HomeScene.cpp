#include "shell/scenes/HomeScene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/World.h"
#include "shell/scenes/SceneHome.h"

std::vector<std::pair<std::string, HomeScene::Builder>>& HomeScene::Builders() {
    static std::vector<std::pair<std::string, Builder>> builders;
    return builders;
}

namespace {
// A fresh game after Engine::Reset builds no home part until the run registers its parts
// again, as it does its scenes.
const engine::ResetRegistrar kResetBuilders([] { HomeScene::ClearBuilders(); });
}  // namespace

void HomeScene::AddBuilder(std::string key, Builder builder) {
    auto& all = Builders();
    auto it = std::find_if(all.begin(), all.end(), [&](const auto& entry) { return entry.first == key; });
    if (it != all.end())
        it->second = std::move(builder);
    else
        all.emplace_back(std::move(key), std::move(builder));
}

bool HomeScene::HasBuilder(const std::string& key) {
    const auto& all = Builders();
    return std::any_of(all.begin(), all.end(), [&](const auto& entry) { return entry.first == key; });
}

void HomeScene::ClearBuilders() {
    Builders().clear();
}

void HomeScene::Build(engine::Scene& scene) {
    // The scene's controller first: the builders hand it their screens (it acts when it starts,
    // after every builder has run).
    engine::GameObject::Create("SceneHome")->AddComponent<SceneHome>();
    // A copy: a builder may add another.
    const auto builders = Builders();
    for (const auto& [key, builder] : builders)
        if (builder) builder(scene);
}

SceneHome* HomeScene::Controller() {
    return engine::World::Get().FindObjectOfType<SceneHome>();
}
