// The dialogs over a real play: the song intro card over the start prompt, and the pause
// dialog that the HUD's pause button or the back key opens, whose buttons, touched through the
// interface's event path, resume or leave the play.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/dialogs/UIManager.h"
#include "content/CfgSong.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/KeyboardTouches.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/hud/ButtonPause.h"
#include "gameplay/scene/NBLiteManager.h"
#include "gameplay/scene/WindowPlay.h"
#include "gameplay/tutorial/TapToStart.h"
#include "screens/dialogs/DialogPause.h"
#include "screens/dialogs/DialogSongIntro.h"
#include "screens/dialogs/GameDialogs.h"
#include "screens/dialogs/ScreenPlayDialogs.h"
#include "screens/kit/DialogSounds.h"
#include "screens/widgets/SongWidgets.h"
#include "tests/engine/TempFolder.h"

using namespace engine;

namespace {

// Drives a whole play on the engine's virtual clock and checks which dialogs come and go over it.
// Each test builds a WindowPlay and a ScreenPlayDialogs for it, installs both through
// PlaySeamsScope objects, and then acts only by stepping frames, sending pointer clicks or
// pressing the back key. Results are read from the controller's phase, from UIManager and from the
// list of dialog sounds the fixture collects. The engine is one shared instance, so it is reset
// before and after each test, and a play must be loaded and started before it can be paused.
constexpr float FRAME = 1.0f / 60.0f;

AutoplayOptions Options(int32_t songId) {
    AutoplayOptions options;
    options.songId = songId;
    options.resourcesDir = TOLVA_TEST_RESOURCES;
    options.generatedDir = TOLVA_GENERATED_RESOURCES;
    return options;
}

// Song 102 has three stars stored.
class ThreeStars : public PlayerProgressStandIn {
public:
    // Answers for song 102 alone; another id gets nullopt, as a song without a record would. The
    // Star_3 set here is what the intro test later reads back as three lit stars.
    std::optional<SongStatModel> FindSongStat(int32_t songId) override {
        if (songId != 102) return std::nullopt;
        SongStatModel stat;
        stat.songId = songId;
        stat.prize = Prize::Star_3;
        return stat;
    }
};

class PlayDialogsTest : public ::testing::Test {
protected:
    // The reset comes first, because the clock mode, screen size and dialogs set after it belong
    // to the engine state it clears. The sound observer captures this fixture, so it must not be
    // called once the fixture is gone.
    void SetUp() override {
        Engine::Get().Reset();
        Engine::Get().SetClockMode(ClockMode::Virtual);
        // The intro test taps {360, 640}, the middle of this 720 by 1280 screen, so the size and
        // that point have to change together.
        Screen::SetSize(720, 1280);
        DialogSounds::Observe([this](DialogSounds::Sound s) { sounds.push_back(s); });
        GameDialogs::Register();
        GameDialogs::Ensure();
    }
    void TearDown() override { Engine::Get().Reset(); }

    static NBLiteManager* Controller() { return World::Get().FindObjectOfType<NBLiteManager>(); }
    static void Step(float seconds) { Engine::Get().StepSeconds(seconds, FRAME); }
    // The key is stamped with the engine's own real time, not the machine's, and one frame is
    // stepped so the press is handled before the caller checks anything.
    static void Back() {
        KeyboardTouches::KeyDown(KeyAction::Back, false, Time::realtimeSinceStartupAsDouble());
        Engine::Get().StepFrame(FRAME);
    }
    // The centre of the world rectangle is passed unchanged as a pointer position, so world and
    // screen coordinates must agree for Click to hit its target.
    static Vector2 Center(const GameObject* go) { return AsRectTransform(go->transform())->WorldRect().center(); }
    // The button of the open pause dialog with that object name.
    static GameObject* PauseButton(const char* name) {
        return GameDialogs::FindInDialog(UIDialogName::DialogPause, name);
    }
    // Goes through pointer input instead of calling the button's handler, so something lying over
    // the button would make a test fail. Two frames follow, and what callers check right after
    // must hold by then.
    static void Click(const GameObject* go) {
        PointerInput::Click(Center(go));
        Engine::Get().StepFrame(FRAME);
        Engine::Get().StepFrame(FRAME);
    }
    // Brings a loaded song to the Running phase. The ASSERT macros need a void function and leave
    // only this helper when they fail, not the test that called it.
    void LoadAndStart(WindowPlay& window) {
        std::string error;
        ASSERT_TRUE(window.LoadSong(error)) << error;
        Engine::Get().StepFrame(FRAME);
        TapToStart* prompt = World::Get().FindObjectOfType<TapToStart>();
        ASSERT_NE(prompt, nullptr);
        // The prompt ignores its tap until the delay is over; the extra 0.05 s is three frames at
        // 60 per second, a margin against rounding in the summed frame times.
        Step(TapToStart::INTERACTABLE_DELAY + 0.05f);
        prompt->OnSelectMe();
        Step(0.5f);
        ASSERT_NE(Controller(), nullptr);
        ASSERT_EQ(Controller()->Phase(), PlayPhase::Running);
    }
    void Frame(const char* name) {
        const testkit::FramePicture picture(name);
        const std::string path = picture.string();
        ASSERT_TRUE(Screenshot::SaveFrame(path));
        EXPECT_TRUE(std::filesystem::exists(path));
    }

    // Filled by the observer from SetUp and not emptied there, so a test clears it just before the
    // press whose sound it wants to compare.
    std::vector<DialogSounds::Sound> sounds;
};

// Crosses the two ways to pause with the two buttons. Resuming must play Close and pass through
// ReturningNotes, while quitting must play Click and end in Left, however the pause began.
TEST_F(PlayDialogsTest, PauseOpensTheDialogAndItsButtonsResumeOrQuit) {
    enum class PauseBy { HudButton, BackKey };
    struct Case {
        const char* name;
        PauseBy pauseBy;
        const char* button;
        DialogSounds::Sound sound;
        PlayPhase after;
    };
    const Case cases[] = {
        {"hud button, resume", PauseBy::HudButton, DialogPause::RESUME_BUTTON, DialogSounds::Sound::Close,
         PlayPhase::ReturningNotes},
        {"back key, resume", PauseBy::BackKey, DialogPause::RESUME_BUTTON, DialogSounds::Sound::Close,
         PlayPhase::ReturningNotes},
        {"hud button, quit", PauseBy::HudButton, DialogPause::QUIT_BUTTON, DialogSounds::Sound::Click, PlayPhase::Left},
        {"back key, quit", PauseBy::BackKey, DialogPause::QUIT_BUTTON, DialogSounds::Sound::Click, PlayPhase::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already run SetUp once; running the pair again gives each case a fresh engine.
        // The window and dialogs of the case before are already destroyed here, as they are local
        // to the loop body.
        TearDown();
        SetUp();
        WindowPlay window(Options(102));
        ScreenPlayDialogs dialogs(&window);
        PlaySeamsScope seams(window.Seams());
        // Names only the dialogs seam and is installed after the window's own seams. Being
        // declared last, it is destroyed first, while the dialogs object it points to still
        // exists.
        PlaySeamsScope ours({.dialogs = &dialogs});
        LoadAndStart(window);
        NBLiteManager* controller = Controller();
        Step(5.0f);  // notes on screen
        ASSERT_FALSE(UIManager::IsDialogShowing(UIDialogName::DialogPause));

        if (c.pauseBy == PauseBy::HudButton) {
            ButtonPause* pause = World::Get().FindObjectOfType<ButtonPause>();
            ASSERT_NE(pause, nullptr);
            Click(pause->gameObject());
        } else {
            Back();
        }
        ASSERT_EQ(controller->Phase(), PlayPhase::Paused);
        ASSERT_TRUE(UIManager::IsDialogShowing(UIDialogName::DialogPause));
        // The dialog holds the play: nothing moves on while it is open.
        Step(1.0f);
        EXPECT_EQ(controller->Phase(), PlayPhase::Paused);
        EXPECT_TRUE(UIManager::IsDialogShowing(UIDialogName::DialogPause));

        GameObject* button = PauseButton(c.button);
        ASSERT_NE(button, nullptr);
        // Drops the sounds made while pausing, so the comparison below demands exactly one sound,
        // the one of the button pressed.
        sounds.clear();
        Click(button);
        EXPECT_FALSE(UIManager::IsDialogShowing(UIDialogName::DialogPause));
        EXPECT_EQ(controller->Phase(), c.after);
        EXPECT_EQ(sounds, std::vector<DialogSounds::Sound>{c.sound});
        if (c.after == PlayPhase::ReturningNotes) {
            // Waits at most 600 frames, ten virtual seconds, for the notes to return. If they
            // never do, the loop ends by itself and the check after it fails instead of the test
            // hanging.
            for (int i = 0; i < 600 && controller->Phase() != PlayPhase::Running; ++i) Engine::Get().StepFrame(FRAME);
            EXPECT_EQ(controller->Phase(), PlayPhase::Running);
        }
    }
}

// The back key goes one step back: with the pause dialog open it closes the dialog and the
// play goes on, as RESUME does.
TEST_F(PlayDialogsTest, ASecondBackKeyClosesThePauseDialogAndResumes) {
    WindowPlay window(Options(102));
    ScreenPlayDialogs dialogs(&window);
    PlaySeamsScope seams(window.Seams());
    PlaySeamsScope ours({.dialogs = &dialogs});
    LoadAndStart(window);
    NBLiteManager* controller = Controller();
    Step(3.0f);
    Back();
    ASSERT_TRUE(UIManager::IsDialogShowing(UIDialogName::DialogPause));
    Frame("pause-dialog.png");
    sounds.clear();
    Back();
    EXPECT_EQ(controller->Phase(), PlayPhase::ReturningNotes);
    EXPECT_EQ(sounds, std::vector<DialogSounds::Sound>{DialogSounds::Sound::Close});
    // Back steps a single frame, in which the phase already changes; the dialog is given one more
    // before it must be gone, the same two frames that Click allows.
    Engine::Get().StepFrame(FRAME);
    EXPECT_FALSE(UIManager::IsDialogShowing(UIDialogName::DialogPause));
    for (int i = 0; i < 600 && controller->Phase() != PlayPhase::Running; ++i) Engine::Get().StepFrame(FRAME);
    EXPECT_EQ(controller->Phase(), PlayPhase::Running);
}

TEST_F(PlayDialogsTest, SongIntroCardComesUpOverTheStartPromptAndGoesWithTheStartTap) {
    WindowPlay window(Options(102));
    ThreeStars records;
    ScreenPlayDialogs dialogs(&window);
    PlaySeamsScope seams(window.Seams());
    // Adds the stored records beside the dialogs, so the card reads its stars from ThreeStars.
    // Both objects are declared earlier and therefore outlive this scope.
    PlaySeamsScope ours({.progress = &records, .dialogs = &dialogs});
    std::string error;
    ASSERT_TRUE(window.LoadSong(error)) << error;
    // Nothing is tapped in these two seconds, so the song waits at its start prompt while the card
    // finishes fading in; the alpha check below relies on that.
    Step(2.0f);

    ASSERT_TRUE(UIManager::IsDialogShowing(UIDialogName::DialogSongIntro));
    // The cast yields null both when no dialog is open and when it is of another type, so the
    // assertion after it covers the two.
    auto* intro = dynamic_cast<DialogSongIntro*>(UIManager::GetOpenDialog(UIDialogName::DialogSongIntro));
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(intro->SongData(), nullptr);
    EXPECT_EQ(intro->SongData()->ID, 102);
    EXPECT_EQ(intro->_fiveStarView->LitCount(), 3);
    EXPECT_FLOAT_EQ(intro->canvasGroup->alpha, 1.0f);
    Frame("song-intro.png");

    // The card takes no touch: a tap on the prompt under it starts the song and the card goes.
    PointerInput::Click({360, 640});
    Step(0.5f);
    EXPECT_EQ(Controller()->Phase(), PlayPhase::Running);
    EXPECT_FALSE(UIManager::IsDialogShowing(UIDialogName::DialogSongIntro));
}

}  // namespace
