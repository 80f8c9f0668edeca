// The small dialogs on the game's dialog front end, driven by touches through the interface's
// event path on the virtual clock: the confirm dialog, the message box with up to two buttons,
// the song intro card and the first-run song choice.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/dialogs/UIManager.h"
#include "content/CfgSong.h"
#include "content/ConfigSongList.h"
#include "content/providers/MyConfigManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/seams/PlaySeams.h"
#include "screens/dialogs/DialogConfirm.h"
#include "screens/dialogs/DialogSongIntro.h"
#include "screens/dialogs/DialogTutorialSelectSong.h"
#include "screens/dialogs/GameDialogs.h"
#include "screens/dialogs/ScreenAnalytics.h"
#include "screens/kit/DialogMessageBox.h"
#include "screens/kit/DialogSounds.h"
#include "screens/songlist/SongItemView.h"
#include "screens/songlist/SongListView.h"
#include "screens/widgets/SongWidgets.h"
#include "shell/PlayerMe.h"

using namespace engine;
using Sound = DialogSounds::Sound;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// The tutorial flag wins over the difficulty argument: Song(1, true, Difficulty::Hard) still gets
// Difficulty::Tutorial.
std::shared_ptr<CfgSong> Song(int32_t id, bool tutorial = false, Difficulty difficulty = Difficulty::Normal) {
    auto song = std::make_shared<CfgSong>();
    song->ID = id;
    song->SongName = "Song " + std::to_string(id);
    song->Singer = "Singer " + std::to_string(id);
    song->IsTutorial = tutorial;
    song->Difficulty = tutorial ? Difficulty::Tutorial : difficulty;
    return song;
}

// The stored results the intro card reads, by song id.
class StoredResults : public PlayerProgressStandIn {
public:
    std::map<int32_t, Prize> prizes;
    // A song without an entry gives nullopt, which is not the same as a stored Star_0: the intro
    // card lays the two out differently. Only the id and the prize are filled in; the other fields
    // keep their defaults.
    std::optional<SongStatModel> FindSongStat(int32_t songId) override {
        auto it = prizes.find(songId);
        if (it == prizes.end()) return std::nullopt;
        SongStatModel stat;
        stat.songId = songId;
        stat.prize = it->second;
        return stat;
    }
};

class SmallDialogsTest : public ::testing::Test {
protected:
    // The order matters: the engine is reset before anything is built on it, the writable folder
    // stands before code that may store records, and the dialogs are registered before the front
    // end is ensured. The last frame lets the new objects start.
    void SetUp() override {
        Engine::Get().Reset();
        Engine::Get().SetClockMode(ClockMode::Virtual);
        folder = std::make_unique<ScopedWritableFolder>();
        Screen::SetSize(720, 1280);
        DialogSounds::Observe([this](Sound s) { sounds.push_back(s); });
        GameDialogs::Register();
        GameDialogs::Ensure();
        Step(1);
    }
    // The start hook and the playing song are reached statically, so they are cleared by hand; the
    // hook set by the song choice test also refers to that test's local variables. The folder goes
    // last because the player may still write its records while the engine is torn down.
    void TearDown() override {
        SongListView::SetStartGameHook({});
        GlobalSharedData::PlayingSong.reset();
        Engine::Get().Reset();
        folder.reset();
    }
    static void Step(int frames) { Engine::Get().StepFrames(frames, FRAME); }
    static void StepSeconds(float seconds) { Engine::Get().StepSeconds(seconds, FRAME); }
    static GameObject* Find(UIDialogName dialog, const char* name) { return GameDialogs::FindInDialog(dialog, name); }
    static Vector2 Center(const GameObject* go) { return AsRectTransform(go->transform())->WorldRect().center(); }
    // Sends the touch to the centre of the object's rectangle, so the object must already be laid
    // out at its final place; callers step the opening first. The two frames afterwards take about
    // 0.03 s, short enough for a second Click to land while a dialog is still fading out.
    static void Click(const GameObject* go) {
        ASSERT_NE(go, nullptr);
        PointerInput::Click(Center(go));
        Step(2);
    }
    static bool Showing(UIDialogName name) { return UIManager::IsDialogShowing(name); }

    std::unique_ptr<ScopedWritableFolder> folder;
    std::vector<Sound> sounds;
};

TEST_F(SmallDialogsTest, ConfirmAnswersOnceWithItsSoundAndClosesAfterTheFade) {
    struct Case {
        const char* button;
        int cancels, confirms;
        Sound sound;
    };
    for (const Case& c : {Case{DialogConfirm::CANCEL_BUTTON, 1, 0, Sound::Close},
                          Case{DialogConfirm::CONFIRM_BUTTON, 0, 1, Sound::Click}}) {
        SCOPED_TRACE(c.button);
        int cancels = 0, confirms = 0;
        DialogConfirm::Data data;
        data.title = "Delete account";
        data.message = "Your progress will be lost.";
        data.OnCancel = [&] { ++cancels; };
        data.OnConfirm = [&] { ++confirms; };
        UIManager::ShowDialog(UIDialogName::DialogConfirm, data);
        // Gives the dialog time to open before its texts are read and its buttons touched.
        StepSeconds(0.2f);
        ASSERT_TRUE(Showing(UIDialogName::DialogConfirm));
        EXPECT_EQ(Find(UIDialogName::DialogConfirm, "Title")->GetComponent<Label>()->text(), "Delete account");
        EXPECT_EQ(Find(UIDialogName::DialogConfirm, "Message")->GetComponent<Label>()->text(),
                  "Your progress will be lost.");

        // Drops whatever was heard while opening, so the comparison below sees only the sounds of
        // the answer.
        sounds.clear();
        GameObject* button = Find(UIDialogName::DialogConfirm, c.button);
        Click(button);
        // A second touch during the closing fade does not answer again.
        Click(button);
        EXPECT_EQ(cancels, c.cancels);
        EXPECT_EQ(confirms, c.confirms);
        // Comparing the whole list proves both which sound was played and that two touches gave
        // just one.
        EXPECT_EQ(sounds, std::vector<Sound>{c.sound});
        // The margin of 0.05 s is three frames, enough for the fade to end and the dialog to be
        // taken down.
        StepSeconds(DialogConfirm::CLOSE_FADE + 0.05f);
        EXPECT_FALSE(Showing(UIDialogName::DialogConfirm));
    }
}

TEST_F(SmallDialogsTest, ConfirmOverlayFollowsEachShow) {
    // The third show, without the overlay again, proves that the setting of the second does not
    // stick to the dialog.
    for (bool overlay : {false, true, false}) {
        SCOPED_TRACE(overlay);
        DialogConfirm::Data data;
        data.showOverlay = overlay;
        UIManager::ShowDialog(UIDialogName::DialogConfirm, data);
        Step(1);
        EXPECT_EQ(Find(UIDialogName::DialogConfirm, "Overlay")->activeSelf(), overlay);
        // Without actions the buttons only close the dialog.
        Click(Find(UIDialogName::DialogConfirm, DialogConfirm::CONFIRM_BUTTON));
        StepSeconds(0.3f);
        EXPECT_FALSE(Showing(UIDialogName::DialogConfirm));
    }
}

TEST_F(SmallDialogsTest, MessageBoxShowsTheButtonsThatHaveATextAndEachAnswersWithItsSound) {
    struct Case {
        const char* name;
        std::string primary, secondary;
    };
    const Case cases[] = {
        {"no button", "", ""},
        {"primary only", "OK", ""},
        {"secondary only", "", "LATER"},
        {"both", "SEND", "CANCEL"},
    };
    // Each text pair is run once for each button it shows, as a box closes after one answer. That
    // makes four runs: one for each lone button and two for the pair. The case without texts is
    // skipped for both buttons, which is why such a box is opened separately at the end.
    for (const Case& c : cases) {
        for (const char* touched : {DialogMessageBox::PRIMARY_BUTTON, DialogMessageBox::SECONDARY_BUTTON}) {
            // Compared as text, because comparing two character pointers would compare their
            // addresses.
            const bool primaryTouch = std::string(touched) == DialogMessageBox::PRIMARY_BUTTON;
            if ((primaryTouch ? c.primary : c.secondary).empty()) continue;
            SCOPED_TRACE(std::string(c.name) + ", touching " + touched);
            int primaries = 0, secondaries = 0;
            DialogMessageBox::Data data;
            data.title = "Thank you";
            data.message = "Your feedback was sent.";
            data.textPrimaryButton = c.primary;
            data.textSecondaryButton = c.secondary;
            data.onTouchPrimary = [&] { ++primaries; };
            data.onTouchSecondary = [&] { ++secondaries; };
            UIManager::ShowDialog(UIDialogName::DialogMessageBox, data);
            StepSeconds(0.4f);  // popped in, laid out again
            GameObject* primary = Find(UIDialogName::DialogMessageBox, DialogMessageBox::PRIMARY_BUTTON);
            GameObject* secondary = Find(UIDialogName::DialogMessageBox, DialogMessageBox::SECONDARY_BUTTON);
            EXPECT_EQ(primary->activeSelf(), !c.primary.empty());
            EXPECT_EQ(secondary->activeSelf(), !c.secondary.empty());
            if (!c.primary.empty()) {
                EXPECT_EQ(primary->transform()->Find("Label")->gameObject()->GetComponent<Label>()->text(), c.primary);
            }
            // A lone button stands in the middle of its row.
            GameObject* row = Find(UIDialogName::DialogMessageBox, "Buttons");
            // With both texts set this is null and the centring check is skipped. Both being empty
            // cannot get here, since the loop has already passed over that case.
            GameObject* only = c.primary.empty() ? secondary : c.secondary.empty() ? primary : nullptr;
            if (only) {
                EXPECT_NEAR(Center(only).x, Center(row).x, 1.0f);
            }

            sounds.clear();
            // The second touch falls in the closing fade, so the counts below also show that an
            // answer is given only once.
            Click(primaryTouch ? primary : secondary);
            Click(primaryTouch ? primary : secondary);
            EXPECT_EQ(primaries, primaryTouch ? 1 : 0);
            EXPECT_EQ(secondaries, primaryTouch ? 0 : 1);
            // The primary button plays Close and the secondary plays Click, so the sound does not
            // follow the confirm dialog's pattern, where the confirming button plays Click.
            EXPECT_EQ(sounds, std::vector<Sound>{primaryTouch ? Sound::Close : Sound::Click});
            StepSeconds(DialogMessageBox::CLOSE_FADE + 0.05f);
            EXPECT_FALSE(Showing(UIDialogName::DialogMessageBox));
        }
    }
    // A box without buttons is still a box: it opens, with neither button.
    DialogMessageBox::Data none;
    // No wait for the pop-in is needed here, as only the active states are read and nothing is
    // touched.
    UIManager::ShowDialog(UIDialogName::DialogMessageBox, none);
    Step(2);
    EXPECT_TRUE(Showing(UIDialogName::DialogMessageBox));
    EXPECT_FALSE(Find(UIDialogName::DialogMessageBox, DialogMessageBox::PRIMARY_BUTTON)->activeSelf());
    EXPECT_FALSE(Find(UIDialogName::DialogMessageBox, DialogMessageBox::SECONDARY_BUTTON)->activeSelf());
}

// Runs through the kinds of stored result one after another on the same front end, so that each
// show must also undo what the one before it left behind.
TEST_F(SmallDialogsTest, SongIntroShowsTheSongAndItsStoredResult) {
    struct Case {
        const char* name;
        std::optional<Prize> stored;
        int stars;  // -1: the stars are hidden
        bool medal;
    };
    // The order is part of the test. The first case has no stored result and supplies the
    // untouched layout; the last repeats it after a medal, so a medal or a moved info group left
    // over from an earlier show would be caught. Star_0 counts as a stored result although it
    // lights no star.
    const Case cases[] = {
        {"never played", std::nullopt, -1, false},
        {"no star", Prize::Star_0, -1, false},
        {"three stars", Prize::Star_3, 3, false},
        {"five stars", Prize::Star_5, 5, false},
        {"gold", Prize::Gold, -1, true},
        {"diamond", Prize::Diamond_Perfect, -1, true},
        {"never played again", std::nullopt, -1, false},
    };
    StoredResults results;
    // The scope holds a pointer to the results, so they are declared first and therefore destroyed
    // after it.
    PlaySeamsScope seams({.progress = &results});
    // Filled once, from the first show. That case must stay one without a stored result, or the
    // moved position would be taken for the template's.
    std::optional<float> templateY;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        results.prizes.clear();
        if (c.stored) results.prizes[7] = *c.stored;
        // The song is not part of the data given to ShowDialog; the card takes it from the shared
        // data, so it has to be set before the show. Its id 7 is the key under which the result
        // was stored above.
        GlobalSharedData::SetPlayingSong(Song(7, false, Difficulty::Hard), "test", Genre::None, Difficulty::None);
        UIManager::ShowDialog(UIDialogName::DialogSongIntro, true);
        auto* intro = dynamic_cast<DialogSongIntro*>(UIManager::GetOpenDialog(UIDialogName::DialogSongIntro));
        ASSERT_NE(intro, nullptr);
        EXPECT_EQ(intro->_songName->text(), "Song 7");
        EXPECT_EQ(intro->_singer->text(), "Singer 7");
        EXPECT_EQ(intro->_difficultLabel->_txtName->text(), "Hard");
        if (!templateY) templateY = intro->_groupInfo->anchoredPosition().y;

        // Hidden through the wait, then faded in.
        StepSeconds(DialogSongIntro::FADE_DELAY - 0.05f);
        // Read 0.05 s before the wait ends, so a fade that starts too early is noticed.
        EXPECT_FLOAT_EQ(intro->canvasGroup->alpha, 0.0f);
        // Covers the remaining 0.05 s of the wait and the whole fade, with 0.45 s to spare.
        StepSeconds(DialogSongIntro::FADE_DURATION + 0.5f);
        EXPECT_FLOAT_EQ(intro->canvasGroup->alpha, 1.0f);

        EXPECT_TRUE(intro->_groupInfo->gameObject()->activeSelf());
        // The info group moves for any stored result, even Star_0 where neither stars nor medal
        // show, and stands at the template's height when there is none.
        EXPECT_FLOAT_EQ(intro->_groupInfo->anchoredPosition().y, c.stored ? DialogSongIntro::GROUP_INFO_Y : *templateY);
        EXPECT_EQ(intro->_fiveStarView->gameObject()->activeSelf(), c.stars >= 0);
        if (c.stars >= 0) {
            EXPECT_EQ(intro->_fiveStarView->LitCount(), c.stars);
        }
        EXPECT_EQ(intro->_prizeViewResult->gameObject()->activeSelf(), c.medal);
        // The test closes the card itself, so that the next case opens it anew with its own song
        // and result.
        UIManager::HideDialog(UIDialogName::DialogSongIntro);
        Step(1);
        EXPECT_FALSE(Showing(UIDialogName::DialogSongIntro));
    }
}

TEST_F(SmallDialogsTest, DifficultyLabelTexts) {
    EXPECT_EQ(DifficultLabel::TextOf(*Song(1, true)), "Tutorial");
    EXPECT_EQ(DifficultLabel::TextOf(*Song(1, false, Difficulty::Normal)), "Normal");
    EXPECT_EQ(DifficultLabel::TextOf(*Song(1, false, Difficulty::Hard)), "Hard");
    EXPECT_EQ(DifficultLabel::TextOf(*Song(1, false, Difficulty::Extreme)), "Extreme");
    // A song without a difficulty reads as Normal, not as an empty label.
    EXPECT_EQ(DifficultLabel::TextOf(*Song(1, false, Difficulty::None)), "Normal");
}

TEST_F(SmallDialogsTest, FirstRunSongChoiceStoresTheChoiceAndStartsThatSong) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<CfgSong>> catalogue;
        std::vector<int32_t> offered;
        int touchedRow;
    };
    // The first catalogue has five tutorial songs between two ordinary ones: 11 to 14 are offered
    // in catalogue order, 15 is over the limit of four, and 1 and 2 are left out. Touching row 1
    // must therefore start song 12. Without any tutorial song the choice falls back to the first
    // song alone, so 5 is offered and 6 is not.
    const Case cases[] = {
        {"tutorial songs",
         {Song(1), Song(11, true), Song(12, true), Song(13, true), Song(14, true), Song(15, true), Song(2)},
         {11, 12, 13, 14},
         1},
        {"no tutorial song", {Song(5), Song(6)}, {5}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a player who has never chosen, so the fixture is taken down and set up
        // again by hand, which brings a fresh engine and an empty folder. The first pass takes
        // down what the framework set up, and the framework's own TearDown closes the last pass.
        TearDown();
        SetUp();
        auto* config = GameObject::Create("config")->AddComponent<MyConfigManager>();
        auto list = std::make_shared<ConfigSongList>();
        list->SetRecords(c.catalogue);
        config->SetConfigLiveSongs(list);
        PlayerMe* me = PlayerMe::Instance();
        me->LoadModels();
        // A precondition: the records loaded from the new folder must still stand at the first
        // step, or the check of the step change below would prove nothing.
        ASSERT_EQ(me->GetSequenceTutorialStep(), SequenceTutorialStep::Step1_Show4TutorialSongs);
        int started = -1;
        SequenceTutorialStep stepAtStart = SequenceTutorialStep::Step1_Show4TutorialSongs;
        // Stands in for starting a play and notes the tutorial step at that very moment. As
        // stepAtStart begins at Step1, finding Step2 in it proves that the choice was stored
        // before the song was started, not after.
        SongListView::SetStartGameHook([&](std::shared_ptr<CfgSong> song, Genre, Difficulty) {
            started = song->ID;
            stepAtStart = PlayerMe::Instance()->GetSequenceTutorialStep();
        });
        std::vector<std::pair<int32_t, int32_t>> events;
        ScreenAnalytics::Installed().songChooseScreen = [&](int32_t id, int32_t index) {
            events.emplace_back(id, index);
        };

        DialogTutorialSelectSong::Show();
        StepSeconds(0.5f);
        ASSERT_TRUE(Showing(UIDialogName::DialogTutorialSelectSong));
        auto* dialog =
            dynamic_cast<DialogTutorialSelectSong*>(UIManager::GetOpenDialog(UIDialogName::DialogTutorialSelectSong));
        ASSERT_NE(dialog, nullptr);
        std::vector<int32_t> offered;
        for (SongRowModel* row : dialog->_songListView->CurrentSongs()) offered.push_back(row->SongId());
        EXPECT_EQ(offered, c.offered);

        // The touched row's play button.
        SongItemView* row = nullptr;
        // Rows are matched by their own index, because the order in which the child views are
        // found need not be the order in the list.
        for (SongItemView* view : dialog->gameObject()->GetComponentsInChildren<SongItemView>())
            if (view->Index() == c.touchedRow) row = view;
        ASSERT_NE(row, nullptr);
        Click(row->_btnPlay->gameObject());
        EXPECT_EQ(started, c.offered[static_cast<size_t>(c.touchedRow)]);
        EXPECT_EQ(stepAtStart, SequenceTutorialStep::Step2_Selected1TutorialSong);
        EXPECT_EQ(me->SelectedTutorialSong(), started);
        // One event with the song's id and its row: {12, 1} in the first case and {5, 0} in the
        // second.
        EXPECT_EQ(events, (std::vector<std::pair<int32_t, int32_t>>{{started, c.touchedRow}}));
        StepSeconds(DialogTutorialSelectSong::CLOSE_FADE + 0.05f);
        EXPECT_FALSE(Showing(UIDialogName::DialogTutorialSelectSong));
    }
}

}  // namespace
