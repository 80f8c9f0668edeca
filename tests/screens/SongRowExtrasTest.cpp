// The row's sound waves and favourite toggle, and the play button the home tooltip points at.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "gameplay/spectrum/SpectrumComponents.h"
#include "screens/songlist/SongItemView.h"
#include "screens/songlist/SongListRow.h"
#include "screens/songlist/SongListView.h"
#include "shell/PlayerMe.h"
#include "tests/screens/ScreensTestKit.h"

using namespace engine;
using screenstest::Song;

namespace {

// Builds one twelve-song list on the screen root before each test. Tests fetch rows with
// FindCurrentRenderSong and check the pointer first, because a row exists only once the list has
// set it up.
class SongRowExtrasTest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        list = SongListView::Build(root, {0, 0}, {720, 1180}, "List", false);
        for (int i = 1; i <= 12; ++i) songs.push_back(Song(i, "Song " + std::to_string(i), "Singer", i));
        list->Show(SongListView::Data(songs, true));
        // Show alone is not enough: these frames give the list time to set up its rows before a
        // test looks for them.
        Step(6);
    }
    // A missing wave counts as hidden, so an expected false does not prove that the wave exists.
    // The Playing and Fetching looks do, as each expects one of the two waves to be shown.
    static bool Shown(const WeakRef<SpectrumVis>& wave) { return wave && wave->gameObject()->activeSelf(); }

    SongListView* list = nullptr;
    std::vector<std::shared_ptr<CfgSong>> songs;
};

TEST_F(SongRowExtrasTest, TheSoundWavesFollowThePreviewLookInTheSongsColour) {
    // The tutorial flag wins over the difficulty: a Hard tutorial song gives (48, 176, 98), a
    // plain Hard song (166, 91, 11).
    const struct {
        bool tutorial;
        Difficulty difficulty;
        Color color;
    } colours[] = {
        {true, Difficulty::Hard, Color::FromBytes(48, 176, 98)},
        {false, Difficulty::Normal, Color::FromBytes(15, 146, 232)},
        {false, Difficulty::Hard, Color::FromBytes(166, 91, 11)},
        {false, Difficulty::Extreme, Color::FromBytes(209, 48, 35)},
        {false, Difficulty::None, Color::white()},
    };
    for (const auto& c : colours) {
        CfgSong song;
        song.IsTutorial = c.tutorial;
        song.Difficulty = c.difficulty;
        EXPECT_EQ(SongItemView::SoundWaveColor(song), c.color) << static_cast<int>(c.difficulty);
    }
    SongItemView* row = list->FindCurrentRenderSong(0);
    ASSERT_NE(row, nullptr);
    const struct {
        SongItemView::PreviewLook look;
        bool playing, loading;
    } looks[] = {
        {SongItemView::PreviewLook::Fetching, false, true},
        {SongItemView::PreviewLook::Playing, true, false},
        {SongItemView::PreviewLook::Idle, false, false},
    };
    // The looks run in turn on the same row, so each also checks that the wave of the look before
    // it goes away: Playing must hide the loading wave that Fetching showed, and Idle must hide
    // the playing wave.
    for (const auto& l : looks) {
        row->SetPreviewLook(l.look);
        EXPECT_EQ(Shown(row->_soundWave), l.playing);
        EXPECT_EQ(Shown(row->_loadingSoundWave), l.loading);
    }
    EXPECT_EQ(row->_soundWave->cubes.size(), static_cast<size_t>(SongItemView::WAVE_BARS));
}

TEST_F(SongRowExtrasTest, TheFavouriteToggleTellsTheListAndPopsOnlyWhenSwitchedOn) {
    std::vector<std::pair<int32_t, bool>> toggled;
    list->onToggleFavorite = [&](int32_t id, bool on) { toggled.push_back({id, on}); };
    SongItemView* row = list->FindCurrentRenderSong(1);
    ASSERT_NE(row, nullptr);
    Toggle* toggle = row->_toggleFavorite.get();
    EXPECT_FALSE(toggle->isOn());  // no player record: no favourites
    PointerInput::Click(Center(toggle));
    Step();
    ASSERT_EQ(toggled.size(), 1u);
    // The callback gets the song's id, not the row's index, together with the state after the
    // click.
    EXPECT_EQ(toggled[0], std::make_pair(row->data()->SongId(), true));
    EXPECT_GT(toggle->transform()->localScale().x, 1.05f);  // popping
    // The pop is short: its scale shows one frame after the click and is back to 1 after twenty
    // more.
    Step(20);
    EXPECT_FLOAT_EQ(toggle->transform()->localScale().x, 1.0f);
    PointerInput::Click(Center(toggle));
    Step();
    ASSERT_EQ(toggled.size(), 2u);
    EXPECT_EQ(toggled[1].second, false);
    EXPECT_FLOAT_EQ(toggle->transform()->localScale().x, 1.0f);  // no pop when switched off
}

// The back key at home ends the game in the middle of a frame; rows the list sets up in the
// rest of that frame look the player up while the managers are no longer handed out.
TEST_F(SongRowExtrasTest, RowsSetUpAfterTheGameIsToldToEndShowNoFavourite) {
    ASSERT_NE(PlayerMe::Instance(), nullptr);
    // The quit request must come before Show, so that the rows are set up while the game is
    // already ending.
    Engine::Get().RequestQuit();
    list->Show(SongListView::Data(songs, true));
    Step(6);
    SongItemView* row = list->FindCurrentRenderSong(0);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->_toggleFavorite->isOn());
}

TEST_F(SongRowExtrasTest, TheTutorialTargetIsThePlayButtonOfTheHighestRowNotAboveTheBound) {
    SongItemView* first = list->FindCurrentRenderSong(0);
    SongItemView* third = list->FindCurrentRenderSong(2);
    ASSERT_TRUE(first && third);
    const float inf = std::numeric_limits<float>::infinity();
    // With no upper limit the topmost row wins.
    EXPECT_EQ(list->GetTutorialTargetPlayButton(inf), first->GetTutorialTargetPlayButton());
    // A larger y is higher on the screen. One unit above the third row keeps that row within the
    // bound and leaves the first two out.
    EXPECT_EQ(list->GetTutorialTargetPlayButton(third->transform()->position().y + 1.0f),
              third->GetTutorialTargetPlayButton());
    // No row lies below minus infinity, so the answer is null and callers must expect that.
    EXPECT_EQ(list->GetTutorialTargetPlayButton(-inf), nullptr);
}

TEST_F(SongRowExtrasTest, ARowWrapperShowsItsContentOnlyWhileItsObjectIsActive) {
    auto* go = GameObject::CreateWith<RectTransform>("Row", root);
    auto* content = GameObject::CreateWith<RectTransform>("Content", go->transform());
    auto* wrapper = go->AddComponent<SongListRow>();
    // The wrapper is put together by hand here, so its content has to be set before the first
    // Show.
    wrapper->_content = content;
    wrapper->Show(false);
    EXPECT_FALSE(wrapper->IsShowing());
    go->SetActive(false);
    wrapper->Show(true);  // an inactive row object changes nothing
    EXPECT_FALSE(content->activeSelf());
    go->SetActive(true);
    wrapper->Show(true);
    EXPECT_TRUE(wrapper->IsShowing());
}

}  // namespace
