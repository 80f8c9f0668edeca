/*
 * Calls the analytics seam of a play directly and reads back what the local analytics recorded, so
 * event names and parameters are checked without running a song. The fixture registers the
 * recorder, starts the analytics manager on it, loads the player record, picks the playing song
 * and then installs the online services, which fill the seam. The event parameters come from the
 * call's arguments, the playing song and the player record together, and the record also remembers
 * which funnel events were already sent.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "common/RunFlag.h"
#include "content/CfgSong.h"
#include "engine/core/Engine.h"
#include "engine/platform/LocalAnalytics.h"
#include "engine/platform/Services.h"
#include "engine/storage/Storage.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/seams/PlaySeams.h"
#include "screens/dialogs/ScreenPlayDialogs.h"
#include "services/OnlineServices.h"
#include "services/analytics/AnalyticFunc.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/PlayAnalyticsService.h"
#include "shell/PlayerMe.h"

namespace {

// The play's analytics seam as the online services fill it, with a loaded profile, a ready
// analytics stand-in and a playing song chosen from a filtered list.
class PlayAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        engine::Engine::Get().SetClockMode(engine::ClockMode::Virtual);
        analytics = std::make_shared<engine::LocalAnalytics>();
        engine::Services::SetAnalytics(analytics);
        // Init comes after the recorder is registered, and ten frames of 0.05 give it half a
        // second of virtual time to become ready. If it does not, the assert ends SetUp and the
        // test body is not run.
        AnalyticsManager::Instance()->Init({});
        engine::Engine::Get().StepFrames(10, 0.05f);
        ASSERT_TRUE(AnalyticsManager::Instance()->AnalyticsInitialized());
        me = PlayerMe::Instance();
        me->LoadModels();
        song = std::make_shared<CfgSong>();
        song->ID = 101;
        song->Difficulty = Difficulty::Hard;
        song->Label = Promotion::Hot;
        // The genre and difficulty here are the list's filter, separate from the song's own Hard
        // difficulty set above.
        GlobalSharedData::SetPlayingSong(song, "play_button", Genre::Favorite, Difficulty::None);
        OnlineServices::Install("test", &ScreenPlayDialogs::Shared());
        // Taken last, so whatever start-up and the install have sent is left out of the checks.
        start = analytics->events().size();
    }
    void TearDown() override {
        GlobalSharedData::Logout();
        engine::Engine::Get().Reset();
    }
    // The parameters of the events sent since SetUp, by name.
    std::map<std::string, nlohmann::json> Sent() const {
        std::map<std::string, nlohmann::json> out;
        // A later event replaces an earlier one of the same name, so repeats have to be counted in
        // the recorder's own list.
        for (size_t i = start; i < analytics->events().size(); ++i)
            out[analytics->events()[i].name] = analytics->events()[i].parameters;
        return out;
    }

    // Lives from before SetUp until after TearDown, so the records have their folder through both
    // engine resets.
    engine::ScopedWritableFolder folder;
    std::shared_ptr<engine::LocalAnalytics> analytics;
    PlayerMe* me = nullptr;
    std::shared_ptr<CfgSong> song;
    size_t start = 0;
};

TEST_F(PlayAnalyticsTest, EndOfTheFirstGameSendsTheFunnelAndTheNormalEvent) {
    PlayAnalytics* seam = PlaySeams::Installed().analytics;
    ASSERT_NE(seam, nullptr);
    PlaySession session(song, false, false, false, false);
    session.lastNote = 41;
    session.reviveAmount = 1;
    SongStatModel result;
    result.songId = 101;
    result.stage = 4;
    result.score = 12345;
    result.prize = Prize::Star_3;
    // The ended count selects the funnel event: 1 gives fn_end_1_game.
    me->SetEndedCount(1);
    seam->LogEndGame(MissingReason::end_complete_song, result, session, true);

    auto sent = Sent();
    // Asserted first because indexing the map with an absent name would add a null entry, on which
    // at() throws.
    ASSERT_TRUE(sent.count("fn_end_1_game"));
    ASSERT_TRUE(sent.count("normal_end_game"));
    const auto& normal = sent["normal_end_game"];
    // Numbers and flags are sent as text, so the expected values must be strings: a plain 12345
    // would not compare equal.
    EXPECT_EQ(normal.at("end_game_reason"), "end_complete_song");
    // Stages count from 0 in the result and from 1 in the event, so stage 4 is sent as 5.
    EXPECT_EQ(normal.at("result_last_stage"), "5");
    EXPECT_EQ(normal.at("result_record"), "3");
    EXPECT_EQ(normal.at("result_score"), "12345");
    EXPECT_EQ(normal.at("result_last_note"), "41");
    EXPECT_EQ(normal.at("song_id"), "101");
    EXPECT_EQ(normal.at("song_difficulty"), "2");
    EXPECT_EQ(normal.at("start_type"), "play_button");
    EXPECT_EQ(normal.at("search_filter_type"), "favorite");
    EXPECT_EQ(normal.at("accumulated_count"), "1");
    EXPECT_EQ(normal.at("revive_amount"), "1");
    EXPECT_EQ(sent["fn_end_1_game"].at("is_new_best"), "True");
    EXPECT_EQ(sent["fn_end_1_game"].at("song_tag"), "2");

    // The same funnel event is not sent twice; a fourth game sends no funnel event.
    const size_t before = analytics->events().size();
    seam->LogEndGame(MissingReason::end_quit_game, result, session, false);
    EXPECT_EQ(analytics->events().size(), before + 1);
    // The ended count is still 1 here, yet this goes from 1 to 2: it advances with the logged
    // ends, not with SetEndedCount.
    EXPECT_EQ(analytics->events().back().parameters.at("accumulated_count"), "2");
    me->SetEndedCount(4);
    seam->LogEndGame(MissingReason::end_wrong_lane, result, session, false);
    EXPECT_EQ(analytics->events().back().name, "normal_end_game");
    EXPECT_EQ(analytics->events().size(), before + 2);
}

TEST_F(PlayAnalyticsTest, ExitsTutorialsAndFunnelMarksOfThePlay) {
    PlayAnalytics* seam = PlaySeams::Installed().analytics;
    seam->LogStartScreenExit("back_button");
    seam->LogTutorialStart("tap_tutorial");
    seam->LogTutorialEnd("tap_tutorial", 2, "end_complete_tutorial");
    seam->LogFunnelEventOnce("fn_note_1");
    seam->LogFunnelEventOnce("fn_note_1");
    auto sent = Sent();
    EXPECT_EQ(sent["normal_start_screen_exit"].at("exit_by"), "back_button");
    EXPECT_EQ(sent["tutorial_start"].at("tutorial_type"), "tap_tutorial");
    // The note index counts from 0 and the event from 1, so index 2 becomes note_3.
    EXPECT_EQ(sent["tutorial_end"].at("tutorial_result"), "note_3");
    EXPECT_EQ(sent["tutorial_end"].at("tutorial_end_reason"), "end_complete_tutorial");
    EXPECT_TRUE(me->LocalModel()->IsTrackedFunnelEvent("fn_note_1"));
    // Counted in the raw list, since Sent() would show one entry even if both calls had sent the
    // event.
    size_t funnel = 0;
    for (size_t i = start; i < analytics->events().size(); ++i) funnel += analytics->events()[i].name == "fn_note_1";
    EXPECT_EQ(funnel, 1u);
}

}  // namespace
