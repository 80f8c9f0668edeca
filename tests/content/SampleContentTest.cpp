// The sample catalogue shipped in resources/ and the charts and media generated from it at
// build time: every row parses cleanly, every chart loads, and together they cover the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "common/RunFlag.h"
#include "content/ConfigNotes.h"
#include "content/ConfigSongList.h"
#include "content/ContentSettings.h"
#include "content/CsvCfgSongListMapping.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/content/ContentTestUtil.h"

namespace {

namespace fs = std::filesystem;
const fs::path RESOURCES = TOLVA_TEST_RESOURCES;
const fs::path GENERATED = TOLVA_GENERATED_RESOURCES;

using contenttest::ReadBytes;

// Gives the part after the last slash. Without a slash, rfind returns npos, adding 1 wraps round
// to 0, and the whole address comes back.
std::string FileName(const std::string& address) {
    return address.substr(address.rfind('/') + 1);
}

class SampleContentTest : public ::testing::Test {
protected:
    // Parses the catalogue straight from its file under a log capture and turns every logged line
    // into a failure with its text, so even a row the parser merely complains about fails the
    // test.
    void SetUp() override {
        ASSERT_TRUE(ContentSettings::Load((RESOURCES / ContentSettings::RESOURCE_PATH).string()));
        engine::LogCapture log;
        const std::vector<uint8_t> bytes = ReadBytes(RESOURCES / "Configs/EmbedSongs.csv");
        ASSERT_FALSE(bytes.empty());
        // The view borrows the bytes without copying them; they live until SetUp returns.
        list.Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        for (const auto& line : log.Lines()) ADD_FAILURE() << "song list logged: " << line.text;
    }
    void TearDown() override { engine::Engine::Get().Reset(); }

    // Builds a song's model from the generated chart named after its ID, with the song's own rates
    // and balance at a base speed of 4.
    std::unique_ptr<ConfigNotes> Load(const CfgSong& song) {
        const auto bytes = ReadBytes(GENERATED / "Charts" / (std::to_string(song.ID) + ".bin"));
        return std::make_unique<ConfigNotes>(bytes, 4.0f, song.GetSpeedRates(), song.BalanceValue);
    }

    ConfigSongList list;
};

TEST_F(SampleContentTest, CatalogueCoversTutorialsDifficultiesListsAndGenres) {
    int tutorials = 0;
    int others = 0;
    std::set<Difficulty> difficulties;
    std::set<Genre> genres;
    std::set<int32_t> ids;
    for (const auto& s : list.Records()) {
        EXPECT_TRUE(ids.insert(s->ID).second) << "duplicate id " << s->ID;
        EXPECT_GT(s->Bpm, 0) << s->ID;
        EXPECT_FALSE(s->SongName.empty()) << s->ID;
        (s->IsTutorial ? tutorials : others)++;
        // Tutorials are left out, and the comparison below is exact, so a regular song whose
        // difficulty stayed None would fail it just as a missing difficulty would.
        if (!s->IsTutorial) difficulties.insert(s->Difficulty);
        // Deluxe is a mark kept among the genres, so it does not count towards the four real ones
        // asked for below.
        for (Genre g : s->Genres)
            if (g != Genre::Deluxe) genres.insert(g);
        EXPECT_FALSE(s->GetSpeedRates().empty());
    }
    EXPECT_GE(tutorials, 4);
    EXPECT_GE(others, 8);
    EXPECT_EQ(difficulties, (std::set<Difficulty>{Difficulty::Normal, Difficulty::Hard, Difficulty::Extreme}));
    EXPECT_GE(genres.size(), 4u);
    EXPECT_FALSE(list.StandardRecords().empty());
    EXPECT_FALSE(list.DeluxeRecords().empty());
}

TEST_F(SampleContentTest, EveryChartLoadsWithItsStagesAndMediaExist) {
    int withoutSwitch = 0;
    for (const auto& s : list.Records()) {
        SCOPED_TRACE(s->ID);
        // Made anew for each song, so a logged line is reported under the song that caused it.
        engine::LogCapture log;
        auto model = Load(*s);
        ASSERT_TRUE(model->IsValid());
        EXPECT_GT(model->Records.size(), 10u);
        for (const auto& line : log.Lines()) ADD_FAILURE() << "chart logged: " << line.text;
        int stages = 0;
        bool hasSwitch = false;
        for (const ConfigNote& n : model->Records) {
            stages += n.IsStage();
            hasSwitch |= n.IsSwitch();
            EXPECT_NE(n.Type, NoteType::None);
        }
        // Regular charts need exactly five stage notes, counting held ones too; tutorials are
        // exempt from this and from the tally of charts without switches.
        if (!s->IsTutorial) {
            EXPECT_EQ(stages, 5);
            withoutSwitch += !hasSwitch;
        }
        // Only the file name of each catalogue link is used, looked up in the generated folders.
        // Existence is tested first because file_size throws for a missing file, and the 1024-byte
        // floor catches files that are there but all but empty.
        for (const fs::path& media :
             {GENERATED / "Songs" / FileName(s->linkMP3), GENERATED / "Songs" / FileName(s->linkShortMP3),
              GENERATED / "Covers" / FileName(s->linkSongCover)})
            EXPECT_TRUE(fs::exists(media) && fs::file_size(media) > 1024) << media;
    }
    EXPECT_GE(withoutSwitch, 3);
}

// Playable charts: no note is close enough to another on its lane for the overlap pass to
// change or drop it at the song's own speeds.
TEST_F(SampleContentTest, ChartsHaveNoOverlappingNotes) {
    for (const auto& s : list.Records()) {
        SCOPED_TRACE(s->ID);
        auto plain = Load(*s);
        // The flag acts while a model is built, so one chart is loaded with it off and once more
        // with it on. It is switched back before the first assertion, as a failed ASSERT returns
        // at once and would leave it on.
        RunFlag::CHOP_NOTES = true;
        auto chopped = Load(*s);
        RunFlag::CHOP_NOTES = false;
        // The loop indexes both models by the same position, so a dropped note has to stop the
        // test here.
        ASSERT_EQ(plain->Records.size(), chopped->Records.size());
        for (size_t i = 0; i < plain->Records.size(); ++i) {
            EXPECT_EQ(plain->Records[i].Type, chopped->Records[i].Type) << "note " << plain->Records[i].ID;
            EXPECT_FLOAT_EQ(plain->Records[i].Duration, chopped->Records[i].Duration)
                << "note " << plain->Records[i].ID;
        }
    }
}

TEST_F(SampleContentTest, EveryNoteKindAppears) {
    std::set<NoteType> kinds;
    bool singleChange = false;
    bool severalChanges = false;
    bool twins = false;
    // Every chart is loaded under both settings because the flag decides what a held note with a
    // switch path becomes: a plain Switch when off, a switch swipe when on for the top, bottom,
    // left and right codes. A single pass could not be relied on to show both.
    for (bool swipes : {false, true}) {
        RunFlag::ENABLE_SWITCH_SWIPE = swipes;
        for (const auto& s : list.Records()) {
            auto model = Load(*s);
            for (const ConfigNote& n : model->Records) {
                kinds.insert(n.Type);
                singleChange |= n.IsSwitch() && n.NumOfSwitchCount() == 1;
                severalChanges |= n.IsSwitch() && n.NumOfSwitchCount() >= 2;
                twins |= n.Twin != nullptr;
            }
        }
    }
    // Each type from 1 to 22 must turn up in at least one chart under at least one setting; the
    // message names the one that is missing.
    for (int t = 1; t <= 22; ++t)
        EXPECT_TRUE(kinds.count(static_cast<NoteType>(t))) << engine::EnumName(static_cast<NoteType>(t));
    EXPECT_TRUE(singleChange);
    EXPECT_TRUE(severalChanges);
    EXPECT_TRUE(twins);
}

TEST_F(SampleContentTest, EmbeddedListLoadsFromTheResourcesFolder) {
    ConfigSongList embedded;
    embedded.LoadFromResources();
    EXPECT_EQ(embedded.Records().size(), list.Records().size());

    // The folders are saved here and put back before the checks, so the other lookups in this
    // process do not inherit the missing folder.
    const auto folders = engine::Resources::Folders();
    engine::Resources::SetFolders({GENERATED / "no-such-folder"});
    engine::LogCapture log;
    ConfigSongList missing;
    missing.LoadFromResources();
    engine::Resources::SetFolders(folders);
    // A failed load still counts as having records, although the list is empty. HasRecords
    // therefore says that a load took place, not that there are songs to show.
    EXPECT_TRUE(missing.HasRecords());
    EXPECT_TRUE(missing.Records().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Configs/EmbedSongs IS NOT EXIST"));
}

}  // namespace
