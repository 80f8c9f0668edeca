// The home song lists driven headless the way a player uses them: scripted touches, the
// mouse wheel and typed keys through the interface's event path; the frames of the home
// screen are written to TOLVA_DOCS_DIR when it is set (the documentation pictures).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/core/TextCase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Worker.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecycledListView.h"
#include "engine/ui/ScrollRect.h"
#include "screens/home/ScreenSongList.h"
#include "screens/songlist/SongItemView.h"
#include "screens/songlist/SongListReviewMp3.h"
#include "screens/songlist/SongListView.h"
#include "screens/songlist/SongList_Search.h"
#include "tests/screens/ScreensTestKit.h"

using namespace engine;
using screenstest::Song;

namespace {

class HomeScreenDriveTest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        const char* titles[] = {"Midnight Run", "Ölfeld",      "Crystal Lake", "Neon Heart", "Σελήνη",
                                "Paper Planes", "Golden Hour", "Wild Rivers",  "Echo Park",  "Static Love"};
        for (int i = 0; i < 60; ++i)
            songs.push_back(Song(i + 1, std::string(titles[i % 10]) + (i >= 10 ? " " + std::to_string(i / 10) : ""),
                                 i % 3 ? "Aurora Lane" : "Zoë Kraft", i));
        for (int i = 0; i < 12; ++i)
            songs.push_back(Song(1000 + i, "Deluxe Anthem " + std::to_string(i + 1), "Orchestra Nova", i, false, true));
        songs[2]->Label = Promotion::New;
        songs[4]->Label = Promotion::Hot;
        const Difficulty levels[] = {Difficulty::Normal, Difficulty::Hard, Difficulty::Extreme};
        for (size_t i = 0; i < songs.size(); ++i) songs[i]->Difficulty = levels[i % 3];
        SongListReviewMp3::SetFetcher(
            [this](std::shared_ptr<CfgSong> s, SongListReviewMp3::SuccessAction ok, SongListReviewMp3::ErrorAction) {
                fetched.push_back(s->ID);
                pending = [s, ok] { ok(s, nullptr, {}); };
            });
        SongListView::SetStartGameHook([this](std::shared_ptr<CfgSong> s, Genre g, Difficulty) {
            startedSong = s->ID;
            startedGenre = g;
        });
        // A few best results, so that the frames show the row's stars and edition looks.
        SongListView::SetPrizeLookup([](int32_t id) {
            switch (id) {
                case 1:
                    return Prize::Star_3;
                case 4:
                    return Prize::Gold;
                case 5:
                    return Prize::Platinum;
                case 7:
                    return Prize::Diamond;
                case 1000:
                    return Prize::Platinum;
                case 1001:
                    return Prize::Star_4;
                default:
                    return Prize::Star_0;
            }
        });
        screen = ScreenSongList::Build(root, {720, 1280}, [this] { return songs; });
        Step(6);
    }
    ScreenSongList* screen = nullptr;
    std::vector<std::shared_ptr<CfgSong>> songs;
    std::vector<int32_t> fetched;
    std::function<void()> pending;
    int startedSong = -1;
    Genre startedGenre = Genre::None;
};

TEST_F(HomeScreenDriveTest, ScrollSwitchSearchPreviewAndPlay) {
    SongListView* standard = screen->_standardSongListView.get();
    ASSERT_TRUE(standard->IsCompletedShow());
    EXPECT_EQ(standard->CurrentSongs().size(), 60u);
    Frame("home-standard.png");

    // Scroll the standard list: a drag, then the mouse wheel.
    const Vector2 mid = Center(standard->ScrollRect());
    PointerInput::Drag(mid, mid + Vector2{0, 400}, 10);
    Step(3);
    const float afterDrag = standard->ListView()->scrollOffset();
    EXPECT_GT(afterDrag, 200);
    PointerInput::Scroll(mid, {0, -3});
    Step(3);
    EXPECT_NE(standard->ListView()->scrollOffset(), afterDrag);

    // Switch to the deluxe list by touching its tab.
    PointerInput::Click(Center(screen->_btnDeluxe.get()));
    Step(30);  // the lists slide
    SongListView* deluxe = screen->_deluxeSongListView.get();
    ASSERT_EQ(screen->CurrentList(), deluxe);
    ASSERT_TRUE(deluxe->IsCompletedShow());
    EXPECT_EQ(deluxe->CurrentSongs().size(), 12u);
    Frame("home-deluxe.png");

    // Back to the standard list and type a search.
    PointerInput::Click(Center(screen->_btnStandard.get()));
    Step(30);
    InputField* input = standard->Search()->_inputYourSearch.get();
    PointerInput::Click(Center(input));
    Step();
    ASSERT_TRUE(input->isFocused());
    PointerInput::TypeText("ÖLF");
    Step(4);
    EXPECT_EQ(input->text(), "ÖLF");
    ASSERT_FALSE(standard->CurrentSongs().empty());
    EXPECT_EQ(standard->CurrentSongs()[0]->songCfg->SongName, "Ölfeld");
    EXPECT_EQ(standard->CurrentSongs().size(), 6u);  // Ölfeld and Ölfeld 1..5
    Frame("home-search.png");

    // Touch the first row's preview button: fetching, then playing when the clip arrives.
    SongItemView* row = standard->FindCurrentRenderSong(0);
    ASSERT_NE(row, nullptr);
    PointerInput::Click(Center(row->_btnPreview.get()));
    Step();
    EXPECT_EQ(fetched, (std::vector<int32_t>{2}));
    EXPECT_EQ(row->previewLook(), SongItemView::PreviewLook::Fetching);
    ASSERT_TRUE(pending);
    pending();
    Step();
    EXPECT_EQ(row->previewLook(), SongItemView::PreviewLook::Playing);
    Frame("home-preview.png");

    // Press play: the song is handed to the game start with the search context.
    PointerInput::Click(Center(row->_btnPlay.get()));
    Step();
    EXPECT_EQ(startedSong, 2);
    EXPECT_EQ(startedGenre, Genre::Search);
    EXPECT_EQ(row->previewLook(), SongItemView::PreviewLook::Idle);  // the preview stopped

    // Back in the box, Backspace to an empty box: the whole list again.
    PointerInput::Click(Center(input));
    Step();
    for (int i = 0; i < 3; ++i) PointerInput::PressKey(Key::Backspace);
    Step(3);
    EXPECT_EQ(standard->CurrentSongs().size(), 60u);
    EXPECT_FALSE(standard->Search()->IsSearching());
}

}  // namespace
