// The home song list screen as the home scene drives it: shows that rebuild only when the
// catalogue changed, a remote catalogue update during a build, and the first-run tooltips'
// hand-off that holds the lists still.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "common/InGameMessageType.h"
#include "engine/core/Messenger.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "screens/effects/TutorialScreenView.h"
#include "screens/home/HomeTooltips.h"
#include "screens/home/ScreenSongList.h"
#include "screens/songlist/SongItemView.h"
#include "screens/songlist/SongListView.h"
#include "shell/PlayerMe.h"
#include "shell/TutorialManager.h"
#include "tests/screens/ScreensTestKit.h"

using namespace engine;
using screenstest::Song;

namespace {

class ScreenSongListTest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        for (int i = 1; i <= 4; ++i) songs.push_back(Song(i, "Song " + std::to_string(i), "Singer", i));
        songs.push_back(Song(100, "Deluxe", "Singer", 0, false, true));
    }
    ScreenSongList* Make() {
        screen = ScreenSongList::Build(root, {720, 1280}, [this] {
            ++sourceReads;
            return songs;
        });
        screen->showOnStart = false;
        Step(2);
        return screen;
    }
    size_t Listed() const { return screen->_standardSongListView->CurrentSongs().size(); }

    std::vector<std::shared_ptr<CfgSong>> songs;
    ScreenSongList* screen = nullptr;
    int sourceReads = 0;
    // The player's records, for the tests that load them: kept until after TearDown, as the
    // player writes what it holds when the scene is torn down.
    std::optional<ScopedWritableFolder> folder;
};

TEST_F(ScreenSongListTest, AShowRebuildsOnTheFirstShowAndAfterTheCatalogueChanged) {
    Make();
    EXPECT_FALSE(screen->_standardSongListView->IsCompletedShow());  // nothing until the scene shows it
    screen->OnShow({});
    Step(4);
    ASSERT_TRUE(screen->_standardSongListView->IsCompletedShow());
    EXPECT_EQ(Listed(), 4u);
    EXPECT_EQ(screen->_deluxeSongListView->CurrentSongs().size(), 1u);
    EXPECT_FALSE(ScreenSongList::IsDirty());

    songs.push_back(Song(5, "Song 5", "Singer", 5));
    screen->OnShow({});  // not dirty, not the first show: the lists stay
    Step(4);
    EXPECT_EQ(Listed(), 4u);
    Messenger::Send(InGameMessageType::GOT_NEW_SONG);  // row states now, lists at the next show
    Step(4);
    EXPECT_EQ(Listed(), 4u);
    EXPECT_TRUE(ScreenSongList::IsDirty());
    screen->OnShow({});
    Step(4);
    EXPECT_EQ(Listed(), 5u);
}

TEST_F(ScreenSongListTest, RemoteUpdatesDuringABuildRebuildOnceItHasFinished) {
    Make();
    screen->OnShow({});
    const int before = sourceReads;
    songs.push_back(Song(5, "Song 5", "Singer", 5));
    // Two updates while the build runs: one rebuild when it ends.
    Messenger::Send(InGameMessageType::UPDATE_SONGLIST_FROM_REMOTE_VIEW);
    Messenger::Send(InGameMessageType::UPDATE_SONGLIST_FROM_REMOTE_VIEW);
    EXPECT_EQ(sourceReads, before);
    Step(10);
    EXPECT_EQ(sourceReads, before + 1);
    EXPECT_EQ(Listed(), 5u);
    // Once built, an update rebuilds at once.
    songs.push_back(Song(6, "Song 6", "Singer", 6));
    Messenger::Send(InGameMessageType::UPDATE_SONGLIST_FROM_REMOTE_VIEW);
    EXPECT_EQ(sourceReads, before + 2);
    Step(4);
    EXPECT_EQ(Listed(), 6u);
}

TEST_F(ScreenSongListTest, TheFirstHomeTooltipHoldsBothListsStillUntilTheTooltipsEnd) {
    folder.emplace();
    PlayerMe* me = PlayerMe::Instance();
    me->LoadModels();
    const struct {
        SequenceTutorialStep step;
        bool heldStill;
    } cases[] = {
        {SequenceTutorialStep::Step5_Tooltip_Home_ReviewMp3, true},
        {SequenceTutorialStep::Step6_Tooltip_Home_PlayNextSong, false},
        {SequenceTutorialStep::Step7_DONE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.step));
        me->SetSequenceTutorialStep(c.step);
        Make();
        auto* tutorial = screen->gameObject()->AddComponent<TutorialManager>();
        screen->_tutorial = tutorial;
        screen->OnShow({});
        Step(12);  // 0.15 s, then two frames
        for (SongListView* list : {screen->_standardSongListView.get(), screen->_deluxeSongListView.get()})
            EXPECT_EQ(list->ScrollRect()->enabled(), !c.heldStill);
        if (c.heldStill) {
            tutorial->ShowAtHome(true, {});  // the next-song tooltip
            EXPECT_FALSE(screen->_standardSongListView->ScrollRect()->enabled());
            tutorial->ShowAtHome(true, {});  // the end
            EXPECT_TRUE(screen->_standardSongListView->ScrollRect()->enabled());
            EXPECT_TRUE(screen->_deluxeSongListView->ScrollRect()->enabled());
        }
        Object::Destroy(screen->gameObject());
        Step();
    }
}

}  // namespace

namespace {

TEST_F(ScreenSongListTest, TheHomeTooltipsStandByTheirButtonsAndATapMovesThemOn) {
    folder.emplace();
    PlayerMe* me = PlayerMe::Instance();
    me->LoadModels();
    me->SetSequenceTutorialStep(SequenceTutorialStep::Step5_Tooltip_Home_ReviewMp3);
    Make();
    auto* tutorial = screen->gameObject()->AddComponent<TutorialManager>();
    screen->_tutorial = tutorial;
    HomeTooltips::Build(screen, tutorial);
    ASSERT_EQ(tutorial->_stepInHome.size(), 2u);
    screen->OnShow({});
    Step(60);  // 0.15 s, the tooltip's wait and its fade-in
    auto* preview = static_cast<HomeTooltip*>(tutorial->_stepInHome[0].get())->view.get();
    auto* play = static_cast<HomeTooltip*>(tutorial->_stepInHome[1].get())->view.get();
    ASSERT_TRUE(preview && play);
    EXPECT_TRUE(preview->gameObject()->activeSelf());
    EXPECT_TRUE(preview->IsVisiblingAndCompletedTween());
    EXPECT_FALSE(play->gameObject()->activeSelf());
    // By the first row's preview button.
    SongItemView* first = screen->_standardSongListView->FindCurrentRenderSong(0);
    ASSERT_NE(first, nullptr);
    const Rect button = AsRectTransform(first->_btnPreview->transform())->WorldRect();
    const Rect tip = AsRectTransform(preview->transform())->WorldRect();
    EXPECT_NEAR(tip.center().y, button.center().y, button.height);
    EXPECT_GE(tip.xMin(), button.xMax() - 1);  // right of the buttons over the cover
    Frame("home-tooltip.png");

    // A tap: the play tooltip by the play button of the highest row in view.
    ScriptedInput::Tap(Time::realtimeSinceStartupAsDouble(), {360, 640});
    Step(60);
    EXPECT_FALSE(preview->gameObject()->activeSelf());
    EXPECT_TRUE(play->IsVisiblingAndCompletedTween());
    EXPECT_EQ(play->GetTarget(), first->GetTutorialTargetPlayButton());
    EXPECT_EQ(me->GetSequenceTutorialStep(), SequenceTutorialStep::Step7_DONE);
    ScriptedInput::Tap(Time::realtimeSinceStartupAsDouble(), {360, 640});
    Step(60);
    EXPECT_FALSE(play->gameObject()->activeSelf());
    EXPECT_TRUE(screen->_standardSongListView->ScrollRect()->enabled());
}

}  // namespace
