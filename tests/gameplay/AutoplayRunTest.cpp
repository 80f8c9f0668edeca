// Autoplay of every sample song through the real play scene and its controller, with either
// generation of lane-switch views: every note is judged PerfectPlus, and every song that is
// not a tutorial ends at the difficulty's maximum score with the top prize.
#include <gtest/gtest.h>

#include "content/ContentSettings.h"
#include "engine/core/Engine.h"
#include "gameplay/notes/switch/SwitchNoteTemplates.h"
#include "gameplay/play/rules/ScoreFormulaV2.h"
#include "gameplay/scene/AutoplayRun.h"
#include "tests/gameplay/AutoplayTestKit.h"

namespace {

AutoplayOptions Options(int32_t songId, bool firstGenerationSwitchViews = false) {
    AutoplayOptions options = playtest::TestSongOptions(songId);
    options.firstGenerationSwitchViews = firstGenerationSwitchViews;
    return options;
}

// The engine is one instance for the whole process, so it is reset on both sides of a test:
// nothing is inherited from the test before or left to the next.
class AutoplayRunTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Get().Reset(); }
    void TearDown() override { engine::Engine::Get().Reset(); }
};

// The parameter goes to Options as firstGenerationSwitchViews, so the whole catalogue is played
// once per value.
class AutoplayRunBothGenerations : public AutoplayRunTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AutoplayRunBothGenerations, EverySampleSongPlaysPerfectly) {
    const std::vector<int32_t> ids = AutoplayRun::CatalogueSongIds(TOLVA_TEST_RESOURCES);
    // Without this an empty catalogue would skip the loop and its checks.
    ASSERT_GE(ids.size(), 8u);
    int fullScoreSongs = 0;
    int switchSongs = 0;
    int32_t notesWithView = 0;
    for (int32_t id : ids) {
        SCOPED_TRACE("song " + std::to_string(id));
        // SetUp resets once per test, but this test plays many songs, so each one needs its own
        // reset.
        engine::Engine::Get().Reset();
        const AutoplayReport r = AutoplayRun::Play(Options(id, GetParam()));
        ASSERT_TRUE(r.ok) << r.error;
        notesWithView += r.notesWithView;
        // The message is built only when the check fails, that is when the list has an entry, so
        // front() is not called on an empty list.
        EXPECT_TRUE(r.notPerfectPlusIds.empty())
            << r.notPerfectPlusIds.size() << " notes not PerfectPlus, first " << r.notPerfectPlusIds.front();
        EXPECT_EQ(r.perfect, 0);
        EXPECT_EQ(r.great, 0);
        EXPECT_GT(r.seconds, 0.0f);
        EXPECT_EQ(r.notesWithView, r.notes);
        if (!r.isTutorial) {
            ++fullScoreSongs;
            switchSongs += r.hasSwitchNotes ? 1 : 0;
            EXPECT_EQ(r.score, ScoreFormulaV2::GetMaxScore(r.difficulty));
            EXPECT_EQ(r.maxScore, r.score);
            EXPECT_EQ(r.prize, Prize::Diamond_Perfect);
            EXPECT_EQ(r.stage, 5);
            EXPECT_EQ(r.perfectPlus, r.notes);
        }
    }
    // These totals prove that the conditional checks above really ran: a catalogue of tutorials
    // alone would pass the loop but leave fullScoreSongs at 0.
    EXPECT_GE(fullScoreSongs, 8);
    EXPECT_GE(switchSongs, 5);
    EXPECT_GT(notesWithView, 500);
}

INSTANTIATE_TEST_SUITE_P(SwitchViews, AutoplayRunBothGenerations, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Names the instances by generation; without it a failure would show
                             // only the parameter's index.
                             return info.param ? std::string("FirstGeneration") : std::string("SecondGeneration");
                         });

TEST_F(AutoplayRunTest, DefaultSongIsTheFirstThatIsNotATutorial) {
    // Id 0 leaves the choice of song to the run, which must settle on 101.
    const AutoplayReport r = AutoplayRun::Play(Options(0));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.songId, 101);
    const std::string json = AutoplayRun::ToJson(r);
    // rfind from position 0 can match only at the start, so this fixes the first keys and their
    // order; the keys below may stand anywhere.
    EXPECT_EQ(json.rfind("{\"songId\":101,\"difficulty\":\"Normal\",\"notes\":", 0), 0u) << json;
    for (const char* key : {"\"score\":", "\"maxScore\":", "\"prize\":", "\"perfectPlus\":", "\"perfect\":",
                            "\"great\":", "\"stage\":", "\"seconds\":"})
        EXPECT_NE(json.find(key), std::string::npos) << key;
}

TEST_F(AutoplayRunTest, UnknownSongOrMissingContentFailsWithAReason) {
    AutoplayReport r = AutoplayRun::Play(Options(9999));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("unknown song id 9999"), std::string::npos) << r.error;

    AutoplayOptions noContent = Options(102);
    // Only the generated folder is replaced; the resources folder stays valid, so the run must
    // fail over the audio and not over the song id.
    noContent.generatedDir = "/nonexistent";
    r = AutoplayRun::Play(noContent);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("audio"), std::string::npos) << r.error;
}

}  // namespace
