// The game's dialog front end made by the first show or hide (as the game's start-up asks for
// it) against one made before anything is shown: nothing is made before a dialog is asked
// for, and from then on the dialogs look, answer and announce themselves the same.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/dialogs/UIDialogController.h"
#include "base/dialogs/UIDialogManager.h"
#include "base/dialogs/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/KeyboardTouches.h"
#include "engine/storage/Storage.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "screens/dialogs/DialogConfirm.h"
#include "screens/dialogs/GameDialogs.h"

using namespace engine;

namespace {

// Plays one fixed script against a front end made in either way and condenses what happened into a
// record that can be compared. Run starts from a reset engine, takes the front end's timing as a
// parameter, then presses back, hides a dialog that is not open, shows a confirm dialog and clicks
// its button. The test checks the first record against literal values and the second against the
// first, so two runs that go wrong in the same way do not pass. Frames have a fixed length to keep
// the runs comparable.
constexpr float FRAME = 1.0f / 60.0f;

// What one run observed. The starting values are the failing ones where the test expects a
// definite outcome, so a step that is never reached cannot look like a success.
struct Seen {
    bool backKeyLeadsNowhere = false;
    std::vector<UIDialogName> hidden;
    bool showing = false;
    Vector2 confirmAt;
    int confirms = 0;
    // Starts as true because the test expects false: when Run returns early without a confirm
    // button, this value still reports the failure.
    bool showingAfterTheAnswer = true;
    bool pauseWithoutEffect = false;
    bool toastWithoutOverlay = false;

    // Compares field by field, including the button's position with no tolerance, so a front end
    // made later must lay the dialog out in exactly the same place.
    bool operator==(const Seen&) const = default;
};

class GameDialogsFrontEndTest : public ::testing::Test {
protected:
    void SetUp() override { folder = std::make_unique<ScopedWritableFolder>(); }
    void TearDown() override {
        // The engine is reset while its writable folder still exists; the folder goes afterwards.
        Engine::Get().Reset();
        folder.reset();
    }

    // A fresh game whose front end is made at start or when first needed; what a player sees
    // of a back press, a hide, a confirm dialog and its answer.
    static Seen Run(bool whenNeeded) {
        // Without this reset the second run would find the front end left by the first, and the
        // check that none exists yet would fail.
        Engine::Get().Reset();
        Engine::Get().SetClockMode(ClockMode::Virtual);
        Screen::SetSize(720, 1280);
        GameDialogs::Register();
        if (whenNeeded)
            GameDialogs::EnsureWhenNeeded();
        else
            GameDialogs::Ensure();
        Step(3);
        if (whenNeeded) {
            // Checked before and after the questions below, so a front end made by merely asking
            // is told apart from one that was there already.
            EXPECT_FALSE(UIManager::IsInstanceValid());
            EXPECT_FALSE(UIManager::IsDialogShowing(UIDialogName::DialogConfirm));
            EXPECT_EQ(UIManager::GetOpenDialog(UIDialogName::DialogConfirm), nullptr);
            UIManager::HideAllDialog();
            EXPECT_FALSE(UIManager::IsInstanceValid()) << "a question or hiding all made the front end";
        }
        EXPECT_NE(EventSystem::current(), nullptr);
        Seen seen;
        {
            // The capture lives only in this block, so the message has to come from the back press
            // and not from the dialogs shown later.
            LogCapture log;
            KeyboardTouches::KeyDown(KeyAction::Back, false, 0);
            Step(2);
            seen.backKeyLeadsNowhere = log.Contains("nothing to go back to here");
        }
        // Added after the probes above, so their HideAllDialog leaves no entry in the record.
        UIManager::onDialogHidden.AddListener([&seen](UIDialogName name) { seen.hidden.push_back(name); });
        // In the when-needed run this is the first request that makes the front end. The listener
        // is already waiting, so the announcement must reach it even then.
        UIManager::HideDialog(UIDialogName::DialogPause);  // announced, though it was not open
        DialogConfirm::Data data;
        data.title = "Delete account";
        data.message = "Your progress will be lost.";
        data.OnConfirm = [&seen] { ++seen.confirms; };
        UIManager::ShowDialog(UIDialogName::DialogConfirm, data);
        // Half a second is 30 frames of 1/60 s, time for the dialog to appear before its button's
        // place is read.
        Engine::Get().StepSeconds(0.5f, FRAME);
        seen.showing = UIManager::IsDialogShowing(UIDialogName::DialogConfirm);
        GameObject* confirm = GameDialogs::FindInDialog(UIDialogName::DialogConfirm, DialogConfirm::CONFIRM_BUTTON);
        EXPECT_NE(confirm, nullptr);
        // Run returns a value, so a fatal gtest assertion cannot be used here; the plain check
        // above is paired with an early return.
        if (!confirm) return seen;
        seen.confirmAt = AsRectTransform(confirm->transform())->WorldRect().center();
        PointerInput::Click(seen.confirmAt);
        Engine::Get().StepSeconds(0.5f, FRAME);
        seen.showingAfterTheAnswer = UIManager::IsDialogShowing(UIDialogName::DialogConfirm);
        // Both runs have a front end by now, so Ensure serves here to reach its controllers.
        auto& controllers = GameDialogs::Ensure()->uiDialogManage->IndicesDialogControllers();
        seen.pauseWithoutEffect = !controllers.at(UIDialogName::DialogPause)->useShowHideEffect;
        seen.toastWithoutOverlay = !controllers.at(UIDialogName::DialogMessage)->showOverlay;
        return seen;
    }

    static void Step(int frames) { Engine::Get().StepFrames(frames, FRAME); }

    std::unique_ptr<ScopedWritableFolder> folder;
};

}  // namespace

TEST_F(GameDialogsFrontEndTest, MadeWhenNeededItAnswersAsOneMadeAtStart) {
    const Seen atStart = Run(false);
    const Seen whenNeeded = Run(true);
    EXPECT_TRUE(atStart.backKeyLeadsNowhere);
    // The order matters: first the hide of a pause dialog that was not open, then the confirm
    // dialog closed by its answer.
    EXPECT_EQ(atStart.hidden, (std::vector<UIDialogName>{UIDialogName::DialogPause, UIDialogName::DialogConfirm}));
    EXPECT_TRUE(atStart.showing);
    EXPECT_EQ(atStart.confirms, 1);
    EXPECT_FALSE(atStart.showingAfterTheAnswer);
    EXPECT_TRUE(atStart.pauseWithoutEffect);
    EXPECT_TRUE(atStart.toastWithoutOverlay);
    EXPECT_TRUE(whenNeeded == atStart) << "confirm button at " << whenNeeded.confirmAt.x << ","
                                       << whenNeeded.confirmAt.y << " against " << atStart.confirmAt.x << ","
                                       << atStart.confirmAt.y;
}
