/*
 * Checks song lists by building them under a test scene, stepping frames and reading back what the
 * rows, search, filters and clip previews show. A test builds a list, hands it songs through Show,
 * and steps some frames before looking, because rows and search answers come later than the call.
 * The fixture's helpers work on the list built last, so MakeList has to run before Display or
 * Type. Prizes, game starts and clip fetches come in through static hooks that a test replaces
 * with its own lambdas. The new-release marks are decided from plain values, so their test needs
 * no scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/core/TextCase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Worker.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecycledListView.h"
#include "engine/ui/ScrollRect.h"
#include "screens/home/ScreenSongList.h"
#include "screens/home/SongList_Tab.h"
#include "screens/songlist/SongItemView.h"
#include "screens/songlist/SongItemView_Collected.h"
#include "screens/songlist/SongListReviewMp3.h"
#include "screens/songlist/SongListView.h"
#include "screens/songlist/SongList_Filter.h"
#include "screens/songlist/SongList_Search.h"
#include "screens/widgets/FiveStarView.h"
#include "screens/widgets/PromotionView.h"
#include "screens/widgets/TextRunning.h"
#include "tests/screens/ScreensTestKit.h"

using namespace engine;
using screenstest::Song;

namespace {

class SongListViewTest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Step();
    }
    // Points `list` at the new list without destroying the one before, so a test that builds
    // several in turn has to destroy each itself.
    SongListView* MakeList(bool withSearch = true) {
        list = SongListView::Build(root, {0, 0}, {720, 1180}, "List", withSearch);
        Step();
        return list;
    }
    // Display order: song ids, -1 for the cross-promotion item.
    std::vector<int> Display() const {
        std::vector<int> out;
        // The promo flag is looked at first, and SongData is read only for the other items. The
        // footer is not among these items, so the list view's itemCount is one higher than this
        // vector's size whenever there are rows.
        for (auto& d : list->CurDisplayItems()) out.push_back(d.IsCrossPromo ? -1 : d.SongData->SongId());
        return out;
    }
    // Ids start at 1 and indexes at 0, so songs[3] is the song with id 4.
    static std::vector<std::shared_ptr<CfgSong>> Songs(int n) {
        std::vector<std::shared_ptr<CfgSong>> songs;
        for (int i = 1; i <= n; ++i) songs.push_back(Song(i, "Song " + std::to_string(i), "Singer"));
        return songs;
    }
    // Sets the text of the input field instead of calling Search, so the field's own change
    // handling is tested too. The answer comes some frames after the text, hence the steps.
    void Type(const std::string& text) {
        list->Search()->_inputYourSearch->SetText(text);
        Step(3);
    }

    // Belongs to the scene under `root`, not to the fixture. After Object::Destroy it must not be
    // used until MakeList sets it again.
    SongListView* list = nullptr;
};

// Song takes id, name, singer, priority and the Extra flag. In the first case song 3 has the
// lowest priority number, 1, but is Extra and so goes last. In the second, songs 1 and 3 tie at 3
// and keep their given order; the Extra songs follow by priority, 4 (0) before 2 (3).
TEST_F(SongListViewTest, ListOrderRuleAndCrossPromoPlace) {
    struct Case {
        std::vector<std::shared_ptr<CfgSong>> songs;
        bool crossPromo;
        std::vector<int> display;
    } cases[] = {
        // Collected by priority, then the Extra song.
        {{Song(1, "a", "", 5), Song(2, "b", "", 2), Song(3, "c", "", 1, true)}, false, {2, 1, 3}},
        {{Song(1, "a", "", 3), Song(2, "b", "", 3, true), Song(3, "c", "", 3), Song(4, "d", "", 0, true)},
         false,
         {1, 3, 4, 2}},
        // Among two songs the item comes last; among five it is at position 3.
        {Songs(2), true, {1, 2, -1}},
        {Songs(5), true, {1, 2, 3, -1, 4, 5}},
        {{}, true, {-1}},
    };
    for (auto& c : cases) {
        MakeList();
        SongListView::Data req(c.songs, true);
        // Show takes the request by move, so its options have to be set before the call.
        req.showCrossPromo = c.crossPromo;
        list->Show(std::move(req));
        Step(4);
        ASSERT_TRUE(list->IsCompletedShow());
        // With no songs neither the footer nor the cross-promotion item is added, although this
        // case asks for one, so the count is 0.
        if (c.songs.empty()) {
            EXPECT_EQ(list->ListView()->itemCount(), 0);  // a list with a filter holds nothing
        } else {
            EXPECT_EQ(Display(), c.display);
            // Five songs with the cross-promotion item make six display items, and the footer
            // makes seven.
            EXPECT_EQ(list->ListView()->itemCount(), static_cast<int>(c.display.size()) + 1);  // the footer
        }
        EXPECT_EQ(list->IsNoSongLabelShown(), c.songs.empty());
        // Each case removes its list before the next is built, so that only one list stands under
        // `root` at a time.
        Object::Destroy(list->gameObject());
        Step();
    }
}

TEST_F(SongListViewTest, RowsShowTheSongPrizeAndLabel) {
    // Only song 2 gets a prize, so the three lit stars below can come from this lookup alone. It
    // is set before the list is built, so it is there for the first rows.
    SongListView::SetPrizeLookup([](int32_t id) { return id == 2 ? Prize::Star_3 : Prize::Star_0; });
    MakeList();
    auto songs = Songs(3);
    songs[1]->Label = Promotion::New;
    list->Show(SongListView::Data(songs, true));
    Step(4);
    // The argument is a position in the display order, not a song id: position 1 holds song 2.
    SongItemView* row = list->FindCurrentRenderSong(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->_txtSongName->Text(), "Song 2");
    EXPECT_EQ(row->ViewCollectedState()->_5Stars->LitCount(), 3);
    EXPECT_TRUE(row->_promotionView->gameObject()->activeSelf());
    EXPECT_EQ(row->_promotionView->_txtPromotionName->text(), "New");
    EXPECT_FALSE(list->FindCurrentRenderSong(0)->_promotionView->gameObject()->activeSelf());
    // The hook is static and would outlive this test, so an empty function takes the lookup out
    // again.
    SongListView::SetPrizeLookup({});
}

// One list goes through a search, two overlapping searches, a cleared field and a search without
// results, so each step starts from the state the last one left.
TEST_F(SongListViewTest, SearchShowsResultsDropsStaleOnesAndClearingRestoresThePosition) {
    MakeList();
    std::vector<std::shared_ptr<CfgSong>> songs;
    // A hundred songs have the singer "Odd", while one has "Zoë". The two overlapping searches
    // below therefore give results of clearly different size.
    for (int i = 1; i <= 200; ++i) songs.push_back(Song(i, "Song " + std::to_string(i), i % 2 ? "Odd" : "Even"));
    songs.push_back(Song(500, "Ölfeld", "Zoë"));
    list->Show(SongListView::Data(songs, false));
    Step(4);
    // Scrolls well away from the top, so that a list which merely jumped to the start after a
    // search would fail the position check.
    list->ListView()->MovePanelToItemIndex(120, 0);
    Step();
    const float before = list->ScrollRect()->verticalNormalizedPosition();

    // The spaces around the word are ignored and upper case finds "Ölfeld", so case is folded for
    // letters outside ASCII too.
    Type("  ÖL ");
    EXPECT_TRUE(list->Search()->IsSearching());
    ASSERT_EQ(list->CurrentSongs().size(), 1u);
    EXPECT_EQ(list->CurrentSongs()[0]->SongId(), 500);
    // One song found, plus the footer.
    EXPECT_EQ(list->ListView()->itemCount(), 2);

    // Two searches out at once: the older answers last and is dropped.
    list->Search()->Search("odd");
    list->Search()->Search("zoë");
    Step(3);
    ASSERT_EQ(list->CurrentSongs().size(), 1u);
    EXPECT_EQ(list->CurrentSongs()[0]->SongId(), 500);

    // Blank text ends the search rather than looking for spaces. All 201 songs come back, and the
    // scroll returns to where it stood before the first search, even though several searches ran
    // in between.
    Type("   ");
    EXPECT_FALSE(list->Search()->IsSearching());
    EXPECT_EQ(list->CurrentSongs().size(), songs.size());
    EXPECT_NEAR(list->ScrollRect()->verticalNormalizedPosition(), before, 1e-3);

    Type("nothing like it");
    EXPECT_TRUE(list->CurrentSongs().empty());
    EXPECT_TRUE(list->IsNoSongLabelShown());
    EXPECT_EQ(list->ListView()->itemCount(), 0);
}

TEST_F(SongListViewTest, FiltersChooseSongsAndDropTheCrossPromoItem) {
    MakeList();
    auto songs = Songs(6);
    // Hard covers songs 1 and 4, Rock covers 2 and 5, and New covers 3. Song 6 gets nothing, so it
    // shows up only when no filter is chosen.
    songs[0]->Difficulty = Difficulty::Hard;
    songs[3]->Difficulty = Difficulty::Hard;
    songs[1]->Genres = {Genre::Rock};
    songs[2]->Label = Promotion::New;
    songs[4]->Genres = {Genre::Rock, Genre::Pop};
    SongListView::Data req(songs, true);
    req.showCrossPromo = true;
    list->Show(std::move(req));
    Step(4);
    std::vector<int32_t> favourites = {5};
    SongList_Filter* f = list->Filter();
    // Captures `favourites` by reference, so the filter sees the later change to the vector
    // without being given a new function.
    f->favoriteSongs = [&] { return favourites; };
    struct Case {
        Genre genre;
        Difficulty difficulty;
        std::vector<int> display;
    } cases[] = {
        {Genre::None, Difficulty::Hard, {1, 4}},
        {Genre::Rock, Difficulty::None, {2, 5}},
        {Genre::Rock, Difficulty::Hard, {1, 4}},  // a chosen difficulty wins
        {Genre::NewRelease, Difficulty::None, {3}},
        {Genre::Favorite, Difficulty::None, {5}},
        {Genre::None, Difficulty::None, {1, 2, 3, -1, 4, 5, 6}},
    };
    for (auto& c : cases) {
        // A filter takes effect within the call, so the display is read with no Step in between,
        // unlike after a search.
        f->OnSelectAFilter(c.genre, c.difficulty);
        EXPECT_EQ(Display(), c.display) << static_cast<int>(c.genre) << " " << static_cast<int>(c.difficulty);
    }
    favourites = {2, 6};  // toggled since: applied again, the favourites filter follows
    f->OnSelectAFilter(Genre::Favorite, Difficulty::None);
    EXPECT_EQ(Display(), (std::vector<int>{2, 6}));
    EXPECT_EQ(f->FilterName(Genre::None, Difficulty::None), "ALL SONGS");
    // A filter matching nothing: no rows, no footer; a search then finds nothing.
    f->OnSelectAFilter(Genre::HipHop, Difficulty::None);
    EXPECT_EQ(list->ListView()->itemCount(), 0);
    EXPECT_TRUE(list->IsNoSongLabelShown());
    // All six titles contain "Song", yet nothing is found: the search looks through the filtered
    // songs, and the filter has left none.
    Type("song");
    EXPECT_TRUE(list->CurrentSongs().empty());
}

TEST(NewReleaseMarksTest, MarksAndStoredTypes) {
    auto S = [](int id, bool isNew, bool deluxe) {
        auto s = std::make_shared<CfgSong>();
        s->ID = id;
        s->Label = isNew ? Promotion::New : Promotion::None;
        s->IsDeluxe = deluxe;
        return s;
    };
    using T = NewSongNotifyType;
    // `told` holds the song ids known from before, `stored` the mark type kept from before, and
    // `after` the type to keep next. In the second case song 2 is not in `told`, so the deluxe
    // mark joins the stored Standard one and the result is All.
    struct Case {
        std::vector<std::shared_ptr<CfgSong>> available;
        std::vector<int32_t> told;
        T stored;
        std::vector<int32_t> played;
        bool standard, deluxe;
        T after;
    } cases[] = {
        // Two new deluxe songs and no new standard song: only the deluxe mark.
        {{S(1, false, false), S(2, true, true), S(3, true, true)}, {1}, T::None, {}, false, true, T::Deluxe},
        {{S(1, false, false), S(2, true, true)}, {1}, T::Standard, {}, true, true, T::All},
        {{S(1, true, false), S(2, false, true)}, {2}, T::None, {}, true, false, T::Standard},
        // No new songs, stored All, the new standard songs played, a new deluxe song not.
        {{S(1, true, false), S(2, true, true)}, {1, 2}, T::All, {1}, false, true, T::Deluxe},
        {{S(1, true, false)}, {1}, T::None, {}, false, false, T::None},
        // First start: every new song is newly released.
        {{S(1, true, false), S(2, false, false)}, {}, T::None, {}, true, false, T::Standard},
    };
    for (auto& c : cases) {
        // The songs played so far are passed as a yes-or-no question per id. In the fourth case
        // song 1 is played and song 2 is not, so the stored All shrinks to Deluxe.
        auto m = NewReleaseMarks::Decide(c.available, c.told, c.stored, [&](int32_t id) {
            return std::find(c.played.begin(), c.played.end(), id) != c.played.end();
        });
        EXPECT_EQ(m.standard, c.standard);
        EXPECT_EQ(m.deluxe, c.deluxe);
        EXPECT_EQ(m.storedType, c.after);
    }
    // With no ids told and nothing stored, the played lookup may be empty. The ids to remember
    // cover all available songs: song 2 is kept although it is not labelled New.
    auto first = NewReleaseMarks::Decide({S(1, true, false), S(2, false, false)}, {}, T::None, {});
    EXPECT_TRUE(first.lastSongIdsChanged);
    EXPECT_EQ(first.lastSongIds, (std::vector<int32_t>{1, 2}));
    // Takes one half out of the stored type and leaves the other, so All becomes Deluxe here and
    // Standard in the deluxe call.
    EXPECT_EQ(NewReleaseMarks::AfterStandardFiltered(T::Standard), T::None);
    EXPECT_EQ(NewReleaseMarks::AfterStandardFiltered(T::All), T::Deluxe);
    EXPECT_EQ(NewReleaseMarks::AfterDeluxeFiltered(T::All), T::Standard);
}

TEST_F(SongListViewTest, PlayPassesTheSearchOrFilterContext) {
    struct Started {
        int id;
        Genre genre;
        Difficulty difficulty;
        // Lets EXPECT_EQ compare the whole vector at once, so order and number of the started
        // games are checked along with their values.
        bool operator==(const Started&) const = default;
    };
    std::vector<Started> started;
    SongListView::SetStartGameHook([&](std::shared_ptr<CfgSong> s, Genre g, Difficulty d) {
        started.push_back({s->ID, g, d});
    });
    MakeList();
    auto songs = Songs(5);
    songs[4]->Difficulty = Difficulty::Hard;
    list->Show(SongListView::Data(songs, true));
    Step(4);
    list->FindCurrentRenderSong(2)->OnClickPlay();
    // The rows are looked up again after each search or filter, because position 0 then holds
    // another song: first 4, later 5.
    Type("song 4");
    list->FindCurrentRenderSong(0)->OnClickPlay();
    // Ends the search before the filter is chosen, so that the last start carries the filter's
    // values instead of Genre::Search.
    Type("");
    list->Filter()->OnSelectAFilter(Genre::None, Difficulty::Hard);
    list->FindCurrentRenderSong(0)->OnClickPlay();
    EXPECT_EQ(started, (std::vector<Started>{{3, Genre::None, Difficulty::None},
                                             {4, Genre::Search, Difficulty::None},
                                             {5, Genre::None, Difficulty::Hard}}));
}

TEST_F(SongListViewTest, PreviewStatesThroughSuccessFailureAndRecycledRows) {
    // Each request adds one entry to both vectors, so an index names the same request in each. The
    // test calls the stored answers itself and so decides when, and in which order, clips arrive.
    std::vector<std::pair<std::shared_ptr<CfgSong>, SongListReviewMp3::SuccessAction>> oks;
    std::vector<std::pair<std::shared_ptr<CfgSong>, SongListReviewMp3::ErrorAction>> errs;
    SongListReviewMp3::SetFetcher(
        [&](std::shared_ptr<CfgSong> s, SongListReviewMp3::SuccessAction ok, SongListReviewMp3::ErrorAction err) {
            oks.push_back({s, ok});
            errs.push_back({s, err});
        });
    MakeList();
    list->Show(SongListView::Data(Songs(100), false));
    Step(4);
    SongListReviewMp3* p = list->Preview();
    SongItemView* a = list->FindCurrentRenderSong(0);
    SongItemView* b = list->FindCurrentRenderSong(1);
    using L = SongItemView::PreviewLook;

    a->OnClickPlayShort();
    EXPECT_EQ(a->previewLook(), L::Fetching);
    b->OnClickPlayShort();  // before A's clip arrives
    EXPECT_EQ(a->previewLook(), L::Idle);
    EXPECT_EQ(b->previewLook(), L::Fetching);
    oks[0].second(oks[0].first, nullptr, {});  // A's late clip is ignored
    EXPECT_EQ(b->previewLook(), L::Fetching);
    // The clip is null, yet the row changes to the playing look: the look follows the answer to
    // the request, not the audio.
    oks[1].second(oks[1].first, nullptr, {});
    EXPECT_EQ(b->previewLook(), L::Playing);
    EXPECT_TRUE(p->IsPlaying());

    // Scrolled away and back: whichever row object shows song 2 has the playing look.
    list->ListView()->MovePanelToItemIndex(60, 0);
    Step();
    list->ListView()->MovePanelToItemIndex(0, 0);
    Step();
    // Looked up again by position, since `b` may by now show another song after the scrolling.
    SongItemView* again = list->FindCurrentRenderSong(1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->previewLook(), L::Playing);
    // No other visible row may have kept the playing look from an earlier use. Items without a
    // SongItemView are passed over.
    for (int i = 0; i < list->ListView()->shownItemCount(); ++i)
        if (auto* li = list->ListView()->GetShownItemByIndex(i))
            if (auto* row = li->GetComponent<SongItemView>(); row && row != again) {
                EXPECT_EQ(row->previewLook(), L::Idle) << row->data()->SongId();
            }

    // Stop while fetching: nothing plays when the clip arrives.
    SongItemView* c = list->FindCurrentRenderSong(2);
    c->OnClickPlayShort();
    c->OnClickStopShort();
    EXPECT_EQ(c->previewLook(), L::Idle);
    // The last stored answer belongs to the request just stopped, so calling it plays the part of
    // a clip that arrives too late.
    oks.back().second(oks.back().first, nullptr, {});
    EXPECT_EQ(c->previewLook(), L::Idle);
    // -1 means that no song is playing, so song 2's preview has ended as well.
    EXPECT_EQ(p->CurrentPlayingSongId(), -1);

    // A failed fetch does not leave the fetching look behind.
    c->OnClickPlayShort();
    errs.back().second(errs.back().first, true);
    EXPECT_EQ(c->previewLook(), L::Idle);
    EXPECT_FALSE(p->IsDownloading());
}

TEST_F(SongListViewTest, TheScreenSplitsStandardAndDeluxeAndSwitchesTabs) {
    // The sixth argument of Song marks a deluxe song. Songs 2 and 4 carry it, which leaves two
    // songs for each tab.
    std::vector<std::shared_ptr<CfgSong>> songs = {Song(1, "One", "A"), Song(2, "Two", "B", 0, false, true),
                                                   Song(3, "Three", "C"), Song(4, "Four", "D", 0, false, true)};
    ScreenSongList* screen = ScreenSongList::Build(root, {720, 1280}, [&] { return songs; });
    Step(5);
    SongListView* std_ = screen->_standardSongListView.get();
    ASSERT_TRUE(std_->IsCompletedShow());
    EXPECT_EQ(std_->CurrentSongs().size(), 2u);
    EXPECT_EQ(screen->CurrentList(), std_);
    screen->_btnDeluxe->onClick.Invoke();
    Step(5);
    SongListView* dlx = screen->_deluxeSongListView.get();
    // The deluxe list already counts as current while the slide is still running.
    EXPECT_EQ(screen->CurrentList(), dlx);
    // Both lists show while the container slides; then only the deluxe list.
    EXPECT_EQ(std_->GetComponent<CanvasGroup>()->alpha, 1.0f);
    EXPECT_EQ(dlx->GetComponent<CanvasGroup>()->alpha, 1.0f);
    Step(20);
    EXPECT_EQ(std_->GetComponent<CanvasGroup>()->alpha, 0.0f);
    EXPECT_EQ(dlx->GetComponent<CanvasGroup>()->alpha, 1.0f);
    // The container ends one screen width, 720, to the left of where it started.
    EXPECT_FLOAT_EQ(AsRectTransform(screen->_tabs->_songListContainer->transform())->anchoredPosition().x, -720.0f);
    ASSERT_TRUE(dlx->IsCompletedShow());
    ASSERT_EQ(dlx->CurrentSongs().size(), 2u);
    EXPECT_EQ(dlx->CurrentSongs()[0]->SongId(), 2);
}

}  // namespace
