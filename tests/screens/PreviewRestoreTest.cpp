// The home lists' preview after a build (the last played song scrolled to and previewed, or
// only its clip fetched) and a failed preview fetch, online and offline.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/dialogs/FoundationDialogTemplates.h"
#include "base/dialogs/UIManager.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerInput.h"
#include "screens/dialogs/GameDialogs.h"
#include "screens/home/HomeScreens.h"
#include "screens/home/ScreenSongList.h"
#include "screens/songlist/SongItemView.h"
#include "screens/songlist/SongListReviewMp3.h"
#include "screens/songlist/SongListView.h"
#include "tests/screens/ScreensTestKit.h"

using namespace engine;
using screenstest::Song;

namespace {

// Checks which song the home screen's lists preview after they are built, and how a row looks
// while its clip is fetched, arrives or fails. The fixture supplies a small catalogue and replaces
// both the restore source and the fetcher of SongListReviewMp3 with lambdas over its own members.
// A test sets lastPlayed, calls Make, steps frames until a fetch is recorded, and then calls
// answer or failure to end that fetch at a moment of its choosing. Both lists share this one
// fetcher, so the stored callbacks are those of the latest fetch.
class PreviewRestoreTest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        for (int i = 1; i <= 5; ++i) songs.push_back(Song(i, "Song " + std::to_string(i), "Singer", i));
        for (int i = 0; i < 3; ++i)
            songs.push_back(Song(100 + i, "Deluxe " + std::to_string(i), "Singer", i, false, true));
        // The tutorial song goes into the catalogue but not into songs. Looking up id 50 therefore
        // succeeds, and the test shows it being passed over for its flag, not because it was not
        // found.
        auto tutorial = Song(50, "Tutorial", "Singer", 0);
        tutorial->IsTutorial = true;
        catalogue = songs;
        catalogue.push_back(tutorial);
        // The three lambdas give the last played id, the song for an id, and the fallback song.
        // They read the members when called, so changing lastPlayed before the next Make is enough
        // to change what is restored.
        SongListReviewMp3::SetRestoreSource({[this] { return lastPlayed; },
                                             [this](int32_t id) -> std::shared_ptr<CfgSong> {
                                                 for (auto& s : catalogue)
                                                     if (s->ID == id) return s;
                                                 // An id such as 999 ends here with null, and the
                                                 // restore then falls back to songs[0], which is song
                                                 // 1.
                                                 return nullptr;
                                             },
                                             [this] { return songs[0]; }});
        // Answers nothing by itself: the id is noted and both outcomes are kept for the test to
        // call. A row thus stays in its Fetching look for as long as the test needs.
        SongListReviewMp3::SetFetcher([this](std::shared_ptr<CfgSong> s, SongListReviewMp3::SuccessAction ok,
                                             SongListReviewMp3::ErrorAction fail) {
            fetched.push_back(s->ID);
            answer = [s, ok] { ok(s, nullptr, {}); };
            failure = [s, fail] { fail(s, true); };
        });
    }
    // The scroll flag is set on both lists before a frame is stepped, so the delayed restore
    // already finds it.
    void Make(bool autoScroll) {
        screen = ScreenSongList::Build(root, {720, 1280}, [this] { return songs; });
        HomeScreens::WirePreviews(screen);
        for (SongListView* l : {screen->_standardSongListView.get(), screen->_deluxeSongListView.get()})
            l->Preview()->_autoScrollToReviewSong = autoScroll;
    }
    // The row of the list that shows `id`, if shown.
    static SongItemView* RowOf(SongListView* list, int32_t id) {
        // An item of the list may have no row at the moment, so the row is tested for null before
        // its data is read.
        for (int i = 0; i < static_cast<int>(list->CurDisplayItems().size()); ++i)
            if (SongItemView* row = list->FindCurrentRenderSong(i); row && row->data()->SongId() == id) return row;
        return nullptr;
    }

    std::vector<std::shared_ptr<CfgSong>> songs, catalogue;
    ScreenSongList* screen = nullptr;
    int32_t lastPlayed = 0;
    std::vector<int32_t> fetched;
    // Empty until the first fetch, and calling an empty std::function throws, so a test must know
    // that a fetch took place before it uses either.
    std::function<void()> answer, failure;
};

TEST_F(PreviewRestoreTest, AfterABuildTheLastPlayedSongIsScrolledToAndPreviewed) {
    const struct {
        int32_t lastPlayed;
        int32_t previewed;
    } cases[] = {
        {0, 1},    // never played: the first song of the catalogue
        {4, 4},    // a standard song
        {999, 1},  // no longer in the catalogue
        {50, 1},   // a tutorial song is not restored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastPlayed);
        lastPlayed = c.lastPlayed;
        fetched.clear();
        Make(true);
        Step(20);  // build, two frames, the 0.15 s of the preview
        SongListView* standard = screen->_standardSongListView.get();
        ASSERT_FALSE(fetched.empty());
        // Only the last fetch is compared, as the two lists share the record and it may hold more
        // than one entry.
        EXPECT_EQ(fetched.back(), c.previewed);
        SongItemView* row = RowOf(standard, c.previewed);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->previewLook(), SongItemView::PreviewLook::Fetching);
        answer();
        EXPECT_EQ(row->previewLook(), SongItemView::PreviewLook::Playing);
        // The screen is removed and a step run before the next case builds another under the same
        // root.
        Object::Destroy(screen->gameObject());
        Step();
    }
}

TEST_F(PreviewRestoreTest, ADeluxeSongIsPreviewedInTheDeluxeListAndWithoutAutoScrollOnlyFetched) {
    lastPlayed = 101;
    Make(true);
    // Lets the lists build before the tab is switched; the 20 steps after the switch then cover
    // the scroll and the preview's delay.
    Step(4);
    screen->SwitchTab(ScreenSongList::Tab::Deluxe);
    Step(20);
    SongItemView* row = RowOf(screen->_deluxeSongListView.get(), 101);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(fetched.back(), 101);
    EXPECT_EQ(row->previewLook(), SongItemView::PreviewLook::Fetching);
    Object::Destroy(screen->gameObject());
    Step();

    // Without the auto scroll: 0.25 s later the clip is fetched, no row shows a look, and the
    // clip plays nothing when it arrives.
    fetched.clear();
    lastPlayed = 3;
    Make(false);
    Step(4);
    // Four steps are fewer than the delay takes, which shows that the fetch waits and does not
    // start with the build.
    EXPECT_TRUE(fetched.empty());
    Step(20);
    // Once for each list's build (both lists are built at once).
    ASSERT_EQ(fetched, (std::vector<int32_t>{3, 3}));
    answer();
    SongListReviewMp3* preview = screen->_standardSongListView->Preview();
    EXPECT_FALSE(preview->IsPlaying());
    EXPECT_EQ(RowOf(screen->_standardSongListView.get(), 3)->previewLook(), SongItemView::PreviewLook::Idle);
}

TEST_F(PreviewRestoreTest, AFailedFetchEndsTheLoadingLookAndOfflineTellsThePlayer) {
    FoundationDialogTemplates::Register();
    GameDialogs::Ensure();
    lastPlayed = 0;
    Make(false);
    // Lets the restore's own fetch of song 1 happen first. Coming after the click instead, it
    // would replace the stored failure callback with its own.
    Step(30);
    SongListView* standard = screen->_standardSongListView.get();
    const struct {
        bool online;
        bool dialog;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.online ? "online" : "offline");
        // The failure callback passes the same arguments in both cases, so this setting alone
        // decides whether the dialog appears.
        Device::SetInternetReachability(c.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                 : NetworkReachability::NotReachable);
        // Song 2 is not the restored song, so its Fetching look can only come from the click
        // below.
        SongItemView* row = RowOf(standard, 2);
        ASSERT_NE(row, nullptr);
        PointerInput::Click(Center(row->_btnPreview.get()));
        Step();
        ASSERT_EQ(row->previewLook(), SongItemView::PreviewLook::Fetching);
        failure();
        EXPECT_EQ(row->previewLook(), SongItemView::PreviewLook::Idle);
        EXPECT_FALSE(standard->Preview()->IsDownloading());
        EXPECT_EQ(UIManager::IsDialogShowing(UIDialogName::DialogNoInternet), c.dialog);
        UIManager::HideDialog(UIDialogName::DialogNoInternet);
        Step(20);
    }
}

}  // namespace
