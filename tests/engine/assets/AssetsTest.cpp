/*
 * Checks the asset layers from the bottom up: path lookup in the resource folders, typed loading,
 * and then addressable loads with handles, bundles and catalogues. The fixture writes small real
 * files into two folders, registers an atlas loader and sets a catalogue that points at those
 * files. Asynchronous operations move on only when a test steps the engine, so the tests decide in
 * which frame a load completes. Loaded assets are counted by the handles that hold them, and many
 * tests end by checking that the count is back at zero.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/assets/Addressables.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/Resources.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A stand-in for the render module's atlas: a name -> colour table read from a file.
struct FakeAtlas {
    std::map<std::string, std::string> sprites;
};

// Gives each test a "res" and a "gen" folder below one root, an atlas loader and a catalogue of
// four addresses. The registrations and folder settings are static, so SetUp makes them anew for
// every test.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        // The process id keeps two runs at the same time apart. The removal that follows clears
        // what an earlier process with the same id may have left.
        root = fs::temp_directory_path() / ("tolva-assets-" + std::to_string(::getpid()));
        fs::remove_all(root);
        Write("res/Configs/EmbedSongs.csv", "id,name\n1,First");
        Write("res/Data/Play.json", R"({"speed": 4})");
        Write("res/Data/Broken.json", "{nope");
        // The same relative path as in "res" with other text, so a test can tell which folder
        // answered.
        Write("gen/Configs/EmbedSongs.csv", "generated copy");
        Write("gen/Covers/Only.txt", "from generated");
        Write("res/Atlases/covers.atlas", "a=red\nb=blue\n");
        Write("res/StreamingAssets/song.ogg", "OggS");
        // The order is the priority: "res" is asked before "gen".
        Resources::SetFolders({root / "res", root / "gen"});
        // Reads "name=colour" lines and skips lines without "=". A file that yields no sprite sets
        // the error and returns an empty object, which is how a loader reports failure.
        AssetLoaders::Register("atlas", {".atlas"}, [](const fs::path& f, std::string& error) {
            std::ifstream in(f);
            auto atlas = std::make_shared<FakeAtlas>();
            for (std::string line; std::getline(in, line);) {
                auto eq = line.find('=');
                if (eq != std::string::npos) atlas->sprites[line.substr(0, eq)] = line.substr(eq + 1);
            }
            if (atlas->sprites.empty()) error = "empty atlas";
            return atlas->sprites.empty() ? AssetObject{} : AssetObject::Make("atlas", f.stem().string(), atlas);
        });
        // Serves the part in brackets of a key: "song_covers[b]" arrives here as the loaded atlas
        // and "b". An unknown name gives an empty object, which makes the load fail.
        AssetLoaders::RegisterSubAsset("atlas", [](const AssetObject& a, const std::string& name) {
            auto atlas = a.As<FakeAtlas>();
            auto it = atlas->sprites.find(name);
            if (it == atlas->sprites.end()) return AssetObject{};
            return AssetObject::Make("sprite", name, std::make_shared<std::string>(it->second));
        });
        // Only song_covers depends on a bundle, so only its loads have something to download
        // first. The address "lost" names a file that SetUp does not write, for the failure case.
        Addressables::SetCatalog(nlohmann::json::parse(R"({
            "bundles": [{"name": "covers-bundle", "size": 1000}],
            "assets": [
                {"address": "song_covers", "path": "Atlases/covers", "type": "atlas", "labels": ["covers"],
                 "guid": "guid-covers", "dependencies": ["covers-bundle"]},
                {"address": "embed-list", "path": "Configs/EmbedSongs", "type": "text", "labels": ["configs"]},
                {"address": "play-settings", "path": "Data/Play", "type": "json", "labels": ["configs"]},
                {"address": "lost", "path": "Data/Nothing", "type": "text"}
            ]})"));
    }
    void TearDown() override {
        // Empty folders put the defaults back, so later tests do not look below the root removed
        // here.
        Resources::SetFolders({});
        Engine::Get().Reset();
        fs::remove_all(root);
    }
    // Creates the missing parent folders and overwrites an existing file. The stream is a
    // temporary, so the text is flushed and the file closed before the call returns.
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
    // Steps the engine by one frame, which is when pending loads get to finish.
    static void Frame() { Engine::Get().StepFrame(1.0f / 60.0f); }

    fs::path root;
};

TEST_F(AssetsTest, DefaultFoldersAreTheRepositoryResourcesThenTheGeneratedOnes) {
    Resources::SetFolders({});
    // Either variable may override the default folders, so the check applies only when neither is
    // set.
    if (!std::getenv("TOLVA_RESOURCES") && !std::getenv("TOLVA_GENERATED_RESOURCES")) {
        auto folders = Resources::Folders();
        ASSERT_EQ(folders.size(), 2u);
        EXPECT_EQ(folders[0], fs::path(TOLVA_TEST_RESOURCES));
        EXPECT_EQ(folders[1], fs::path(TOLVA_GENERATED_RESOURCES));
    }
}

TEST_F(AssetsTest, ResourcesLoadByPathWithoutExtensionFirstFolderFirst) {
    EXPECT_EQ(Resources::LoadText("Configs/EmbedSongs"), "id,name\n1,First");
    EXPECT_EQ(Resources::LoadText("Covers/Only"), "from generated");
    EXPECT_EQ((*Resources::LoadJson("Data/Play"))["speed"], 4);
    // Bytes are asked for with the extension, since that type adds none of its own. The 15 bytes
    // are 7 for "id,name", 1 for the line break and 7 for "1,First".
    EXPECT_EQ(Resources::LoadBytes("Configs/EmbedSongs.csv")->size(), 15u);

    LogCapture log;
    // Each of the four loads fails and logs exactly once. The last two point at a file that
    // exists: a path that climbs out with ".." or is absolute is refused whatever it leads to.
    EXPECT_FALSE(Resources::LoadText("Configs/Missing"));
    EXPECT_FALSE(Resources::LoadJson("Data/Broken"));
    EXPECT_FALSE(Resources::LoadText("../res/Configs/EmbedSongs"));
    EXPECT_FALSE(Resources::LoadText((root / "res/Configs/EmbedSongs").string()));
    EXPECT_EQ(log.Count(), 4u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Configs/Missing'"));

    EXPECT_EQ(StreamingAssets::ReadAll("song.ogg"), "OggS");
    EXPECT_FALSE(StreamingAssets::Path("../Configs/EmbedSongs.csv"));
}

// A path that ends in one of its type's extensions is the file's own name: no extension is
// added to it, so a stray "Play.json.json" beside "Play.json" is not taken for it. A path
// without one, or with one its type does not know, still gets the type's extensions.
TEST_F(AssetsTest, APathWithItsTypesExtensionNamesItsFile) {
    Write("res/Data/Play.json.json", R"({"speed": 9})");
    Write("res/Data/v1.2.json", R"({"speed": 12})");
    struct Case {
        const char* path;
        const char* type;
        const char* file;
    };
    // In "Data/v1.2" the ending ".2" is no extension of json, so ".json" is still added.
    // "Data/Play.json" is kept as it stands, for the text type and for no type as well.
    for (const Case& c :
         {Case{"Data/Play.json", "json", "res/Data/Play.json"}, Case{"Data/Play.json", "", "res/Data/Play.json"},
          Case{"Data/Play", "json", "res/Data/Play.json"}, Case{"Data/Play.json", "text", "res/Data/Play.json"},
          Case{"Data/v1.2", "json", "res/Data/v1.2.json"},
          Case{"Configs/EmbedSongs.csv", "bytes", "res/Configs/EmbedSongs.csv"},
          Case{"Covers/Only.txt", "text", "gen/Covers/Only.txt"}}) {
        SCOPED_TRACE(std::string(c.path) + " as '" + c.type + "'");
        const auto file = Resources::Resolve(c.path, c.type);
        ASSERT_TRUE(file);
        EXPECT_EQ(*file, root / c.file);
    }
    // A speed of 4 comes from Play.json itself; the stray Play.json.json would give 9.
    EXPECT_EQ((*Resources::LoadJson("Data/Play.json"))["speed"], 4);
}

// Only regular files answer (a link to one counts), in the folder order, whatever the
// directories hold beside them; a folder whose directory is missing answers nothing.
TEST_F(AssetsTest, OnlyRegularFilesAnswerALookup) {
    // A directory bearing the file's name in the first folder is passed over, so the lookup goes
    // on to "gen".
    fs::create_directories(root / "res/Data/Dir.json");
    Write("gen/Data/Dir.json", R"({"from": "gen"})");
    Write("gen/Data/Target.txt", "target");
    fs::create_symlink(root / "gen/Data/Target.txt", root / "res/Data/Linked.txt");
    // The link's target does not exist, so it does not count as a regular file and the lookup
    // finds nothing.
    fs::create_symlink(root / "gen/Data/Nowhere.txt", root / "res/Data/Dangling.txt");
    Write("res/Deep/er/Leaf.txt", "leaf");
    // "Data/" with ".json" added spells exactly this file's path, so even an empty name can find
    // it.
    Write("res/Data/.json", "a dot file");
    struct Case {
        const char* path;
        const char* type;
        const char* file;  // null: nothing
    };
    for (const Case& c :
         {Case{"Data/Dir", "json", "gen/Data/Dir.json"}, Case{"Data/Linked", "text", "res/Data/Linked.txt"},
          Case{"Data/Dangling", "text", nullptr}, Case{"Deep/er/Leaf", "text", "res/Deep/er/Leaf.txt"},
          Case{"Nothing/Here", "text", nullptr}, Case{"Data/", "json", "res/Data/.json"},
          Case{"Data/Play.json", "bytes", "res/Data/Play.json"}, Case{"Data/Play", "bytes", nullptr}}) {
        SCOPED_TRACE(std::string(c.path) + " as '" + c.type + "'");
        const auto file = Resources::Resolve(c.path, c.type);
        if (!c.file) {
            EXPECT_FALSE(file);
            continue;
        }
        ASSERT_TRUE(file);
        // Compared as text, because path equality works by element and would let a doubled
        // separator pass.
        EXPECT_EQ(file->string(), (root / c.file).string());
    }
}

// Each directory is listed once: a file added later is found once the folders are set again.
TEST_F(AssetsTest, AFileAddedAfterALookupIsFoundOnceTheFoldersAreSetAgain) {
    // This miss matters: it makes the directory be listed before the file exists, so the later hit
    // has to come from setting the folders again.
    EXPECT_FALSE(Resources::Resolve("Data/Later", "json"));
    Write("res/Data/Later.json", "{}");
    Resources::SetFolders({root / "res", root / "gen"});
    EXPECT_EQ(Resources::Resolve("Data/Later", "json"), root / "res/Data/Later.json");
}

// A template is found by its registered name, not by a file, and each Instantiate runs the factory
// again, so two calls give two objects. An asynchronous load is not done in the frame that asks
// for it, even when the file is at hand.
TEST_F(AssetsTest, TemplatesAndAsyncResourceLoads) {
    Templates::Register("AndroidReview", [](Transform* parent) { return GameObject::Create("review", parent); });
    AssetObject t = Resources::Load("AndroidReview", "template");
    ASSERT_TRUE(t);
    EXPECT_EQ(t.type, "template");
    GameObject* a = Resources::Instantiate("AndroidReview");
    GameObject* b = Resources::Instantiate("AndroidReview");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);

    auto request = Resources::LoadAsync("Data/Play", "json");
    EXPECT_FALSE(request->isDone());
    Frame();
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ((*request->asset().As<nlohmann::json>())["speed"], 4);
    // Takes the factory out of the shared registry so that it does not stay for later tests.
    Templates::Unregister("AndroidReview");
}

// Handles to one address share a single loaded asset, which stays until the last of them is
// released. LoadedCount counts assets, not handles, so it is 1 while two handles are held.
TEST_F(AssetsTest, AddressLoadCompletesOnALaterFrameAndSharesItsAsset) {
    auto h = Addressables::LoadAssetAsync("embed-list", "text");
    EXPECT_TRUE(h.IsValid());
    EXPECT_EQ(h.Status(), AsyncOperationStatus::Running);
    int completed = 0;
    h.Completed([&](const AsyncOperationHandle& done) {
        ++completed;
        EXPECT_EQ(done.Status(), AsyncOperationStatus::Succeeded);
    });
    Frame();
    ASSERT_TRUE(h.IsDone());
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(h.PercentComplete(), 1.0f);
    EXPECT_EQ(*h.ResultAs<std::string>(), "id,name\n1,First");

    // Already done: the callback runs at once.
    h.Completed([&](const AsyncOperationHandle&) { ++completed; });
    EXPECT_EQ(completed, 2);

    auto second = Addressables::LoadAssetAsync("embed-list");
    Frame();
    EXPECT_EQ(second.Result().object, h.Result().object);
    EXPECT_EQ(Addressables::LoadedCount(), 1u);

    // A copy refers to the same operation and adds no hold of its own: releasing h makes the copy
    // invalid too. Releasing the copy afterwards must not use up the hold of the second handle.
    AsyncOperationHandle copy = h;
    Addressables::Release(h);
    EXPECT_FALSE(copy.IsValid());
    EXPECT_EQ(copy.Status(), AsyncOperationStatus::None);
    EXPECT_FALSE(copy.Result());
    EXPECT_EQ(Addressables::LoadedCount(), 1u);  // the second handle still holds it
    copy.Release();                              // a second release changes nothing
    second.Release();
    EXPECT_EQ(Addressables::LoadedCount(), 0u);
}

TEST_F(AssetsTest, FailedLoadsSayWhy) {
    struct Case {
        const char* key;
        const char* type;
        const char* fragment;
    };
    // The reasons in turn: an unknown address, an address whose file is missing, a type that does
    // not fit the entry, a sprite the atlas lacks, and a part asked of an asset that has none.
    for (Case c : {Case{"no-such-address", "", "no-such-address"}, Case{"lost", "", "missing"},
                   Case{"embed-list", "json", "not a json"}, Case{"song_covers[c]", "", "'c'"},
                   Case{"embed-list[x]", "", "no parts"}}) {
        SCOPED_TRACE(c.key);
        auto h = Addressables::LoadAssetAsync(c.key, c.type);
        Frame();
        Frame();  // the covers bundle downloads within a frame at the default speed
        ASSERT_TRUE(h.IsDone());
        EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed);
        EXPECT_NE(h.OperationException().find(c.fragment), std::string::npos) << h.OperationException();
        EXPECT_FALSE(h.Result());
    }
    // A failed load keeps nothing. For "song_covers[c]" this includes the atlas, which exists
    // although its sprite does not.
    EXPECT_EQ(Addressables::LoadedCount(), 0u);
}

TEST_F(AssetsTest, DependenciesDownloadWithProgressBeforeTheAtlasLoads) {
    Addressables::SetDownloadSpeed(600);  // bytes per second: 1000 bytes take two seconds
    auto dl = Addressables::DownloadDependenciesAsync("song_covers");
    EXPECT_EQ(dl.GetDownloadStatus().totalBytes, 1000);
    std::vector<int64_t> seen;
    // At 600 bytes per second, steps of 0.1 seconds bring 60 bytes each, so 1000 bytes need about
    // 17 steps, well above the 10 asked for below. The limit of 1000 entries ends the loop if the
    // download never finishes.
    while (!dl.IsDone() && seen.size() < 1000) {
        Engine::Get().StepFrame(0.1f);
        seen.push_back(dl.GetDownloadStatus().downloadedBytes);
    }
    ASSERT_TRUE(dl.IsDone());
    EXPECT_EQ(dl.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_GT(seen.size(), 10u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(dl.GetDownloadStatus().isDone);

    // Downloaded once: the atlas and its sprite load at the next frame.
    auto sprite = Addressables::LoadAssetAsync("song_covers[b]", "sprite");
    // The bundle is already there, so nothing is left to download and one frame is enough.
    EXPECT_EQ(sprite.GetDownloadStatus().totalBytes, 0);
    Frame();
    ASSERT_EQ(sprite.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(*sprite.ResultAs<std::string>(), "blue");
    EXPECT_EQ(Addressables::LoadedCount(), 1u);  // the atlas stays while its sprite is held
    sprite.Release();
    EXPECT_EQ(Addressables::LoadedCount(), 0u);

    // An unknown key fails here as well, but only once a frame has passed.
    auto unknown = Addressables::DownloadDependenciesAsync("nothing");
    Frame();
    EXPECT_EQ(unknown.Status(), AsyncOperationStatus::Failed);
}

TEST_F(AssetsTest, LabelsLocationsAndReferences) {
    // A label loads every entry that carries it, and the results follow the catalogue's order: the
    // text first, then the json.
    auto configs = Addressables::LoadAssetsAsync("configs");
    Frame();
    ASSERT_EQ(configs.Status(), AsyncOperationStatus::Succeeded);
    ASSERT_EQ(configs.Results().size(), 2u);
    EXPECT_EQ(configs.Results()[1].type, "json");
    configs.Release();
    EXPECT_EQ(Addressables::LoadedCount(), 0u);

    // The type narrows the label's entries. None of the two is an atlas, and a load that matches
    // nothing fails.
    auto none = Addressables::LoadAssetsAsync("configs", "atlas");
    Frame();
    EXPECT_EQ(none.Status(), AsyncOperationStatus::Failed);

    auto where = Addressables::LoadResourceLocationsAsync("song_covers");
    // Asking for locations differs from loading: an unknown key succeeds with an empty list.
    auto nowhere = Addressables::LoadResourceLocationsAsync("nothing");
    Frame();
    ASSERT_EQ(where.Locations().size(), 1u);
    EXPECT_EQ(where.Locations()[0].internalId, "Atlases/covers");
    EXPECT_EQ(nowhere.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(nowhere.Locations().empty());

    // A reference holds the entry's guid instead of its address, and it is valid only when the
    // catalogue knows that guid.
    AssetReference ref{"guid-covers"};
    EXPECT_TRUE(ref.RuntimeKeyIsValid());
    EXPECT_FALSE(AssetReference{"guid-unknown"}.RuntimeKeyIsValid());
    EXPECT_FALSE(AssetReference{}.RuntimeKeyIsValid());
    auto atlas = Addressables::LoadAssetAsync(ref, "atlas");
    // Two frames: the atlas needs its bundle first, as nothing has downloaded it in this test.
    Frame();
    Frame();
    ASSERT_EQ(atlas.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(atlas.ResultAs<FakeAtlas>()->sprites.size(), 2u);
}

// The catalogue files of the resources folders, read at the first operation: every folder's
// entries, a key given twice counting with its last value, and fields of the wrong kind
// counting as not given (an entry without a text address or type is skipped with a warning).
TEST_F(AssetsTest, CatalogueFilesOfEveryFolderAreMergedAndFieldsOfTheWrongKindCountAsNotGiven) {
    // Besides the fields of the wrong kind, "b4" gives its size twice, so 30 counts and a1 needs
    // 100 + 30 = 130 bytes. The last entry gives its address twice, which makes it "a5"; its path
    // is a number, so the address serves as the path.
    Write("res/AddressableCatalog.json", R"({
        "bundles": [{"name": "b1", "size": 100}, {"name": "", "size": 5}, {"name": 7, "size": 9}, "x",
                    {"name": "b2", "size": "big"}, {"name": "b3", "size": -4}, {"name": "b4", "size": 2, "size": 30}],
        "assets": [
            {"address": "a1", "path": "P/a1", "type": "text", "labels": ["L", 3, ["L2"]], "guid": "g1",
             "dependencies": ["b1", "b4"], "extra": {"address": "nested", "type": "text"}},
            {"address": "a2", "type": "text", "labels": "L", "guid": 4},
            {"address": 5, "type": "text"},
            {"address": "a3", "type": ["text"]},
            {"address": "a4", "path": 1, "type": "json", "dependencies": ["b3"], "address": "a5"},
            3, [{"address": "listed", "type": "text"}]]})");
    // The key "assets" appears twice, so its last value replaces the first and "early" is never an
    // entry. The size of "b2" is given here as a number, which the first folder lacks.
    Write("gen/AddressableCatalog.json", R"({
        "assets": [{"address": "early", "type": "text"}],
        "bundles": [{"name": "b2", "size": 7}],
        "assets": [{"address": "a6", "type": "text", "dependencies": ["b2"]}]})");
    // Drops the catalogue set in SetUp, so the next operation reads the files. The log capture has
    // to start before that operation to see the warnings.
    Addressables::ResetAll();
    LogCapture log;
    const std::vector<std::string> keys{"a1", "L",  "L2",    "g1",     "a2",     "a3", "a4",
                                        "a5", "a6", "early", "nested", "listed", "4"};
    std::vector<AsyncOperationHandle> where;
    for (const std::string& key : keys) where.push_back(Addressables::LoadResourceLocationsAsync(key));
    Frame();
    std::map<std::string, std::string> found;  // key -> "address path type deps;" per location
    for (size_t i = 0; i < keys.size(); ++i) {
        ASSERT_EQ(where[i].Status(), AsyncOperationStatus::Succeeded) << keys[i];
        for (const ResourceLocation& l : where[i].Locations()) {
            std::string deps;
            for (const std::string& d : l.dependencies) deps += d + ",";
            // The label and the guid both report the entry's address as primary key, not the key
            // that was asked for.
            found[keys[i]] += l.primaryKey + " " + l.internalId + " " + l.resourceType + " " + deps + ";";
        }
    }
    const std::map<std::string, std::string> expected{
        {"a1", "a1 P/a1 text b1,b4,;"}, {"L", "a1 P/a1 text b1,b4,;"}, {"g1", "a1 P/a1 text b1,b4,;"},
        {"a2", "a2 a2 text ;"},         {"a5", "a5 a5 json b3,;"},     {"a6", "a6 a6 text b2,;"},
    };
    // A key without locations never gets an entry in the map, so this one comparison also proves
    // that "L2", "a3", "a4", "early", "nested", "listed" and "4" find nothing.
    EXPECT_EQ(found, expected);
    EXPECT_EQ(log.Count(), 2u);  // the two entries without a text address or type
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "entry without address or type skipped"));

    // Bundle sizes: the last given counts, a later folder's over an earlier one's, 0 when negative.
    EXPECT_EQ(Addressables::DownloadDependenciesAsync("a1").GetDownloadStatus().totalBytes, 130);
    EXPECT_EQ(Addressables::DownloadDependenciesAsync("a5").GetDownloadStatus().totalBytes, 0);
    EXPECT_EQ(Addressables::DownloadDependenciesAsync("a6").GetDownloadStatus().totalBytes, 7);
}

TEST_F(AssetsTest, ACatalogueThatIsNotAnObjectOrNotJsonIsLoggedAndTheOtherFoldersStillCount) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"{nope", "Addressable catalogue could not be read: not valid JSON: "},
        {R"({"assets": []} trailing)", "Addressable catalogue could not be read: not valid JSON: "},
        {R"([{"assets": []}])", "Addressable catalogue is not a JSON object"},
    };
    Write("gen/AddressableCatalog.json", R"({"assets": [{"address": "kept", "type": "text"}]})");
    for (const auto& [text, error] : cases) {
        Write("res/AddressableCatalog.json", text);
        // Without the reset the catalogue read in the previous pass would stay in use and the new
        // text would not be looked at.
        Addressables::ResetAll();
        LogCapture log;
        auto kept = Addressables::LoadResourceLocationsAsync("kept");
        Frame();
        EXPECT_EQ(kept.Locations().size(), 1u) << text;
        // Exactly one message: the error for this folder's file. The valid catalogue of the other
        // folder adds none.
        ASSERT_EQ(log.Count(), 1u) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, error)) << text;
    }
}

// Releasing a running load cancels it for its listeners: the callback is dropped rather than
// called with a failure. The two frames go past the point where this load would have completed,
// and no asset stays loaded.
TEST_F(AssetsTest, ReleasedWhileRunningNeverCompletes) {
    auto h = Addressables::LoadAssetAsync("embed-list");
    bool called = false;
    h.Completed([&](const AsyncOperationHandle&) { called = true; });
    h.Release();
    Frame();
    Frame();
    EXPECT_FALSE(called);
    EXPECT_FALSE(h.IsValid());
    EXPECT_EQ(Addressables::LoadedCount(), 0u);
}

}  // namespace
