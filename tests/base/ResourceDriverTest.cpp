/*
 * Checks how ResourceDriver and DataAssetLoader answer asynchronous loads, both for assets that
 * exist and for ones that do not. The loads are coroutine tasks, so a helper steps the engine
 * until a task ends and hands its result back as an optional. An empty optional means the task did
 * not finish, while a null pointer inside it is the loader's own answer for a failed load. One
 * fixture serves real files from a temporary folder and a registered template, the other puts a
 * fake store in place of the addressable one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "base/assets/DataAssetLoader.h"
#include "base/assets/ResourceDriver.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "tests/base/FakeAddressableStore.h"

using engine::Engine;
using engine::GameObject;

namespace {

// Takes the task by value so that the coroutine's frame owns it while it is suspended. The target
// of out must outlive this coroutine.
template <typename T>
engine::Task<void> Capture(engine::Task<T> task, std::optional<T>* out) {
    *out = co_await task;
}

// Steps at most 20 frames, and none if the task is already done, so a load that hangs gives an
// empty optional instead of blocking the run.
template <typename T>
std::optional<T> RunToEnd(engine::Task<T> task) {
    // Declared before the capture so that it is destroyed after it: an unfinished coroutine still
    // holds a pointer to it.
    std::optional<T> out;
    auto capture = Capture(std::move(task), &out);
    for (int i = 0; i < 20 && !capture.IsDone(); ++i) Engine::Get().StepFrame(0.016f);
    return out;
}

class ResourceDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        // The test's name is part of the path, so tests do not share a folder.
        folder = std::filesystem::temp_directory_path() /
                 ("tolva-resources-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder / "Configs");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything loads it.
        std::ofstream(folder / "Configs" / "AdsUnitConfigs.json") << R"({"banner": "b-1"})";
        std::ofstream(folder / "Configs" / "Notes.txt") << "hello";
        engine::Resources::SetFolders({folder});
        engine::Templates::Register("AndroidReview",
                                    [](engine::Transform* p) { return GameObject::Create("AndroidReview", p); });
    }
    void TearDown() override {
        Engine::Get().Reset();
        engine::Templates::Unregister("AndroidReview");
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

TEST_F(ResourceDriverTest, DataAndTextAssetsComeBackThemselves) {
    // Paths are relative to the resource folder and carry no extension. The type asked for decides
    // whether the text is parsed or returned as it is.
    auto json = RunToEnd(ResourceDriver::LoadAssetAsync<nlohmann::json>("Configs/AdsUnitConfigs"));
    ASSERT_TRUE(json.has_value() && *json);
    // The first star opens the optional, the second the pointer to the asset.
    EXPECT_EQ((**json)["banner"], "b-1");
    auto text = RunToEnd(ResourceDriver::LoadAssetAsync<std::string>("Configs/Notes"));
    ASSERT_TRUE(text.has_value() && *text);
    EXPECT_EQ(**text, "hello");
}

TEST_F(ResourceDriverTest, TemplatesAsSceneObjectsAreNewInstancesAndAsPrefabsThemselves) {
    auto a = RunToEnd(ResourceDriver::LoadAssetAsync<GameObject>("AndroidReview"));
    auto b = RunToEnd(ResourceDriver::LoadAssetAsync<GameObject>("AndroidReview"));
    ASSERT_TRUE(a.value() && b.value());
    EXPECT_NE(*a, *b);
    EXPECT_EQ((*a)->transform()->parent(), nullptr);
    // Counted after the two instances above were made, so any growth would come from the prefab
    // load.
    const size_t before = engine::World::Get().ObjectCount();
    auto prefab = RunToEnd(ResourceDriver::LoadAssetAsync<engine::Prefab>("AndroidReview"));
    ASSERT_TRUE(prefab.value());
    EXPECT_EQ((*prefab)->name, "AndroidReview");
    EXPECT_EQ(engine::World::Get().ObjectCount(), before);  // no instance made
}

// A missing file, a path leading out of the folder and an unregistered template all end the same
// way. value() throws if the task did not finish, so a hang cannot pass for null.
TEST_F(ResourceDriverTest, MissingPathGivesNullAfterExactlyOneErrorLine) {
    struct Case {
        std::string path;
        bool asTemplate;
    };
    for (const Case& c : {Case{"Configs/Missing", false}, Case{"../outside", false}, Case{"NoSuchTemplate", true}}) {
        engine::LogCapture log;
        bool gotNull = false;
        if (c.asTemplate) {
            gotNull = RunToEnd(ResourceDriver::LoadAssetAsync<GameObject>(c.path)).value() == nullptr;
        } else {
            gotNull = RunToEnd(ResourceDriver::LoadAssetAsync<nlohmann::json>(c.path)).value() == nullptr;
        }
        EXPECT_TRUE(gotNull) << c.path;
        ASSERT_EQ(log.Count(), 1u) << c.path;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ResourceDriver: Failed to load asset at path '" + c.path +
                                                              "' - asset not found or invalid type"));
    }
}

class DataAssetLoaderTest : public ::testing::Test {
protected:
    // Each test gets a new store, set as current before the loader is made, so the release count
    // starts afresh.
    void SetUp() override {
        Engine::Get().Reset();
        store = std::make_shared<FakeAddressableStore>();
        AddressableStore::SetCurrent(store);
        loader = GameObject::Create("Loader")->AddComponent<DataAssetLoader>();
    }
    void TearDown() override { Engine::Get().Reset(); }
    std::shared_ptr<FakeAddressableStore> store;
    DataAssetLoader* loader = nullptr;
};

TEST_F(DataAssetLoaderTest, OutcomesAndTheirLines) {
    auto settings = std::make_shared<nlohmann::json>(nlohmann::json{{"speed", 3}});
    store->Add("PlaySettings", settings);
    // The entry holds real data but reports no success, so the null result must come from the
    // outcome and not from absent data.
    store->entries["Broken"] = {
        settings, std::type_index(typeid(nlohmann::json)), FakeAddressableStore::Outcome::NotSucceeded, 1, {}};
    engine::LogCapture log;
    // Compares pointers: the caller gets the stored object itself, not a copy.
    EXPECT_EQ(RunToEnd(loader->LoadDataAssetAsync("PlaySettings")).value(), settings);
    EXPECT_EQ(log.Count(), 0u);

    EXPECT_EQ(RunToEnd(loader->LoadDataAssetAsync("Broken")).value(), nullptr);
    EXPECT_TRUE(log.Contains("Failed to load DataAsset at address: Broken"));
    log.Clear();
    // No such entry exists. The exception is caught inside the loader and turned into null and a
    // single line.
    EXPECT_EQ(RunToEnd(loader->LoadDataAssetAsync("Missing")).value(), nullptr);
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_TRUE(log.Contains("Exception while loading DataAsset: "));
    // The loader keeps nothing and releases nothing: loaded data stays loaded.
    EXPECT_EQ(store->releases, 0u);

    log.Clear();
    // Returns no result to wait for, so frames are stepped by hand until its own line, logged
    // besides the loader's, appears.
    loader->LoadExample("Missing");
    for (int i = 0; i < 5; ++i) Engine::Get().StepFrame(0.016f);
    EXPECT_TRUE(log.Contains("Failed to load DataAsset."));
}

}  // namespace
