/*
 * Checks how sprites and atlases get from disk or a store into the components that show them. The
 * first fixture builds a real resources folder and catalogue and reaches them through
 * SpriteAssetManager and NetImageAtlas; the second swaps in a fake store and looks at
 * AddressableSpriteAtlasLoader alone. Loads complete over engine frames, so the tests start a
 * request, step some frames and then read the result. Engine state, the log sink, the folder list
 * and the manager's static maps are shared by the whole process, which is why the fixtures set
 * them up and clear them around each test.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/assets/AddressableDriver.h"
#include "base/assets/AddressableSpriteAtlasLoader.h"
#include "base/assets/SpriteAssetManager.h"
#include "base/ui/NetSpriteLoader.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderAssetLoaders.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteAtlasManager.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "tests/base/FakeAddressableStore.h"

using engine::Engine;
using engine::GameObject;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Writes an opaque red image 4 pixels wide and 2 high, just enough for two 2x2 sprites side by
// side: one at x 0 and one at x 2. Both areas have the same colour, so the tests tell the sprites
// apart by name.
void WritePng(const std::filesystem::path& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

// A resources folder with one atlas of two sprites, catalogued as "ui_icons" (and its
// sprites as "ui_icons[red]" and "ui_icons[blue]").
class SpriteAssetManagerTest : public ::testing::Test {
protected:
    // The order counts: the files, loaders, folders and catalogue are in place and the sink is
    // listening before the manager is created, so it starts with everything it may ask for and its
    // log lines are caught. The process id in the folder name keeps test processes running at the
    // same time out of each other's files.
    void SetUp() override {
        Engine::Get().Reset();
        dir = std::filesystem::temp_directory_path() / ("tolva-sprites-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Atlases");
        WritePng(dir / "Atlases" / "icons.png");
        std::ofstream(dir / "Atlases" / "icons.atlas.json")
            << R"({"texture": "icons.png", "sprites": [{"name": "red", "x": 0, "y": 0, "w": 2, "h": 2},
                 {"name": "blue", "x": 2, "y": 0, "w": 2, "h": 2}]})";
        WritePng(dir / "Loose.png");
        engine::RegisterRenderAssetLoaders();
        engine::Resources::SetFolders({dir});
        engine::Addressables::SetCatalog(nlohmann::json::parse(
            R"({"assets": [{"address": "ui_icons", "path": "Atlases/icons", "type": "atlas"}]})"));
        lines.clear();
        sink = engine::Log::AddSink([this](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
        manager = GameObject::Create("Sprites")->AddComponent<SpriteAssetManager>();
    }
    // The sink's lambda holds this fixture's address, so it must go before the fixture does. The
    // two static maps outlive the fixture and would otherwise carry sprites and references into
    // the next test.
    void TearDown() override {
        engine::Log::RemoveSink(sink);
        SpriteAssetManager::RESOURCE_SPRITES.clear();
        SpriteAssetManager::ASSET_REFS.clear();
        engine::Resources::SetFolders({});
        std::filesystem::remove_all(dir);
        Engine::Get().Reset();
    }
    void Frames(int n) { Engine::Get().StepFrames(n, FRAME); }
    // Looks for the text anywhere in a line, at whatever log level. Lines pile up for the whole
    // test, so a match may come from an earlier step.
    bool Logged(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path dir;
    std::vector<std::string> lines;
    int sink = 0;
    SpriteAssetManager* manager = nullptr;
};

TEST_F(SpriteAssetManagerTest, LateBindsAtlasesByTagAndStopsWhenDestroyed) {
    engine::SpriteAtlasPtr bound;
    engine::SpriteAtlasManager::RequestAtlas("ui_icons", [&](const engine::SpriteAtlasPtr& a) { bound = a; });
    Frames(3);
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->spriteCount(), 2);
    EXPECT_EQ(engine::SpriteAtlasManager::Registered("ui_icons"), bound);

    bool missing = false;
    engine::SpriteAtlasManager::RequestAtlas("no_such_tag", [&](const engine::SpriteAtlasPtr&) { missing = true; });
    Frames(3);
    // A tag that cannot be loaded is reported in the log alone; the requester's callback is not
    // called, not even with a null atlas.
    EXPECT_FALSE(missing);
    EXPECT_TRUE(Logged("Load no_such_tag status is Error"));

    // A destroyed manager answers no more requests.
    EXPECT_EQ(engine::SpriteAtlasManager::AtlasRequestedCount(), 1u);
    engine::Object::DestroyImmediate(manager->gameObject());
    EXPECT_EQ(engine::SpriteAtlasManager::AtlasRequestedCount(), 0u);
}

TEST_F(SpriteAssetManagerTest, ResourceSpritesAreCachedAndMissingOnesLogged) {
    auto first = SpriteAssetManager::GetResourceSprite("Loose");
    ASSERT_NE(first, nullptr);
    // With the file gone, the next call can succeed only from the cache.
    std::filesystem::remove(dir / "Loose.png");
    EXPECT_EQ(SpriteAssetManager::GetResourceSprite("Loose"), first);  // no second load
    EXPECT_EQ(SpriteAssetManager::GetResourceSprite("Nothing"), nullptr);
    // A miss is not remembered: the second request looks again and logs again, which gives the
    // count of 2 below.
    EXPECT_EQ(SpriteAssetManager::GetResourceSprite("Nothing"), nullptr);
    int notFound = 0;
    // Each comparison adds 0 or 1, so this counts matching lines, not occurrences within a line.
    for (const auto& l : lines) notFound += l.find("Sprite Nothing is not found") != std::string::npos;
    EXPECT_EQ(notFound, 2);
}

TEST_F(SpriteAssetManagerTest, DownloadsWithOrWithoutProgressAndSpritesIntoImages) {
    // One round has a progress callback and one has a null one; completion must be reported in
    // both.
    for (const bool withProgress : {true, false}) {
        int progress = 0;
        // Stays empty until the callback runs, so a callback that never came differs from one that
        // reported false.
        std::optional<bool> done;
        manager->DownloadAtlas(
            "ui_icons",
            withProgress ? std::function<void(const engine::DownloadStatus&)>([&](auto&) { ++progress; }) : nullptr,
            [&](bool ok) { done = ok; });
        Frames(5);
        ASSERT_TRUE(done.has_value()) << withProgress;
        EXPECT_TRUE(*done);
        if (!withProgress) {
            EXPECT_EQ(progress, 0);
        }
    }

    GameObject* go = GameObject::Create("Icon");
    auto* image = go->AddComponent<engine::Image>();
    bool finished = false;
    manager->GetAssetBundleSprite("ui_icons[blue]", image, [&] { finished = true; });
    // The image is switched off as soon as the load is requested and comes back on when the sprite
    // has arrived.
    EXPECT_FALSE(image->enabled());
    Frames(3);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(image->enabled());
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->name(), "blue");
    // References are kept under the id of the game object, not that of the image. Release drops
    // the entry but leaves the sprite on the image, as the next lines check.
    EXPECT_EQ(SpriteAssetManager::ASSET_REFS.count(go->InstanceId()), 1u);
    SpriteAssetManager::Release(image);
    EXPECT_EQ(SpriteAssetManager::ASSET_REFS.count(go->InstanceId()), 0u);
    EXPECT_NE(image->sprite, nullptr);
    SpriteAssetManager::Release(image);  // never loaded through the manager now: nothing

    // A failed sprite load still finishes, with no sprite.
    finished = false;
    // The image still shows "blue" here, so the null sprite afterwards proves that a failed load
    // clears the old picture.
    manager->GetAssetBundleSprite("ui_icons[green]", image, [&] { finished = true; });
    Frames(3);
    EXPECT_TRUE(finished);
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_TRUE(Logged("Failed to load Sprite @ ui_icons[green]"));
}

TEST_F(SpriteAssetManagerTest, NetImageShowsItsSpriteOnceLoadedAndStaysOffOnFailure) {
    engine::Addressables::SetCatalog(nlohmann::json::parse(
        R"({"assets": [{"address": "loose", "path": "Loose", "type": "sprite", "guid": "g-loose"}]})"));
    struct Case {
        const char* guid;
        bool shown;
    } cases[] = {{"g-loose", true}, {"g-missing", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guid);
        GameObject* go = GameObject::Create("Net");
        // Inactive while the component is added, so that the guid is set before the component
        // first becomes active.
        go->SetActive(false);
        auto* image = go->AddComponent<engine::Image>();
        go->AddComponent<NetImageAtlas>()->_spriteRef.guid = c.guid;
        go->SetActive(true);
        Frames(1);
        // After one frame the load is still pending and the image is off in both cases; the three
        // further frames let it end.
        EXPECT_FALSE(image->enabled());
        Frames(3);
        EXPECT_EQ(image->enabled(), c.shown);
        EXPECT_EQ(image->sprite != nullptr, c.shown);
    }
    EXPECT_TRUE(Logged("Load g-missing status is Error"));

    // Destroyed before its load completes: the completion touches nothing.
    GameObject* go = GameObject::Create("Gone");
    go->SetActive(false);
    go->AddComponent<engine::Image>();
    go->AddComponent<NetImageAtlas>()->_spriteRef.guid = "g-loose";
    go->SetActive(true);
    // One frame starts the load without ending it, as the loop above showed, so the object is
    // destroyed in between.
    Frames(1);
    engine::Object::DestroyImmediate(go);
    Frames(3);
}

// Serves atlases from a fake store instead of files. The store is made current after the engine
// reset and before the driver component is added, so the driver and the loaders made later run
// against it.
class AtlasLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        store = std::make_shared<FakeAddressableStore>();
        AddressableStore::SetCurrent(store);
        GameObject::Create("Driver")->AddComponent<AddressableDriver>();
    }
    void TearDown() override { Engine::Get().Reset(); }
    // Returns a loader that was given its key while inactive, so activation is the first time it
    // can act on it. An empty key is allowed and leaves the loader unloaded.
    AddressableSpriteAtlasLoader* MakeLoader(const std::string& key) {
        GameObject* go = GameObject::Create("Loader");
        go->SetActive(false);
        auto* loader = go->AddComponent<AddressableSpriteAtlasLoader>();
        loader->_assetRef.runtimeKey = key;
        go->SetActive(true);
        return loader;
    }
    std::shared_ptr<FakeAddressableStore> store;
};

TEST_F(AtlasLoaderTest, SpritesByNameWithoutCloneFirstOfANameWins) {
    auto atlas = engine::SpriteAtlas::Create("icons");
    auto tex = engine::Texture::Create(4, 4);
    // Both this name and the plain "star" give the key "star" once "(Clone)" is removed. This
    // sprite is added first and so keeps the key: the list holds three sprites, the map two.
    auto a = engine::Sprite::Create(tex, {}, {0.5f, 0.5f}, 100, {}, "star(Clone)");
    auto b = engine::Sprite::Create(tex, {}, {0.5f, 0.5f}, 100, {}, "star");
    auto c = engine::Sprite::Create(tex, {}, {0.5f, 0.5f}, 100, {}, "heart");
    atlas->Add(a);
    atlas->Add(b);
    atlas->Add(c);
    store->Add<engine::SpriteAtlas>("icons", atlas);
    auto* loader = MakeLoader("icons");
    EXPECT_FALSE(loader->Loaded);
    Engine::Get().StepFrames(5, FRAME);
    ASSERT_TRUE(loader->Loaded);
    EXPECT_EQ(loader->LoadedSprites.size(), 3u);
    EXPECT_EQ(loader->SpriteMap.size(), 2u);
    EXPECT_EQ(loader->SpriteMap["star"], a);
    EXPECT_EQ(loader->SpriteMap["heart"], c);
}

TEST_F(AtlasLoaderTest, EmptyReferenceOrDestroyedLoaderEndsUnloaded) {
    auto* empty = MakeLoader("");
    Engine::Get().StepFrames(5, FRAME);
    EXPECT_FALSE(empty->Loaded);
    EXPECT_TRUE(empty->LoadedSprites.empty());
    EXPECT_TRUE(empty->SpriteMap.empty());

    store->Add<engine::SpriteAtlas>("slow", engine::SpriteAtlas::Create("slow"), 10);
    auto* loader = MakeLoader("slow");
    // Destroyed before a frame is stepped, so the load can only end after its loader has gone.
    engine::Object::DestroyImmediate(loader->gameObject());
    Engine::Get().StepFrames(15, FRAME);  // the load ends with nobody to fill
}

}  // namespace
