// The filter dialog of a song list, driven through the interface's event path: the button
// opens it on the current choice, an option answers 0.15 s after its tap, the close button
// leaves without a choice, and the new-release dot follows the list's mark.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/dialogs/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerInput.h"
#include "screens/dialogs/GameDialogs.h"
#include "screens/songlist/ConfigFilterColor.h"
#include "screens/songlist/DialogFilterSongList.h"
#include "screens/songlist/FilterButton.h"
#include "screens/songlist/FilterOptionView.h"
#include "screens/songlist/FilterPanel.h"
#include "screens/songlist/SongListView.h"
#include "screens/songlist/SongList_Filter.h"
#include "tests/screens/ScreensTestKit.h"

using namespace engine;
using screenstest::Song;

namespace {

// Six songs with known difficulty, genre and label go into a real song list, so a filter's result
// can be checked as an exact list of song ids. The tests open the dialog with a click on the
// list's filter button, find an option row by its genre and difficulty, click it and step frames
// until the answer has come back. The list, the filter button and the dialog's rows are then read
// together, because one choice must show in each of them. A separate table test checks the
// option's matching rule without a dialog.
class FilterDialogTest : public screenstest::ScreensFixture {
protected:
    // The base fixture goes first because the list is built under its root. The dialog's template
    // and the front end are in place before a test can click the filter button.
    void SetUp() override {
        ScreensFixture::SetUp();
        DialogFilterSongList::RegisterTemplate();
        GameDialogs::Ensure();
        list = SongListView::Build(root, {0, 0}, {720, 1180}, "List", true);
        for (int i = 1; i <= 6; ++i) {
            auto s = Song(i, "Song " + std::to_string(i), "Singer", i);
            // Odd ids are Hard and even ids Normal, while ids 1 to 3 are Rock and 4 to 6 Pop.
            // Filtering on Hard must therefore give 1, 3, 5, which no genre filter would give.
            s->Difficulty = i % 2 ? Difficulty::Hard : Difficulty::Normal;
            s->Genres = {i <= 3 ? Genre::Rock : Genre::Pop};
            songs.push_back(s);
        }
        // Index 4 holds the song with id 5, the one song the new-release option is expected to
        // list.
        songs[4]->Label = Promotion::New;
        list->Show(SongListView::Data(songs, true));
        Step(6);
    }
    std::vector<int> Listed() const {
        std::vector<int> ids;
        for (auto* r : list->CurrentSongs()) ids.push_back(r->SongId());
        return ids;
    }
    // The cast is unchecked and relies on the dialog name alone. A closed dialog gives null, which
    // the tests use as the sign that it has gone.
    DialogFilterSongList* Dialog() const {
        return static_cast<DialogFilterSongList*>(UIManager::GetOpenDialog(UIDialogName::DialogFilterSongList));
    }
    // Needs an open dialog, since it goes straight to the panel's rows. Null means that no row has
    // this exact pair.
    FilterOptionView* Option(Genre g, Difficulty d) const {
        for (auto& row : Dialog()->_filterPanel->_rows)
            if (row->genre() == g && row->difficulty() == d) return row.get();
        return nullptr;
    }
    void OpenDialog() {
        PointerInput::Click(Center(list->Filter()->_filterButton.get()));
        Step(2);
        ASSERT_NE(Dialog(), nullptr);
    }

    SongListView* list = nullptr;
    std::vector<std::shared_ptr<CfgSong>> songs;
};

TEST_F(FilterDialogTest, AnOptionTouchedInTheDialogFiltersTheListAndTheCloseButtonLeavesItAsItWas) {
    FilterButton* button = list->Filter()->_filterButton.get();
    EXPECT_TRUE(button->_noFilter->activeSelf());
    OpenDialog();
    EXPECT_TRUE(Option(Genre::None, Difficulty::None)->Selecting());
    EXPECT_EQ(Dialog()->_filterPanel->_rows.size(), DialogFilterSongList::Options().size());
    Step(12);  // the fade-in
    Frame("filter-dialog.png");

    FilterOptionView* hard = Option(Genre::None, Difficulty::Hard);
    PointerInput::Click(Center(hard));
    Step(1);
    // The mark moves on the tap itself, while the list still waits for the delayed answer.
    EXPECT_TRUE(hard->Selecting());
    EXPECT_FALSE(Option(Genre::None, Difficulty::None)->Selecting());
    EXPECT_EQ(Listed().size(), 6u);  // the answer comes 0.15 s after the tap
    Step(10);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(Listed(), (std::vector<int>{1, 3, 5}));
    EXPECT_TRUE(button->_filtered->activeSelf());
    EXPECT_EQ(button->_textFilterName->text(), "HARD");
    EXPECT_EQ(button->_imageColor->color, ConfigFilterColor::Default().Find(Genre::None, Difficulty::Hard)->color);

    // Open again: the current choice is marked; closing changes nothing.
    OpenDialog();
    EXPECT_TRUE(Option(Genre::None, Difficulty::Hard)->Selecting());
    EXPECT_FALSE(Option(Genre::None, Difficulty::None)->Selecting());
    PointerInput::Click(Center(Dialog()->_btnClose.get()));
    // Twenty frames outlast the wait used after an option's tap, so a late answer from closing
    // would show up in the list below.
    Step(20);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(Listed(), (std::vector<int>{1, 3, 5}));

    // All songs again: every song and the no-filter look.
    OpenDialog();
    PointerInput::Click(Center(Option(Genre::None, Difficulty::None)));
    Step(12);
    EXPECT_EQ(Listed().size(), 6u);
    EXPECT_TRUE(button->_noFilter->activeSelf());
    EXPECT_FALSE(button->_filtered->activeSelf());
}

TEST_F(FilterDialogTest, TheNewReleaseDotShowsOnItsOptionAndGoesWithItsChoice) {
    int chosen = 0;
    // The callback counts how often the new-release choice is reported; one tap must give exactly
    // one call.
    list->Filter()->DisplayNotify(true, [&] { ++chosen; });
    OpenDialog();
    for (const auto& o : DialogFilterSongList::Options())
        EXPECT_EQ(Option(o.genre, o.difficulty)->IsNotifyShown(), o.genre == Genre::NewRelease)
            << FilterOptionView::NameOf(o.genre, o.difficulty);
    FilterOptionView* newRelease = Option(Genre::NewRelease, Difficulty::None);
    PointerInput::Click(Center(newRelease));
    Step(12);
    // The row is read through the pointer taken before the tap, although the dialog has been
    // answered by now, so the row must outlive the hiding.
    EXPECT_FALSE(newRelease->IsNotifyShown());
    EXPECT_EQ(Listed(), (std::vector<int>{5}));
    EXPECT_FALSE(list->Filter()->IsNewReleaseNotify());
    EXPECT_EQ(chosen, 1);
    // The mark is gone: the next dialog shows no dot.
    OpenDialog();
    EXPECT_FALSE(Option(Genre::NewRelease, Difficulty::None)->IsNotifyShown());
}

TEST(FilterOptionViewTest, IsMatchTable) {
    // A match needs both genre and difficulty to be equal. None is compared like any other value
    // and is no wildcard: the None/None option does not match Rock/None, nor does Rock/None match
    // None/None.
    const struct {
        Genre optionGenre;
        Difficulty optionDifficulty;
        Genre genre;
        Difficulty difficulty;
        bool match;
    } cases[] = {
        {Genre::Rock, Difficulty::None, Genre::Rock, Difficulty::None, true},
        {Genre::Rock, Difficulty::None, Genre::Pop, Difficulty::None, false},
        {Genre::None, Difficulty::Hard, Genre::None, Difficulty::Hard, true},
        {Genre::None, Difficulty::Hard, Genre::None, Difficulty::None, false},
        {Genre::None, Difficulty::None, Genre::None, Difficulty::None, true},
        {Genre::None, Difficulty::None, Genre::Rock, Difficulty::None, false},
        {Genre::None, Difficulty::None, Genre::None, Difficulty::Normal, false},
        {Genre::Rock, Difficulty::None, Genre::None, Difficulty::None, false},
    };
    // This test has no fixture, so it resets the engine itself, before it starts and again at the
    // end.
    Engine::Get().Reset();
    auto* option = GameObject::Create("Option")->AddComponent<FilterOptionView>();
    for (const auto& c : cases) {
        // The fields are set directly, so one component can stand for each option of the table in
        // turn.
        option->_genre = c.optionGenre;
        option->_difficulty = c.optionDifficulty;
        EXPECT_EQ(option->IsMatch(c.genre, c.difficulty), c.match)
            << option->Name() << " / " << FilterOptionView::NameOf(c.genre, c.difficulty);
    }
    EXPECT_EQ(FilterOptionView::NameOf(Genre::LatestHit, Difficulty::None), "LATEST HITS");
    EXPECT_EQ(FilterOptionView::NameOf(Genre::None, Difficulty::Extreme), "EXTREME");
    Engine::Get().Reset();
}

}  // namespace
