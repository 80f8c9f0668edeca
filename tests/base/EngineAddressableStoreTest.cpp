/*
 * Drives AddressableDriver over the engine-backed store, with small files on disk, a registered
 * template and a catalogue that maps addresses to them. The fixture builds that world for each
 * case; Load and Run start a coroutine and step engine frames until it answers, while a
 * subscription notes each load event in loaded. Some cases use a store of their own to look at its
 * handles without the driver. LoadedCount shows what the engine still holds, so releases can be
 * checked from outside.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/assets/AddressableDriver.h"
#include "base/assets/EngineAddressableStore.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteAtlas.h"

using engine::Engine;
using engine::GameObject;
namespace fs = std::filesystem;

namespace {

// Turns a task's answer into a value that plain code can read. The target must outlive the
// coroutine, and it stays empty until the awaited task ends.
template <typename T>
engine::Task<void> Capture(engine::Task<T> task, std::optional<T>* out) {
    *out = co_await task;
}

// The driver over the engine's store, reading a small catalogue of files in a temporary
// resources folder.
class EngineAddressableStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        // The process id keeps test processes that run side by side out of each other's files, and
        // a leftover folder is cleared before use.
        root = fs::temp_directory_path() / ("tolva-engine-store-" + std::to_string(::getpid()));
        fs::remove_all(root);
        Write("Configs/EmbedSongs.csv", "id,name\n1,First");
        Write("Data/Play.json", R"({"speed": 4})");
        engine::Resources::SetFolders({root});
        engine::Templates::Register("Rows/Coin",
                                    [](engine::Transform* parent) { return GameObject::Create("coin", parent); });
        // Paths leave out the file extension: "Configs/EmbedSongs" stands for the .csv written
        // above. The template's path is the name it was registered under, not a file.
        engine::Addressables::SetCatalog(nlohmann::json::parse(R"({
            "assets": [
                {"address": "embed-list", "path": "Configs/EmbedSongs", "type": "text", "labels": ["configs"]},
                {"address": "play-settings", "path": "Data/Play", "type": "json", "labels": ["configs"]},
                {"address": "coin", "path": "Rows/Coin", "type": "template"}
            ]})"));
        driver = GameObject::Create("Driver")->AddComponent<AddressableDriver>();
        driver->OnAssetLoaded.Subscribe(
            [this](AddressableDriver*, const AddressableEventArgs& e) { loaded.emplace_back(e.Address, e.Success); });
    }
    // The reset comes first, while the template and the files that the engine was using still
    // exist.
    void TearDown() override {
        Engine::Get().Reset();
        engine::Templates::Unregister("Rows/Coin");
        engine::Resources::SetFolders({});
        fs::remove_all(root);
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete when
        // Write returns.
        std::ofstream(root / rel) << text;
    }
    template <typename T>
    static std::optional<T> Run(engine::Task<T> task) {
        std::optional<T> out;
        auto capture = Capture(std::move(task), &out);
        // At most 300 frames of 0.1 s, or 30 s of engine time; a task that hangs fails the check
        // below and does not block the run.
        for (int i = 0; i < 300 && !capture.IsDone(); ++i) Engine::Get().StepFrame(0.1f);
        EXPECT_TRUE(capture.IsDone());
        return out;
    }
    template <typename T>
    std::shared_ptr<T> Load(const std::string& address) {
        // Two outcomes fold into null here: a task that did not end in time and a load that gave
        // nothing.
        return Run(driver->LoadAssetAsync<T>(address, 1, 0.1f)).value_or(nullptr);
    }

    fs::path root;
    AddressableDriver* driver = nullptr;
    std::vector<std::pair<std::string, bool>> loaded;
};

TEST_F(EngineAddressableStoreTest, IsTheStoreInstalledByDefault) {
    EXPECT_NE(dynamic_cast<EngineAddressableStore*>(AddressableStore::Current().get()), nullptr);
}

TEST_F(EngineAddressableStoreTest, DriverLoadsRealAddressesAsTheirTypes) {
    auto text = Load<std::string>("embed-list");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, "id,name\n1,First");
    auto json = Load<nlohmann::json>("play-settings");
    ASSERT_NE(json, nullptr);
    EXPECT_EQ((*json)["speed"], 4);
    auto prefab = Load<engine::Prefab>("coin");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->name, "Rows/Coin");
    // One event per load, in the order of the calls.
    EXPECT_EQ(loaded, (std::vector<std::pair<std::string, bool>>{
                          {"embed-list", true}, {"play-settings", true}, {"coin", true}}));

    // Cached by the driver, held by the engine until released.
    EXPECT_EQ(engine::Addressables::LoadedCount(), 3u);
    driver->ReleaseAllAssets();
    EXPECT_EQ(engine::Addressables::LoadedCount(), 0u);
}

TEST_F(EngineAddressableStoreTest, PooledInstancesAreBuiltFromTheCataloguedTemplate) {
    auto ins = Run(driver->GetPooledInstanceAsync("coin")).value_or(nullptr);
    ASSERT_NE(ins, nullptr);
    EXPECT_EQ(ins->name(), "coin-address");  // the driver marks its instances
}

TEST_F(EngineAddressableStoreTest, LoadsThatCannotSucceedGiveNullAndAFailureEvent) {
    struct Case {
        const char* what;
        // The requested type is a template argument and cannot be table data, so each case wraps
        // its own call.
        std::function<bool()> loadIsNull;
        const char* address;
    };
    const std::vector<Case> cases = {
        {"unknown address", [this] { return Load<std::string>("nothing") == nullptr; }, "nothing"},
        {"another kind", [this] { return Load<nlohmann::json>("embed-list") == nullptr; }, "embed-list"},
        {"a type with no kind", [this] { return Load<int>("embed-list") == nullptr; }, "embed-list"},
        {"an atlas that is text", [this] { return Load<engine::SpriteAtlas>("embed-list") == nullptr; }, "embed-list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loaded.clear();
        EXPECT_TRUE(c.loadIsNull());
        EXPECT_EQ(loaded, (std::vector<std::pair<std::string, bool>>{{c.address, false}}));
        // A failed load must not stay in the driver's cache, where a later request could find it.
        EXPECT_FALSE(driver->HasCachedHandle(c.address));
    }
    EXPECT_EQ(engine::Addressables::LoadedCount(), 0u);
}

TEST_F(EngineAddressableStoreTest, StoreHandlesReportErrorsAndRelease) {
    EngineAddressableStore store;
    // A type the store has no kind for fails at once, before a frame is stepped; the unknown
    // address below needs a frame first.
    auto noKind = store.LoadAssetAsync("embed-list", typeid(int));
    EXPECT_TRUE(noKind->IsDone());
    EXPECT_EQ(noKind->Status(), AddressableStatus::Failed);
    EXPECT_NE(noKind->Error().find("'embed-list'"), std::string::npos);
    noKind->Release();
    EXPECT_FALSE(noKind->IsValid());

    auto missing = store.LoadAssetAsync("nothing", typeid(std::string));
    EXPECT_FALSE(missing->IsDone());  // engine operations finish on a later frame
    Engine::Get().StepFrame(0.1f);
    ASSERT_TRUE(missing->IsDone());
    EXPECT_EQ(missing->Status(), AddressableStatus::Failed);
    EXPECT_FALSE(missing->Error().empty());
    EXPECT_FALSE(missing->Result().has_value());

    auto text = store.LoadAssetAsync("embed-list", typeid(std::string));
    Engine::Get().StepFrame(0.1f);
    ASSERT_EQ(text->Status(), AddressableStatus::Succeeded);
    EXPECT_EQ(engine::Addressables::LoadedCount(), 1u);
    text->Release();
    EXPECT_FALSE(text->IsValid());
    EXPECT_EQ(engine::Addressables::LoadedCount(), 0u);
}

TEST_F(EngineAddressableStoreTest, LabelsAndLocations) {
    // The label covers a text and a JSON entry; the requested type picks between them.
    auto texts = Run(driver->LoadAssetsByLabelAsync<std::string>("configs"));
    ASSERT_TRUE(texts.has_value());
    ASSERT_EQ(texts->size(), 1u);  // only the text entry of the label
    EXPECT_EQ(*(*texts)[0], "id,name\n1,First");

    EXPECT_EQ(Run(driver->CheckIfAssetIsAvailable("play-settings")), std::optional<bool>(true));
    EXPECT_EQ(Run(driver->CheckIfAssetIsAvailable("nothing")), std::optional<bool>(false));

    EngineAddressableStore store;
    auto lookup = store.LoadResourceLocationsAsync("configs");
    Engine::Get().StepFrame(0.1f);
    ASSERT_EQ(lookup->Status(), AddressableStatus::Succeeded);
    // Kept in a local because any_cast with a pointer returns an address inside the any; it gives
    // null on another type and does not throw.
    std::any result = lookup->Result();
    auto* list = std::any_cast<std::vector<std::string>>(&result);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(*list, (std::vector<std::string>{"embed-list", "play-settings"}));
    lookup->Release();
}

}  // namespace
