// The start and resume prompts, the countdown label and the missed-note bounce, on the
// virtual clock; and the saved frame of the start prompt over the play field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "SDL.h"
#include "common/InGameMessageType.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/effects/EffectTemplates.h"
#include "gameplay/effects/Missing_NotTap.h"
#include "gameplay/effects/NoteTapEffectManager.h"
#include "gameplay/notes/NoteViewBase.h"
#include "gameplay/notes/NoteViewTemplates.h"
#include "gameplay/play/CountdownSeconds.h"
#include "gameplay/play/INBLiteManager.h"
#include "gameplay/scene/GameplaySceneBuilder.h"
#include "gameplay/tutorial/TapOnFocus.h"
#include "gameplay/tutorial/TapPromptServices.h"
#include "gameplay/tutorial/TapPromptTemplates.h"
#include "gameplay/tutorial/TapToStart.h"
#include "tests/engine/TempFolder.h"

namespace {

// One frame at 60 frames a second, so a step of 0.1 s is about 6 frames.
constexpr float FRAME = 1.0f / 60.0f;

// Moves the virtual clock on in steps of FRAME. State changes only on frame boundaries, which is
// why the tests below look a few frames before or after an expected moment and not exactly at it.
void Seconds(float s) {
    engine::Engine::Get().StepSeconds(s, FRAME);
}

// Stands in for the prompts' sounds, haptics and analytics. Calls land in `calls` as plain labels
// in the order they come; the song intro keeps its flag in a list of its own, because a test needs
// the value and not just the fact of the call.
struct RecordingServices : TapPromptServices {
    std::vector<std::string> calls;
    std::vector<bool> introDetails;
    void PlayStartGameSound() override { calls.push_back("start sound"); }
    void PlayTapPerfectSound() override { calls.push_back("tap perfect"); }
    void StartGameHaptic() override { calls.push_back("haptic"); }
    void SendStartPromptAppeared() override { calls.push_back("appeared"); }
    void SendStartGameEvents() override { calls.push_back("start events"); }
    void ShowSongIntro(bool details) override { introDetails.push_back(details); }
    void HideSongIntro() override { calls.push_back("hide intro"); }
    // Compares whole labels, so a label changed above must be changed in the tests too: a check
    // for zero calls would still pass with a label that nothing records.
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

// A game manager whose answers are fixed except for `tutorial`, which a test sets before the song
// intro is due.
struct FakeGame : INBLiteManager {
    bool tutorial = false;
    bool IsWaitingForATap_ToContinue() override { return false; }
    bool IsRunningTutorial() override { return tutorial; }
    void SetPreparingForContinue() override {}
    void VisualTapOnMissingLane(int) override {}
    void MoveLaneOverlayToFinger(NoteViewBase*, engine::Vector3) override {}
};

class TapPromptsTest : public ::testing::Test {
protected:
    // The reset comes first, so that the services and listeners are made on a fresh engine. The
    // listeners hold `this` and must not be called once the fixture is gone.
    void SetUp() override {
        engine::Engine::Get().Reset();
        services = engine::GameObject::Create("services")->AddComponent<RecordingServices>();
        for (const char* id : {InGameMessageType::START_NEW_GAME, InGameMessageType::CONTINUE_GAME,
                               InGameMessageType::AP_TUTORIAL_ACTION}) {
            // Copied into a string of its own, so that each listener adds the id it was registered
            // for and does not refer to the loop variable.
            std::string name = id;
            engine::Messenger::AddListener(id, [this, name](const std::any&) { messages.push_back(name); });
        }
    }
    void TearDown() override { engine::Engine::Get().Reset(); }

    // Counts from the start of the test and is never set back: after two resume taps the expected
    // count is 2, not 1.
    int Heard(const std::string& id) const {
        return static_cast<int>(std::count(messages.begin(), messages.end(), id));
    }

    // Hands over the recorder before any frame is stepped, so that the calls of the first frames,
    // such as "appeared", are recorded as well.
    TapToStart* StartPrompt() {
        TapToStart* prompt = TapPromptTemplates::BuildTapToStart();
        prompt->_soundFXManager = services;
        return prompt;
    }

    // The prompt starts out hidden; a test has to call Show() before a resume message has any
    // effect.
    TapOnFocus* ResumePrompt() {
        TapOnFocus* prompt = TapPromptTemplates::BuildTapOnFocus();
        prompt->_soundFXManager = services;
        return prompt;
    }

    // Belongs to its game object, not to the fixture. A test that resets the engine midway has to
    // create the component again and set this pointer before it builds the next prompt.
    RecordingServices* services = nullptr;
    std::vector<std::string> messages;
};

TEST_F(TapPromptsTest, StartPromptIgnoresEarlyAndRepeatedTapsAndStartsTheGameOnce) {
    TapToStart* prompt = StartPrompt();
    // The prompt destroys itself at the end of this test. The raw pointer must not be used after
    // that, while the weak reference can still be asked.
    engine::WeakRef<TapToStart> alive = prompt;
    Seconds(0.1f);
    prompt->OnSelectMe();  // within 0.2 s of the start: ignored
    EXPECT_FALSE(prompt->Called());
    // 0.1 + 0.15 = 0.25 s since the start, about 3 frames past the 0.2 s limit.
    Seconds(0.15f);
    ASSERT_TRUE(prompt->Interactable());
    EXPECT_EQ(services->Count("appeared"), 1);
    prompt->OnSelectMe();
    // No frame passes between the two taps, so the prompt has to refuse the second one at once and
    // not from the next frame on.
    prompt->OnSelectMe();
    EXPECT_TRUE(prompt->Called());
    EXPECT_EQ(services->Count("start sound"), 1);
    EXPECT_EQ(services->Count("haptic"), 1);
    EXPECT_EQ(services->Count("start events"), 1);
    // "START_NEW_GAME" follows 0.15 s after the tap.
    Seconds(0.1f);
    EXPECT_EQ(Heard(InGameMessageType::START_NEW_GAME), 0);
    // Now about 0.2 s after the tap, past the 0.15 s delay.
    Seconds(0.1f);
    EXPECT_EQ(Heard(InGameMessageType::START_NEW_GAME), 1);
    // The prompt removes itself once its hide animation has ended.
    Seconds(0.3f);
    EXPECT_FALSE(alive.alive());
    EXPECT_EQ(Heard(InGameMessageType::START_NEW_GAME), 1);
}

TEST_F(TapPromptsTest, SongIntroOpensSevenTenthsAfterTheStartUnlessTheTapCameFirst) {
    auto* game = engine::GameObject::Create("game")->AddComponent<FakeGame>();
    TapToStart* early = StartPrompt();
    Seconds(0.5f);
    // The tap at 0.5 s comes before the intro is due at 0.7 s and must cancel it. The clock then
    // runs on to 1.5 s to show that the intro does not open late.
    early->OnSelectMe();
    EXPECT_FALSE(early->SongIntroPending());
    Seconds(1.0f);
    EXPECT_TRUE(services->introDetails.empty());

    engine::Engine::Get().Reset();
    services = engine::GameObject::Create("services")->AddComponent<RecordingServices>();
    game = engine::GameObject::Create("game")->AddComponent<FakeGame>();
    game->tutorial = true;
    TapToStart* late = StartPrompt();
    late->_gameManager = game;
    // 0.65 s is just short of 0.7 s and the next step reaches 0.75 s, so the opening is pinned
    // between the two with about 3 frames to spare on either side.
    Seconds(0.65f);
    EXPECT_TRUE(services->introDetails.empty());
    Seconds(0.1f);
    ASSERT_EQ(services->introDetails.size(), 1u);
    EXPECT_FALSE(services->introDetails[0]);  // a tutorial shows the intro without details
}

TEST_F(TapPromptsTest, StartTapQueuesATapEffectAtEachStartNote) {
    RegisterNoteViewTemplates();
    RegisterEffectTemplates();
    auto* effects = engine::GameObject::Create("effects")->AddComponent<NoteTapEffectManager>();
    TapToStart* prompt = StartPrompt();
    prompt->_effectManager = effects;
    ASSERT_EQ(prompt->_notes.size(), 2u);
    Seconds(0.3f);
    prompt->OnSelectMe();
    // Read straight after the tap, with no frame stepped: the requests wait one frame, so a step
    // here could let the manager use them up before they are checked.
    ASSERT_EQ(effects->PendingRequests().size(), 2u);
    for (const auto& r : effects->PendingRequests()) {
        EXPECT_EQ(r.direction, NoteType::Tap);
        EXPECT_EQ(r.numOfDelayFrames, 1);
        EXPECT_FALSE(r.isFail);
        EXPECT_EQ(r.data, nullptr);
    }
    // Requests follow the order of the prompt's notes, so the first request carries the position
    // of the first note.
    EXPECT_EQ(effects->PendingRequests()[0].position, prompt->_notes[0]->transform()->position());
}

TEST_F(TapPromptsTest, StartPromptTakesTheTapFromThePointer) {
    engine::Screen::SetSize(540, 960);
    TapToStart* prompt = StartPrompt();
    Seconds(0.3f);
    // The middle of the 540 x 960 screen: 540 / 2 = 270 and 960 / 2 = 480. The tap comes 0.3 s
    // after the start, when the prompt already accepts it.
    engine::PointerInput::Click({270, 480});
    Seconds(0.05f);
    EXPECT_TRUE(prompt->Called());
}

TEST_F(TapPromptsTest, ResumePromptIgnoresTheResumeMessageWhileHidden) {
    TapOnFocus* prompt = ResumePrompt();
    engine::Messenger::Send(InGameMessageType::HIDE_TAP_ON_FOCUS);
    Seconds(0.5f);
    EXPECT_EQ(Heard(InGameMessageType::CONTINUE_GAME), 0);
    EXPECT_FALSE(prompt->gameObject()->activeSelf());
}

TEST_F(TapPromptsTest, ResumeTapContinuesTheGameAndHidesThePrompt) {
    TapOnFocus* prompt = ResumePrompt();
    // Show(true) selects the swipe text and sends AP_TUTORIAL_ACTION within the call, so both can
    // be checked before a frame is stepped.
    prompt->Show(true);
    EXPECT_EQ(prompt->_textTutorial->text(), TapOnFocus::SWIPE_TEXT);
    EXPECT_EQ(Heard(InGameMessageType::AP_TUTORIAL_ACTION), 1);
    Seconds(0.5f);
    EXPECT_NEAR(prompt->_textTutorial->color.a, 1.0f, 1e-4f);
    engine::Messenger::Send(InGameMessageType::HIDE_TAP_ON_FOCUS);
    engine::Messenger::Send(InGameMessageType::HIDE_TAP_ON_FOCUS);  // a second one changes nothing
    // One from Show() and one from the first resume message; the repeated message must not make it
    // 3.
    EXPECT_EQ(Heard(InGameMessageType::AP_TUTORIAL_ACTION), 2);
    EXPECT_EQ(services->Count("tap perfect"), 0);  // the overlay was on
    Seconds(0.2f);
    // The game continues while the prompt is still on its way out: the message has gone out by 0.2
    // s, but the object is switched off only later, by 0.5 s. Code that listens for CONTINUE_GAME
    // can therefore still find the prompt active.
    EXPECT_EQ(Heard(InGameMessageType::CONTINUE_GAME), 1);
    EXPECT_TRUE(prompt->gameObject()->activeSelf());  // still hiding
    Seconds(0.3f);
    EXPECT_FALSE(prompt->gameObject()->activeSelf());
    EXPECT_EQ(Heard(InGameMessageType::CONTINUE_GAME), 1);
}

TEST_F(TapPromptsTest, APromptShownAgainDuringItsHideStaysShown) {
    TapOnFocus* prompt = ResumePrompt();
    prompt->Show(false);
    Seconds(0.5f);
    engine::Messenger::Send(InGameMessageType::HIDE_TAP_ON_FOCUS);
    Seconds(0.2f);  // half-way through the hide animation
    ASSERT_TRUE(prompt->IsHiding());
    // Showing the prompt again has to cancel the running hide. If the end of that hide still came,
    // it would switch the object off during the second that follows.
    prompt->Show(false);
    Seconds(1.0f);
    EXPECT_TRUE(prompt->gameObject()->activeSelf());
    EXPECT_TRUE(prompt->IsShown());
    // ... and the next resume tap is taken.
    engine::Messenger::Send(InGameMessageType::HIDE_TAP_ON_FOCUS);
    Seconds(0.5f);
    // One message from the interrupted hide and one from this tap.
    EXPECT_EQ(Heard(InGameMessageType::CONTINUE_GAME), 2);
    EXPECT_FALSE(prompt->gameObject()->activeSelf());
}

TEST_F(TapPromptsTest, WithoutTheOverlayTheResumeTapPlaysTheTapSoundAndTheTextIsNotDrawn) {
    TapOnFocus* prompt = ResumePrompt();
    // Switches off the drawing of the text and the band, not the prompt itself: it can still be
    // shown and still takes the resume tap.
    prompt->SetShowOverlay(false);
    EXPECT_FALSE(prompt->_textTutorial->enabled());
    EXPECT_FALSE(prompt->_topOverlay->enabled());
    prompt->Show(false);
    engine::Messenger::Send(InGameMessageType::HIDE_TAP_ON_FOCUS);
    EXPECT_EQ(services->Count("tap perfect"), 1);
}

TEST_F(TapPromptsTest, OverlayBandsGrowToTheirHeightsAndWithoutAnimationJumpThere) {
    TapOnFocus* prompt = ResumePrompt();
    auto* top = engine::AsRectTransform(prompt->_topOverlay->transform());
    prompt->Show(false);
    Seconds(0.2f);
    // The height is read from the prompt's own table, where entry 0 belongs to the top band, so
    // the test holds when the layout changes.
    const float full = prompt->_topOverlayDestinations[0];
    // A height strictly between 0 and full at 0.2 s shows that the band grows and does not jump.
    EXPECT_GT(top->sizeDelta().y, 0.0f);
    EXPECT_LT(top->sizeDelta().y, full);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(top->sizeDelta().y, full);

    TapOnFocus* instant = ResumePrompt();
    // Has to be set before Show(). With a length of zero, Show() and the hide finish inside the
    // call, so the checks below step no frames. `full` from the first prompt serves here too, as
    // both come from the same template.
    instant->_animatorLength = 0.0f;
    auto* instantTop = engine::AsRectTransform(instant->_topOverlay->transform());
    instant->Show(false);
    EXPECT_FLOAT_EQ(instantTop->sizeDelta().y, full);
    EXPECT_FLOAT_EQ(instant->_textTutorial->color.a, 1.0f);
    EXPECT_FALSE(instant->_overlayAnimator->enabled());
    engine::Messenger::Send(InGameMessageType::HIDE_TAP_ON_FOCUS);
    EXPECT_FLOAT_EQ(instantTop->sizeDelta().y, 0.0f);
    EXPECT_FALSE(instant->gameObject()->activeSelf());
}

TEST(CountdownSecondsTest, CountsDownInWholeSecondsWithAndWithoutAPrefix) {
    struct Row {
        std::string prefix;
        std::vector<std::string> texts;
    };
    // An empty prefix gives the bare number without a leading space; "Ready" is set off from the
    // number by one space.
    const Row rows[] = {{"", {"3", "2", "1", "0"}}, {"Ready", {"Ready 3", "Ready 2", "Ready 1", "Ready 0"}}};
    for (const Row& row : rows) {
        engine::Engine::Get().Reset();
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("countdown");
        auto* countdown = go->AddComponent<CountdownSeconds>();
        countdown->_txtTimeTMP = go->AddComponent<engine::Label>();
        countdown->_prefixText = row.prefix;
        // A null callback is allowed: the countdown then just stops at zero.
        countdown->SetCountdown(3, nullptr);
        // Read half-way between the whole seconds, where no frame rounding can tip it.
        std::vector<std::string> seen;
        // 30 frames are 0.5 s and each later read comes 60 frames on, so the label is read at 0.5,
        // 1.5, 2.5 and 3.5 s and shows 3, 2, 1 and 0. The last read is after the end at 3 s: the
        // label keeps its 0.
        engine::Engine::Get().StepFrames(30, FRAME);
        for (int i = 0; i < 4; ++i) {
            seen.push_back(countdown->_txtTimeTMP->text());
            engine::Engine::Get().StepFrames(60, FRAME);
        }
        EXPECT_EQ(seen, row.texts);
        EXPECT_FALSE(countdown->IsRunning());
    }
    engine::Engine::Get().Reset();
}

TEST(CountdownSecondsTest, CallsItsTimeOutOnceAndPausesWhenAsked) {
    engine::Engine::Get().Reset();
    auto* countdown = engine::GameObject::Create("countdown")->AddComponent<CountdownSeconds>();
    int timeouts = 0;
    // The callback refers to a local variable, so the countdown must not run on after this test
    // returns.
    countdown->SetCountdown(2, [&] { ++timeouts; });
    Seconds(0.5f);
    countdown->Pause();
    Seconds(5.0f);
    EXPECT_EQ(timeouts, 0);
    countdown->Resume();
    // 0.5 s of the 2 s had passed before the pause and the 5 s pause does not count. That leaves
    // 1.5 s, which 1.6 s covers.
    Seconds(1.6f);
    EXPECT_EQ(timeouts, 1);
    // Long enough for another full 2 s round, so a countdown that started over would show up as a
    // second call.
    Seconds(3.0f);
    EXPECT_EQ(timeouts, 1);
    engine::Engine::Get().Reset();
}

TEST(MissingNotTapTest, BounceSettlesAtItsRestDepthAndRewindStopsIt) {
    engine::Engine::Get().Reset();
    auto* holder = engine::GameObject::Create("holder")->AddComponent<Missing_NotTap>();
    // A depth other than zero, so that the next check proves Play() puts the holder back to its
    // origin at once, before the bounce moves it.
    holder->transform()->SetLocalPosition({0, 0, 0.3f});
    holder->Play();
    EXPECT_EQ(holder->transform()->localPosition(), (engine::Vector3{}));
    // Near the peak, where the holder is beyond its rest depth: about 0.82 against 0.64534. The
    // tolerance is wide because the depth changes from frame to frame here; the settled value
    // below is checked much more tightly.
    Seconds(0.46f);
    EXPECT_NEAR(holder->transform()->localPosition().z, 0.82f, 0.02f);
    Seconds(0.5f);
    EXPECT_NEAR(holder->transform()->localPosition().z, 0.64534f, 1e-4f);

    holder->Play();
    Seconds(0.2f);
    holder->Rewind();
    // A bounce left running would move the holder away from the origin within this second.
    Seconds(1.0f);
    EXPECT_EQ(holder->transform()->localPosition(), (engine::Vector3{}));
    engine::Engine::Get().Reset();
}

// The start prompt over the play field, saved for the documentation.
TEST_F(TapPromptsTest, StartPromptFrameOverThePlayField) {
    // Set before the scene is built, as the pixel positions below count on a frame of 540 x 960.
    engine::Screen::SetSize(540, 960);
    GameplayScene scene = GameplaySceneBuilder::Build();
    ASSERT_NE(scene.camera, nullptr);
    TapToStart* prompt = TapPromptTemplates::BuildTapToStart(scene.noteHolder);
    prompt->_soundFXManager = services;
    Seconds(0.8f);
    ASSERT_TRUE(prompt->Interactable());

    SDL_Surface* frame = engine::RenderPipeline::RenderOffscreen();
    ASSERT_NE(frame, nullptr);
    // The bands darken the top and the bottom of the screen; the prompt text is lit between.
    auto pixel = [frame](int x, int y) {
        // `y` counts from the bottom while the rows of an SDL surface start at the top, so y = 950
        // of 960 reads row 960 - 1 - 950 = 9. Rows are `pitch` bytes apart, which may be more than
        // the width times 4.
        const auto* row = static_cast<const uint8_t*>(frame->pixels) + (frame->h - 1 - y) * frame->pitch;
        return row + x * 4;
    };
    EXPECT_LT(pixel(270, 950)[0], 40);
    int lit = 0;
    for (int x = 60; x < 480; ++x)
        for (int y = 500; y < 560; ++y)
            if (pixel(x, y)[0] > 200 && pixel(x, y)[1] > 200) ++lit;
    // The searched box has 420 x 60 = 25200 pixels, so little more than 1 percent has to be
    // bright: letters cover only part of their box.
    EXPECT_GT(lit, 300);

    // The documentation picture when TOLVA_DOCS_DIR is set, else a file of the test's own.
    const testkit::FramePicture picture("gameplay-start-prompt.png");
    ASSERT_TRUE(engine::Screenshot::SaveFrame(picture.string()));
}

}  // namespace
