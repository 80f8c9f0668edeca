// An embedded song through the song fetch, from the build's real bundle: its chart comes as the
// CSV text it ships as (read once from its manifest) and makes the model its encrypted chart
// makes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/CfgSong.h"
#include "content/ChartBytes.h"
#include "content/ConfigNotes.h"
#include "content/ContentSettings.h"
#include "content/providers/EmbedSongAssets.h"
#include "content/providers/SongMp3Manager.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/content/ContentTestUtil.h"

namespace {

namespace fs = std::filesystem;
// The two roots hold the same song in different forms: the CSV text is under RESOURCES and the
// encrypted .bin chart under GENERATED.
const fs::path RESOURCES = TOLVA_TEST_RESOURCES;
const fs::path GENERATED = TOLVA_GENERATED_RESOURCES;

using contenttest::ReadBytes;

class EmbeddedSongFetchTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so settings that do not load show
    // up here and not as a confusing chart mismatch later.
    void SetUp() override {
        engine::Engine::Get().Reset();
        engine::Resources::SetFolders({RESOURCES, GENERATED});
        ASSERT_TRUE(ContentSettings::Load((RESOURCES / ContentSettings::RESOURCE_PATH).string()));
    }
    void TearDown() override { engine::Engine::Get().Reset(); }
};

TEST_F(EmbeddedSongFetchTest, TheBundlesChartComesAsItsCsvTextAndReadsLikeItsEncryptedChart) {
    auto* songs = engine::GameObject::Create("songs")->AddComponent<SongMp3Manager>();
    // One frame runs between adding the component and the first request, so the manager has been
    // through an engine step before it is used.
    engine::Engine::Get().StepFrame(1.0f / 60.0f);
    auto song = std::make_shared<CfgSong>();
    song->ID = 103;
    song->SongName = "Embedded";
    song->IsEmbedSong = true;
    bool done = false;
    int errors = 0;
    SongMp3Manager::Clip clip;
    ChartBytes chart;
    // Both callbacks set done, so a failed fetch ends the wait at once instead of running into the
    // time limit; the error count then tells the two outcomes apart. They write to locals by
    // reference, which is why the test waits for them in place.
    songs->DownloadLongMp3(
        song,
        [&](std::shared_ptr<CfgSong>, SongMp3Manager::Clip c, ChartBytes bytes) {
            clip = std::move(c);
            chart = std::move(bytes);
            done = true;
        },
        nullptr,
        [&](std::shared_ptr<CfgSong>, bool) {
            ++errors;
            done = true;
        });
    // The fetch makes progress as frames are stepped, so the test drives the engine itself. The
    // limit is real time, not a number of frames, because the work may take any number of them.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < until) engine::Engine::Get().StepFrame(1.0f / 60.0f);
    ASSERT_TRUE(done);
    EXPECT_EQ(errors, 0);
    ASSERT_TRUE(clip);
    EXPECT_EQ(chart.form, ChartBytes::Form::CsvText);
    EXPECT_EQ(chart.bytes, ReadBytes(RESOURCES / "Charts" / "103.csv"));

    // Both models get the same speed, rates and balance, which leaves the form of the chart as the
    // only difference between them.
    const std::vector<float> rates = song->GetSpeedRates();
    const ConfigNotes fetched(chart, 4.0f, rates, 0.0f);
    const ConfigNotes shipped(ReadBytes(GENERATED / "Charts" / "103.bin"), 4.0f, rates, 0.0f);
    // Without this check and the size check, two models that both failed to load could pass as
    // equal, and the loop could index past the shorter one.
    ASSERT_TRUE(shipped.IsValid());
    ASSERT_EQ(fetched.Records.size(), shipped.Records.size());
    for (size_t i = 0; i < shipped.Records.size(); ++i) {
        EXPECT_EQ(fetched.Records[i].ID, shipped.Records[i].ID) << i;
        EXPECT_EQ(fetched.Records[i].Type, shipped.Records[i].Type) << i;
        EXPECT_EQ(fetched.Records[i].PerfectTime, shipped.Records[i].PerfectTime) << i;
        EXPECT_EQ(fetched.Records[i].Duration, shipped.Records[i].Duration) << i;
        EXPECT_EQ(fetched.Records[i].Switch, shipped.Records[i].Switch) << i;
    }
}

// The manifest's "csv" and "txt" may name one file: it is read once, and the chart is that text.
TEST_F(EmbeddedSongFetchTest, AManifestNamingOneCsvTwiceReadsItOnce) {
    // The process id keeps test runs going on at the same time out of each other's folder, and the
    // removal below clears what an earlier run with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("tolva-bundle-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Charts");
    fs::create_directories(dir / "Bundles");
    fs::copy_file(RESOURCES / "Charts" / "103.csv", dir / "Charts" / "a.csv");
    fs::copy_file(GENERATED / "Charts" / "103.bin", dir / "Charts" / "a.bin");
    struct Case {
        const char* manifest;
        bool csv;
        std::vector<uint8_t> txt;
        bool txtIsCsv;
    };
    // When both keys name one file, the bytes are held in csv alone and txt stays empty, though it
    // is still marked as CSV. With two different files both are read. With no "csv" key, txt
    // carries the bytes and its mark tells that they are text.
    const Case cases[] = {
        {R"({"mp3": "Songs/103.ogg", "csv": "Charts/a.csv", "txt": "Charts/a.csv"})", true, {}, true},
        {R"({"mp3": "Songs/103.ogg", "csv": "Charts/a.csv", "txt": "Charts/a.bin"})", true,
         ReadBytes(dir / "Charts" / "a.bin"), false},
        {R"({"mp3": "Songs/103.ogg", "txt": "Charts/a.csv"})", false, ReadBytes(dir / "Charts" / "a.csv"), true},
    };
    // The temporary folder supplies the charts, while the song file named in the manifests comes
    // from the generated resources.
    engine::Resources::SetFolders({dir, GENERATED});
    RegisterEmbedSongAssetLoaders();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.manifest);
        // The stream is a temporary that closes at the end of this statement, so the manifest is
        // complete on disk before the loader opens it. Each case overwrites the one before.
        std::ofstream(dir / "Bundles" / "s.song.json") << c.manifest;
        std::string error;
        const engine::AssetObject asset =
            engine::AssetLoaders::LoadFile("song-asset", dir / "Bundles" / "s.song.json", error);
        ASSERT_TRUE(asset) << error;
        const auto song = asset.As<SongAsset>();
        EXPECT_EQ(song->csv.has_value(), c.csv);
        EXPECT_EQ(song->txt, c.txt);
        EXPECT_EQ(song->txtIsCsv, c.txtIsCsv);
    }
    fs::remove_all(dir);
}

}  // namespace
