/*
 * Plays the dialogs on a simulated clock and checks what they show, when they close and which
 * callbacks run. A test builds its scene or bare objects, triggers an action through UIManager or
 * directly on a component, steps the engine in fixed frames, and reads the result. Engine, Device,
 * UIManager and the audio hook are reached through shared state, so the fixture resets the engine
 * before and after every test. Time passes only in the Step calls, so whatever is checked between
 * two of them must have happened at once.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "DialogTestScene.h"
#include "base/dialogs/AlertItem.h"
#include "base/dialogs/DialogMessage.h"
#include "base/dialogs/DialogNoInternet.h"
#include "base/dialogs/DialogShowLoading.h"
#include "base/dialogs/DragCorrector.h"
#include "base/dialogs/FadeDialog.h"
#include "base/dialogs/FoundationDialogTemplates.h"
#include "base/dialogs/LoadingSpinner.h"
#include "base/dialogs/RectTransformExtensions.h"
#include "base/dialogs/UIAudioHook.h"
#include "base/dialogs/UIDraggableDialog.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/platform/Device.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/TempFolder.h"

using engine::Device;
using engine::Engine;
using engine::NetworkReachability;

namespace {

// Timed checks leave margins counted in frames, because an event due between two frames is seen
// only when the next one is stepped.
constexpr float FRAME = 1.0f / 60.0f;

class FoundationDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        FoundationDialogTemplates::Register();
        // The lambda captures this fixture, so clicks are counted for the test now running. The
        // hook is set again for each test, since every test has its own fixture object.
        UIAudioHook::SetPlayClick([this] { ++clicks; });
    }
    void TearDown() override {
        FoundationDialogTemplates::Unregister();
        Engine::Get().Reset();
    }
    // Callers keep the returned scene in a local, and in the looped tests create it after Engine
    // Reset. Each pass therefore destroys its scene before the next Reset, and the scene is gone
    // before TearDown.
    static DialogTestScene MakeScene() {
        return DialogTestScene({{UIDialogName::DialogMessage, true, UIDialogController::HideAction::Disable, false},
                                {UIDialogName::DialogShowLoading, true},
                                {UIDialogName::DialogNoInternet}});
    }
    static void Offline() { Device::SetInternetReachability(NetworkReachability::NotReachable); }
    static void Online() { Device::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork); }
    static bool NoInternetOpen() { return UIManager::IsDialogShowing(UIDialogName::DialogNoInternet); }

    int clicks = 0;
};

}  // namespace

TEST_F(FoundationDialogsTest, ToastIsVisibleForItsShowTimePlusTheFades) {
    struct Case {
        float showTime;
    };
    // The shortest case, 0.2 s, shows that the fades are added to the show time and not taken out
    // of it.
    for (Case c : {Case{1.0f}, Case{2.5f}, Case{0.2f}}) {
        SCOPED_TRACE(c.showTime);
        Engine::Get().Reset();
        DialogTestScene scene = MakeScene();
        UIManager::ShowMessageText("Saved", c.showTime);
        auto* toast = dynamic_cast<DialogMessage*>(UIManager::GetOpenDialog(UIDialogName::DialogMessage));
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->_txtFloatingText->text(), "Saved");
        EXPECT_TRUE(toast->_overlay->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(toast->_movingHolder->localPosition().y, DialogMessage::START_Y);
        EXPECT_FLOAT_EQ(toast->_canvasGroup->alpha, 0.0f);

        const float total = c.showTime + 2 * DialogMessage::FADE_TIME;
        // This stops halfway through the show time, after the fade in and before the fade out, the
        // one stretch where the alpha must be full.
        Engine::Get().StepSeconds(DialogMessage::FADE_TIME + c.showTime * 0.5f, FRAME);
        EXPECT_NEAR(toast->_canvasGroup->alpha, 1.0f, 1e-4f);
        // The time already stepped is subtracted, so the clock now stands 3 frames before the
        // expected end. The 6 frames stepped below carry it to 3 frames after, which pins the
        // closing to within 0.05 s on either side.
        Engine::Get().StepSeconds(total - (DialogMessage::FADE_TIME + c.showTime * 0.5f) - 3 * FRAME, FRAME);
        EXPECT_TRUE(UIManager::IsDialogShowing(UIDialogName::DialogMessage));
        // The rise is checked against the same 15 units for every show time, so even the shortest
        // toast has to cover that distance before it closes.
        EXPECT_GT(toast->_movingHolder->localPosition().y, DialogMessage::START_Y + 15.0f);
        Engine::Get().StepSeconds(6 * FRAME, FRAME);
        EXPECT_FALSE(UIManager::IsDialogShowing(UIDialogName::DialogMessage));
        // Reading the toast after it has closed works because MakeScene registers it with
        // HideAction::Disable: the object is switched off and kept.
        EXPECT_FALSE(toast->gameObject()->activeSelf());
    }
}

TEST_F(FoundationDialogsTest, ANewToastReplacesTheTextRestartsAndDropsTheOldCompletion) {
    DialogTestScene scene = MakeScene();
    int firstDone = 0, secondDone = 0;
    UIManager::ShowDialog(UIDialogName::DialogMessage, DialogMessage::Data{"first", [&] { ++firstDone; }, false, 1.0f});
    auto* toast = dynamic_cast<DialogMessage*>(UIManager::GetOpenDialog(UIDialogName::DialogMessage));
    ASSERT_NE(toast, nullptr);
    // The false in the record above controls the overlay; ShowMessageText, used in the previous
    // test, turns it on.
    EXPECT_FALSE(toast->_overlay->gameObject()->activeSelf());
    Engine::Get().StepSeconds(1.0f, FRAME);
    // Shown 1.0 s into the first toast. The checks below go on using the same pointer, so the
    // second show must reuse the open dialog and not create another.
    UIManager::ShowDialog(UIDialogName::DialogMessage,
                          DialogMessage::Data{"second", [&] { ++secondDone; }, true, 1.0f});
    EXPECT_EQ(toast->_txtFloatingText->text(), "second");
    EXPECT_FLOAT_EQ(toast->_canvasGroup->alpha, 0.0f);
    Engine::Get().StepSeconds(1.0f, FRAME);  // past the first toast's end
    EXPECT_TRUE(UIManager::IsDialogShowing(UIDialogName::DialogMessage));
    // The second toast has now had 1.6 s, enough for its 1.0 s show time and both fades. Had its
    // clock not been restarted, it would already have been gone at the check above.
    Engine::Get().StepSeconds(0.6f, FRAME);
    EXPECT_FALSE(UIManager::IsDialogShowing(UIDialogName::DialogMessage));
    // Replacing a toast discards its completion altogether: it is run neither at the moment of
    // replacement nor later.
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
}

// The completion reopens the very dialog that is finishing. If the closing steps went on after the
// callback without regard to the new show, they would hide the second toast straight away.
TEST_F(FoundationDialogsTest, ACompletionThatShowsTheNextToastKeepsIt) {
    DialogTestScene scene = MakeScene();
    UIManager::ShowDialog(UIDialogName::DialogMessage,
                          DialogMessage::Data{"one", [] { UIManager::ShowMessageText("two"); }, false, 0.5f});
    // Long enough for the 0.5 s show time and both fades, so the completion has run within this
    // step and "two" is on screen.
    Engine::Get().StepSeconds(1.1f, FRAME);
    auto* toast = dynamic_cast<DialogMessage*>(UIManager::GetOpenDialog(UIDialogName::DialogMessage));
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->_txtFloatingText->text(), "two");
}

TEST_F(FoundationDialogsTest, NoInternetCheckShowsTheDialogOnlyWhenOfflineAndOnlyOnce) {
    DialogTestScene scene = MakeScene();
    int first = 0, second = 0;
    // Online, the check returns true and leaves the action alone. Its caller is expected to carry
    // on by itself, and the final count of 1 proves that this lambda never ran.
    EXPECT_TRUE(UIManager::CheckAndShowNoInternetDialog([&] { ++first; }));
    EXPECT_FALSE(NoInternetOpen());

    Offline();
    EXPECT_FALSE(UIManager::CheckAndShowNoInternetDialog([&] { ++first; }));
    EXPECT_TRUE(NoInternetOpen());
    // With the dialog already open the check still returns false, but the new action is dropped,
    // so only the first caller is answered when the connection returns.
    EXPECT_FALSE(UIManager::CheckAndShowNoInternetDialog([&] { ++second; }));

    Online();
    Engine::Get().StepSeconds(1.5f, FRAME);
    EXPECT_FALSE(NoInternetOpen());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);  // not kept
}

TEST_F(FoundationDialogsTest, NoInternetTestsAfterOneSecondThenEveryHalfSecond) {
    struct Case {
        float backAfter;  // seconds after the show when the connection returns
        float closesAt;   // the test that sees it
    };
    for (Case c : {Case{0.3f, 1.0f}, Case{1.1f, 1.5f}, Case{1.6f, 2.0f}, Case{2.7f, 3.0f}}) {
        SCOPED_TRACE(c.backAfter);
        Engine::Get().Reset();
        DialogTestScene scene = MakeScene();
        Offline();
        int actions = 0;
        UIManager::CheckAndShowNoInternetDialog([&] { ++actions; });
        Engine::Get().StepSeconds(c.backAfter, FRAME);
        Online();
        // Stops 3 frames before the expected test. For the 1.1 s case that is 1.1 + 0.35 = 1.45 s,
        // and the 6 frames that follow reach 1.55 s, so the action must fall between the two.
        Engine::Get().StepSeconds(c.closesAt - c.backAfter - 3 * FRAME, FRAME);
        EXPECT_EQ(actions, 0);
        // The test runs the action at once, then the dialog fades for 0.15 s and closes.
        Engine::Get().StepSeconds(6 * FRAME, FRAME);
        EXPECT_EQ(actions, 1);
        Engine::Get().StepSeconds(DialogNoInternet::CLOSE_FADE + 2 * FRAME, FRAME);
        EXPECT_FALSE(NoInternetOpen());
        // Two more seconds would hold four further half-second tests, so a loop that survived the
        // closing would raise the count.
        Engine::Get().StepSeconds(2.0f, FRAME);
        EXPECT_EQ(actions, 1);
    }
}

TEST_F(FoundationDialogsTest, GotItStopsTestingClicksClosesAndRunsTheActionOncePerShow) {
    DialogTestScene scene = MakeScene();
    Offline();
    int actions = 0;
    UIManager::CheckAndShowNoInternetDialog([&] { ++actions; });
    auto* dialog = dynamic_cast<DialogNoInternet*>(UIManager::GetOpenDialog(UIDialogName::DialogNoInternet));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWaiting());
    // Still ahead of the first connection test at 1.0 s, so only the button can have caused the
    // action counted below.
    Engine::Get().StepSeconds(0.4f, FRAME);

    // Pressed through the template's button.
    auto* button = dialog->GetComponentInChildren<engine::Button>();
    ASSERT_NE(button, nullptr);
    // Click sound, action and end of waiting are all checked before another frame is stepped, so
    // the handler must do them synchronously and leave only the fade for later.
    button->onClick.Invoke();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(dialog->IsWaiting());
    Online();  // the connection returning now must not answer a second time
    Engine::Get().StepSeconds(2.0f, FRAME);
    EXPECT_FALSE(NoInternetOpen());
    EXPECT_EQ(actions, 1);
    // The closing fade stops at an alpha of 0.1, not 0. The dialog object outlives its closing,
    // and the next show below reuses it through the same pointer.
    EXPECT_NEAR(dialog->_canvasGroup->alpha, 0.1f, 1e-4f);

    // The connection comes back, and the player taps during the closing fade.
    Offline();
    UIManager::CheckAndShowNoInternetDialog([&] { ++actions; });
    EXPECT_FLOAT_EQ(dialog->_canvasGroup->alpha, 0.0f);  // the fade in starts again from 0
    Online();
    // Two frames past the test at 1.0 s the action has run, but the 0.15 s closing fade has not
    // ended. That is the short window in which a tap could answer a second time.
    Engine::Get().StepSeconds(1.0f + 2 * FRAME, FRAME);
    EXPECT_EQ(actions, 2);
    ASSERT_TRUE(NoInternetOpen());
    // Calls the handler directly during the fade. The count must stay at 2, because this show has
    // already been answered by the connection test.
    dialog->OnTouchedGotIt();
    Engine::Get().StepSeconds(0.5f, FRAME);
    EXPECT_EQ(actions, 2);
    EXPECT_FALSE(NoInternetOpen());
}

TEST_F(FoundationDialogsTest, ShowingTheNoInternetDialogAgainKeepsOneTestLoop) {
    DialogTestScene scene = MakeScene();
    Offline();
    int actions = 0;
    UIManager::ShowDialog(UIDialogName::DialogNoInternet, DialogNoInternet::Data([&] { ++actions; }));
    Engine::Get().StepSeconds(0.5f, FRAME);
    // ShowDialog goes straight to the open dialog, without the check that would refuse a second
    // show. If the loop started by the first show kept running beside the new one, two actions
    // would be counted. Both lambdas raise the same counter, so the test does not tell which of
    // them ran.
    UIManager::ShowDialog(UIDialogName::DialogNoInternet, DialogNoInternet::Data([&] { ++actions; }));
    Online();
    Engine::Get().StepSeconds(2.0f, FRAME);
    EXPECT_EQ(actions, 1);
    // Without a record it closes in the same way and runs nothing.
    Offline();
    // Shown with no data at all, so the dialog must cope with a missing action when the connection
    // test succeeds.
    UIManager::ShowDialog(UIDialogName::DialogNoInternet);
    Online();
    Engine::Get().StepSeconds(1.5f, FRAME);
    EXPECT_FALSE(NoInternetOpen());
    EXPECT_EQ(actions, 1);
}

TEST_F(FoundationDialogsTest, BusyOverlayShowsAndHidesAndItsSpinnerTurns) {
    DialogTestScene scene = MakeScene();
    UIManager::ShowLoading();
    auto* busy = dynamic_cast<DialogShowLoading*>(UIManager::GetOpenDialog(UIDialogName::DialogShowLoading));
    ASSERT_NE(busy, nullptr);
    auto* spinner = busy->GetComponentInChildren<LoadingSpinner>();
    ASSERT_NE(spinner, nullptr);
    ASSERT_EQ(spinner->dots.size(), 10u);
    // Fifteen frames make 0.25 s, so a quarter turn here means one full turn per second.
    Engine::Get().StepSeconds(0.25f, FRAME);
    // A quarter turn: the brightest dot is the one a quarter of the way round.
    size_t brightest = 0;
    for (size_t i = 1; i < spinner->dots.size(); ++i)
        if (spinner->dots[i]->color.a > spinner->dots[brightest]->color.a) brightest = i;
    // A quarter of 10 dots is index 2.5, which lies between two dots. The tolerance accepts 1 to
    // 3.
    EXPECT_NEAR(static_cast<float>(brightest), 2.0f, 1.0f);
    UIManager::HideLoading();
    EXPECT_FALSE(UIManager::IsDialogShowing(UIDialogName::DialogShowLoading));
}

TEST_F(FoundationDialogsTest, FadeStylesFadeFromTheRightAlpha) {
    DialogTestScene scene = MakeScene();
    Offline();
    // The dialog is opened only to get hold of a FadeDialog. The whole test steps about 0.4 s,
    // which ends before the first connection test at 1.0 s, so the dialog does not start closing
    // by itself in between.
    UIManager::CheckAndShowNoInternetDialog();
    auto* dialog = dynamic_cast<FadeDialog*>(UIManager::GetOpenDialog(UIDialogName::DialogNoInternet));
    ASSERT_NE(dialog, nullptr);
    dialog->FadeIn(0.0f);
    EXPECT_FLOAT_EQ(dialog->_canvasGroup->alpha, 0.0f);
    // The extra frame lets the 0.15 s fade reach its end value exactly, which the strict float
    // comparison below needs.
    Engine::Get().StepSeconds(0.15f + FRAME, FRAME);
    EXPECT_FLOAT_EQ(dialog->_canvasGroup->alpha, 1.0f);
    bool faded = false;
    dialog->FadeOut(0.2f, [&] { faded = true; });
    Engine::Get().StepSeconds(0.2f + 2 * FRAME, FRAME);
    EXPECT_TRUE(faded);
    EXPECT_FLOAT_EQ(dialog->_canvasGroup->alpha, 0.0f);
}

TEST_F(FoundationDialogsTest, DragThresholdFollowsTheScreenDensity) {
    struct Case {
        float dpi;
        int threshold;
    };
    // The expected values fit dpi / 35 rounded down: 420 / 35 = 12, 300 / 35 = 8.57 gives 8, and
    // 480.9 / 35 = 13.74 gives 13.
    for (Case c : {Case{420, 12}, Case{300, 8}, Case{210, 6}, Case{480.9f, 13}}) {
        SCOPED_TRACE(c.dpi);
        Engine::Get().Reset();
        // The density must be set after Reset and before the frame is stepped, because the
        // corrector has its threshold worked out once that frame has run.
        engine::Screen::SetDpi(c.dpi);
        auto* go = engine::GameObject::Create("EventSystem");
        auto* events = go->AddComponent<engine::EventSystem>();
        auto* corrector = go->AddComponent<DragCorrector>();
        Engine::Get().StepFrame(FRAME);
        EXPECT_EQ(corrector->dragTH, c.threshold);
        EXPECT_EQ(events->pixelDragThreshold, c.threshold);
    }
}

TEST_F(FoundationDialogsTest, DraggingMovesTheDialogByThePointerTravel) {
    // Plain transforms: the drag only adds pointer travel to the local position.
    auto* dialogObject = engine::GameObject::Create("Dialog");
    auto* depth = dialogObject->AddComponent<UIDepth>();
    // The handle is a child of the dialog. The drag component sits on the handle but has to find
    // the UIDepth on the parent and move that object.
    auto* handle = engine::GameObject::CreateWith<engine::RectTransform>("Handle", dialogObject->transform());
    dialogObject->transform()->SetLocalPosition({5, 7, 0});
    auto* drag = handle->AddComponent<UIDraggableDialog>();
    auto* events = engine::EventSystem::EnsureExists();
    // The drag component finds its dialogHandler by itself during this frame; the test never
    // assigns it.
    Engine::Get().StepFrame(FRAME);
    ASSERT_EQ(drag->dialogHandler.get(), depth);
    engine::PointerEventData pointer;
    pointer.position = {100, 100};
    drag->OnBeginDrag(pointer);
    // Beginning a drag selects the dialog, not the handle that was grabbed, and ending it clears
    // the selection.
    EXPECT_EQ(events->currentSelectedGameObject(), dialogObject);
    const engine::Vector3 start = dialogObject->transform()->localPosition();
    pointer.position = {130, 90};
    drag->OnDrag(pointer);
    EXPECT_EQ(dialogObject->transform()->localPosition(), start);  // no content set: no move
    drag->dialogContent = static_cast<engine::RectTransform*>(handle->transform());
    // Travel counts from the previous event at (130, 90), which gives +20 and -20. The event that
    // moved nothing must still have stored its position: measured from the start at (100, 100),
    // the move would have been +50 and -30.
    pointer.position = {150, 70};
    drag->OnDrag(pointer);
    EXPECT_FLOAT_EQ(dialogObject->transform()->localPosition().x, start.x + 20);
    EXPECT_FLOAT_EQ(dialogObject->transform()->localPosition().y, start.y - 20);
    drag->OnEndDrag(pointer);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(FoundationDialogsTest, SmallComponents) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Alert");
    auto* alert = go->AddComponent<AlertItem>();
    alert->label = go->AddComponent<engine::Label>();
    alert->label->color = {0.2f, 0.4f, 0.6f, 1.0f};
    // Only the alpha may change. Green is checked as well, to show that the label keeps its own
    // colour through the fade.
    alert->OnUpdateAlpha(0.25f);
    EXPECT_FLOAT_EQ(alert->label->color.a, 0.25f);
    EXPECT_FLOAT_EQ(alert->label->color.g, 0.4f);
    alert->OnTweenFinish();
    EXPECT_FALSE(go->activeSelf());

    auto* plain = engine::GameObject::Create("Plain");
    // An object created without a RectTransform gives null instead of a wrongly cast pointer, and
    // so does a null object.
    EXPECT_EQ(RectTransformExtensions::AsRectTransform(plain), nullptr);
    // The cast selects the GameObject overload. A bare nullptr would fit the Transform overload
    // just as well and would not compile.
    EXPECT_EQ(RectTransformExtensions::AsRectTransform(static_cast<engine::GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(RectTransformExtensions::AsRectTransform(go), go->transform());
    EXPECT_EQ(RectTransformExtensions::AsRectTransform(plain->transform()), nullptr);
}

// The toast and the no-internet dialog drawn over an empty scene. The frame is written to
// TOLVA_DOCS_DIR when it is set (the documentation picture), else to a folder of the test's own.
TEST_F(FoundationDialogsTest, HeadlessFrameShowsTheToastAndTheNoInternetDialog) {
    DialogTestScene scene = MakeScene();
    Offline();
    UIManager::CheckAndShowNoInternetDialog();
    UIManager::ShowDialog(UIDialogName::DialogMessage, DialogMessage::Data{"Check your connection", {}, false, 3.0f});
    // Lets both dialogs finish fading in, while the toast still has most of its 3 s left.
    Engine::Get().StepSeconds(0.6f, FRAME);

    const testkit::FramePicture picture("dialogs.png");
    const std::string path = picture.string();
    ASSERT_TRUE(engine::Screenshot::SaveFrame(path));
    ASSERT_TRUE(std::filesystem::exists(path));

    SDL_Surface* frame = engine::Screenshot::RenderFrameToSurface();
    ASSERT_NE(frame, nullptr);
    // Rows are reached through pitch, which counts bytes and may be larger than width times pixel
    // size. The read takes 32 bits at once, so the surface must have 4 bytes per pixel. Alpha is
    // dropped from the result.
    auto pixel = [&](int x, int y) {
        uint8_t r, g, b, a;
        const auto* row = static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch;
        SDL_GetRGBA(*reinterpret_cast<const uint32_t*>(row + x * frame->format->BytesPerPixel), frame->format, &r, &g,
                    &b, &a);
        return std::array<int, 3>{r, g, b};
    };
    const int w = frame->w, h = frame->h;
    const auto corner = pixel(5, 5);                         // dimmed background
    // y grows downwards, so subtracting 300 samples above the centre. The offsets are fixed pixels
    // and depend on the size at which the frame is rendered.
    const auto panel = pixel(w / 2, h / 2 - 300);            // the no-internet panel, near its top
    const auto button = pixel(w / 2 + 150, h / 2 + 175);     // the accent "GOT IT" button
    const auto toast = pixel(w / 2 - 200, h * 7 / 10 + 20);  // the toast bubble
    // The four samples are copies, so the surface can be freed here. The pixel lambda reads
    // through the frame pointer and must not be called after this.
    SDL_FreeSurface(frame);
    EXPECT_NE(panel, corner);
    EXPECT_GT(button[2], 150);  // accent blue
    EXPECT_NE(toast, corner);
}
