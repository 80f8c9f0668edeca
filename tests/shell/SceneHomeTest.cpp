// The home scene's start (what a player sees first, the permission prompt and the reward
// check) and the first-run tutorial's tooltips, on the virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/dialogs/FadeDialog.h"
#include "base/dialogs/UIDialogManager.h"
#include "base/dialogs/UIManager.h"
#include "common/InGameMessageType.h"
#include "common/RunFlag.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Services.h"
#include "engine/ui/RectTransform.h"
#include "shell/OutsideServiceHooks.h"
#include "shell/PlayerMe.h"
#include "shell/ShellAnalytics.h"
#include "shell/TutorialManager.h"
#include "shell/scenes/HomeScene.h"
#include "shell/scenes/MySceneManager.h"
#include "shell/scenes/SceneHome.h"
#include "tests/base/DialogTestScene.h"
#include "tests/shell/ShellTestKit.h"

namespace {

// A delay of 0.25 s is exactly two frames and 1 s exactly eight. A 0.15 s delay is no multiple, so
// checks on it leave room for one more frame.
constexpr float DT = 0.125f;  // exact in binary: the delays below fall on frame edges

// The home song list as the scene sees it.
struct FakeScreen : BaseScreenController {
    // Counts from zero for every home entry, because the scene builder adds a new FakeScreen each
    // time.
    int shows = 0;
    void OnShow(const std::any&) override { ++shows; }
};

// Adds nothing to FadeDialog: the tests ask just whether a dialog of a given name is showing, so
// the templates need no content.
struct FakeDialog : FadeDialog {};

// A tooltip that records what the tutorial manager asked of it.
struct FakeTooltip : TutorialTooltip {
    // Keeps the requests in order. "fade" stands for TweenHide and "hide" for Hide, so a test can
    // tell a tweened exit from an immediate one.
    std::vector<std::string> calls;
    bool visible = false;
    void TweenShow() override {
        calls.push_back("show");
        visible = true;
    }
    void TweenHide() override {
        calls.push_back("fade");
        visible = false;
    }
    void Hide() override {
        calls.push_back("hide");
        visible = false;
    }
    // Reports the tween as complete as soon as TweenShow has run, so a tap in the very next frame
    // already finds the tooltip ready to move on.
    bool IsVisiblingAndCompletedTween() const override { return visible; }
};

// Stands in for the platform's notification service and grants at once, so the time of a request
// depends on the scene's own delays and not on a user's answer.
class RecordingNotifications : public engine::NotificationService {
public:
    int requests = 0;
    void Initialize() override {}
    void RequestPermission(std::function<void(engine::NotificationPermission)> done) override {
        // Counted before the callback runs and even without a callback, so the number is that of
        // requests made, not of answers given.
        ++requests;
        if (done) done(engine::NotificationPermission::Granted);
    }
    engine::NotificationPermission Permission() const override { return engine::NotificationPermission::Granted; }
    int Schedule(const engine::LocalNotification&) override { return 0; }
    void CancelAll() override {}
    std::vector<engine::ScheduledNotification> Scheduled() const override { return {}; }
};

// Keeps what the tests read back, the funnel names and the home appearances, and drops the rest.
class RecordingAnalytics : public ShellAnalytics {
public:
    std::vector<std::string> funnels;
    int homeAppear = 0;
    void Init(std::function<void()> done) override {
        // Calls back before Init returns, so nothing that waits for analytics holds up the virtual
        // clock.
        if (done) done();
    }
    bool Initialized() const override { return true; }
    void FunnelOnceBeforePlayerModel(const std::string&) override {}
    // Does not filter repeats in spite of its name: a funnel reported twice appears twice, and the
    // exact list comparisons in the tests would then fail.
    void FunnelOnce(const std::string& name) override { funnels.push_back(name); }
    void Event(const std::string&) override {}
    void AfterSplashScreen() override {}
    void LoadingStart() override {}
    void LoadingEnd() override {}
    void HomeAppear() override { ++homeAppear; }
};

// Runs the real home scene with its neighbours replaced: the song list, the dialogs, notifications
// and analytics are fakes that record calls. SetUp must finish before EnterHome, since the scene's
// build and start use all of these.
class SceneHomeTest : public shelltest::RecordsFixture {
protected:
    void SetUp() override {
        RecordsFixture::SetUp();
        me = PlayerMe::Instance();
        me->LoadModels();
        notifications = std::make_shared<RecordingNotifications>();
        engine::Services::SetNotifications(notifications);
        ShellAnalytics::Install(&analytics);
        auto& hooks = OutsideServiceHooks::Installed();
        hooks.startNotifications = [this] { ++notifyStarts; };
        // Stores the virtual time rather than a count: the vector's size tells how often the check
        // ran and its entry tells when.
        hooks.checkNotificationReturn = [this] { rewardChecks.push_back(engine::Time::time()); };
        // The dialogs are looked up by prefab path, so the fakes are registered under the same
        // prefix and name. The lambda copies the pointer to a string literal, which outlives the
        // loop.
        for (const char* name : {"DialogTutorialSelectSong", "DialogDevMode"})
            engine::Templates::Register(
                std::string(UIDialogManager::DIALOG_PREFAB_LOCATION) + name, [name](engine::Transform* parent) {
                    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
                    go->AddComponent<FakeDialog>();
                    return go;
                });
        // The dialog front end kept across scenes, as the game has it.
        dialogs = std::make_unique<DialogTestScene>(
            std::vector<ControllerSetup>{{UIDialogName::DialogTutorialSelectSong}, {UIDialogName::DialogDevMode}});
        // EnterHome loads a scene; without this the canvas would go with the scene being left, and
        // the dialog checks with it.
        engine::SceneManager::DontDestroyOnLoad(dialogs->canvas);
        HomeScene::AddBuilder("fake-screen", [this](engine::Scene&) {
            screen = engine::GameObject::Create("Screen")->AddComponent<FakeScreen>();
            // Puts the fake in the controller's song list slot while the scene is being built, so
            // that the home start already finds it there. The controller has to exist by the time
            // this builder runs.
            HomeScene::Controller()->_screenSongList = screen;
        });
        // Only the home scene: the other scenes' builders would start the game's own flow.
        engine::SceneManager::RegisterScene(MySceneManager::SCENE_HOME, [](engine::Scene& s) { HomeScene::Build(s); });
    }
    // Removes exactly the two names SetUp registered, before the base fixture is torn down, so
    // later tests don't get these fakes.
    void TearDown() override {
        for (const char* name : {"DialogTutorialSelectSong", "DialogDevMode"})
            engine::Templates::Unregister(std::string(UIDialogManager::DIALOG_PREFAB_LOCATION) + name);
        RecordsFixture::TearDown();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine::Engine::Get().StepFrame(DT);
    }
    void EnterHome() {
        // Cleared first, so a home scene that was not built shows as a null screen instead of the
        // one left from the previous entry.
        screen = nullptr;
        engine::SceneManager::LoadScene(MySceneManager::SCENE_HOME);
        // One frame lets the new scene start; the tests count their delays from the end of it.
        Step(1);
    }

    PlayerMe* me = nullptr;
    std::unique_ptr<DialogTestScene> dialogs;
    FakeScreen* screen = nullptr;
    std::shared_ptr<RecordingNotifications> notifications;
    RecordingAnalytics analytics;
    int notifyStarts = 0;
    std::vector<float> rewardChecks;
};

TEST_F(SceneHomeTest, TheFirstScreenAndTheNormalStartFollowTheTutorialStepAndTheRecord) {
    // The last four flags are the expected results. At step 5 the record was never asked, yet the
    // home start must not ask: there the request comes at the end of the tooltips, as the tutorial
    // tests below show.
    const struct {
        SequenceTutorialStep step;
        bool askedBefore;
        bool songList, songChoice, permission, rewardCheck;
    } cases[] = {
        {SequenceTutorialStep::Step7_DONE, false, true, false, true, true},
        {SequenceTutorialStep::Step7_DONE, true, true, false, false, true},
        {SequenceTutorialStep::Step5_Tooltip_Home_ReviewMp3, false, true, false, false, true},
        {SequenceTutorialStep::Step1_Show4TutorialSongs, false, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.step) + (c.askedBefore ? " asked before" : ""));
        me->SetSequenceTutorialStep(c.step);
        me->SetIsRequestedNotify(c.askedBefore);
        // The fixture lives through all the cases, so the counters have to start from zero in each
        // one.
        notifications->requests = notifyStarts = 0;
        rewardChecks.clear();
        EnterHome();
        ASSERT_NE(screen, nullptr);
        const float start = engine::Time::time();
        EXPECT_EQ(screen->shows, c.songList ? 1 : 0);
        EXPECT_EQ(UIManager::IsDialogShowing(UIDialogName::DialogTutorialSelectSong), c.songChoice);
        // The permission routine starts 0.25 s after the home start and asks 0.25 s later.
        Step(3);
        // Three frames are 0.375 s, still short of the 0.5 s that the two delays add up to.
        EXPECT_EQ(notifications->requests, 0);
        // Five frames in all make 0.625 s, just past the 0.5 s mark.
        Step(2);
        EXPECT_EQ(notifications->requests, c.permission ? 1 : 0);
        EXPECT_EQ(notifyStarts, c.permission ? 1 : 0);
        // The flag is never cleared here: it is true if it was set before or if this start has
        // just asked.
        EXPECT_EQ(me->IsRequestedNotify(), c.askedBefore || c.permission);
        // Nine frames in all make 1.125 s, one frame past the reward check due at 1 s.
        Step(4);
        ASSERT_EQ(rewardChecks.size(), c.rewardCheck ? 1u : 0u);
        if (c.rewardCheck) {
            EXPECT_NEAR(rewardChecks[0] - start, 1.0f, DT + 1e-4f);
        }
        // Only once per player record: the next home start asks nothing more.
        EnterHome();
        // A second entry runs for a full second, well past 0.5 s. The request counter was not
        // reset, so the same number as before means no second prompt.
        Step(8);
        EXPECT_EQ(notifications->requests, c.permission ? 1 : 0);
    }
}

TEST_F(SceneHomeTest, ContentToolOpensTheDeveloperDialogOnTheFirstShowOnly) {
    RunFlag::CONTENT_TOOL = true;
    me->SetSequenceTutorialStep(SequenceTutorialStep::Step1_Show4TutorialSongs);
    std::vector<BaseDialog*> switched;
    // The hook refers to the local vector, so it is of use only while this test runs.
    SceneHome::SetDevModeToggleGroupHook([&](BaseDialog* d) { switched.push_back(d); });
    // A precondition: this state belongs to the class and not to one scene object, and the second
    // entry below depends on it having changed.
    ASSERT_TRUE(SceneHome::IsFirstShow());
    EnterHome();
    EXPECT_EQ(screen->shows, 1);  // the song list even for a new player
    EXPECT_TRUE(UIManager::IsDialogShowing(UIDialogName::DialogDevMode));
    EXPECT_FALSE(UIManager::IsDialogShowing(UIDialogName::DialogTutorialSelectSong));
    Step(3);
    EXPECT_TRUE(switched.empty());
    // The toggle group is switched between 0.375 s and 0.625 s after the start, not at the moment
    // the dialog opens.
    Step(2);
    ASSERT_EQ(switched.size(), 1u);
    EXPECT_EQ(switched[0], UIManager::GetOpenDialog(UIDialogName::DialogDevMode));
    // Fifteen frames, 1.875 s, are past both the 0.5 s of the permission prompt and the 1 s of the
    // reward check.
    Step(10);
    EXPECT_EQ(notifications->requests, 0);  // nothing more: no normal start
    // The dialog canvas survives scene loads, so a dialog left open would still count as showing
    // after the next entry.
    UIManager::HideDialog(UIDialogName::DialogDevMode);
    Step(4);

    EnterHome();
    // This is a new screen with its own counter, so 1 means one show in this entry and not a total
    // over both.
    EXPECT_EQ(screen->shows, 1);
    EXPECT_FALSE(UIManager::IsDialogShowing(UIDialogName::DialogDevMode));
    Step(6);
    EXPECT_EQ(switched.size(), 1u);
}

TEST_F(SceneHomeTest, HidedLoadingReportsTheHomeAppearanceAndRequestPermissionStartsTheRoutine) {
    me->SetSequenceTutorialStep(SequenceTutorialStep::Step5_Tooltip_Home_ReviewMp3);
    EnterHome();
    // The message is handled inside Send, so the count can be checked without running a frame.
    engine::Messenger::Send(InGameMessageType::HIDED_LOADING);
    EXPECT_EQ(analytics.homeAppear, 1);
    engine::Messenger::Send(InGameMessageType::REQUEST_PERMISSION);
    // The message skips the first 0.25 s wait of the home start: one frame (0.125 s) is too early,
    // three (0.375 s) are past the one remaining delay.
    Step(1);
    EXPECT_EQ(notifications->requests, 0);
    Step(2);
    EXPECT_EQ(notifications->requests, 1);
    // Gone with its object: no listener is left behind.
    engine::Object::Destroy(HomeScene::Controller()->gameObject());
    // The frame lets the destruction take effect before the listeners are counted. Zero is the
    // right number because this fixture adds no listener of its own, unlike the tutorial fixture
    // below.
    Step(1);
    EXPECT_EQ(engine::Messenger::ListenerCount(InGameMessageType::REQUEST_PERMISSION), 0u);
    EXPECT_EQ(engine::Messenger::ListenerCount(InGameMessageType::HIDED_LOADING), 0u);
}

// Drives TutorialManager directly on fake tooltips, without loading the home scene, so a
// permission request is seen as a message and its time is recorded.
class TutorialManagerTest : public SceneHomeTest {
protected:
    void SetUp() override {
        SceneHomeTest::SetUp();
        auto* go = engine::GameObject::Create("Tutorial");
        for (int i = 0; i < 2; ++i) home[i] = go->AddComponent<FakeTooltip>();
        result = go->AddComponent<FakeTooltip>();
        manager = go->AddComponent<TutorialManager>();
        // The order matters: the position in this list is the number LastInHomeStep gives back.
        manager->_stepInHome = {home[0], home[1]};
        manager->_stepInResultDialog = {result};
        manager->OnTap = [this] { ++taps; };
        engine::Messenger::AddListener(InGameMessageType::REQUEST_PERMISSION,
                                       [this](const std::any&) { permissionAt.push_back(engine::Time::time()); });
        Step(1);
    }
    // Queues the taps at the current real time and then runs the frame in which the manager sees
    // them. Finger i lands at x = 100 + 200 * i, so two fingers would be at 100 and 300.
    void Tap(int fingers = 1) {
        const double t = engine::Time::realtimeSinceStartupAsDouble();
        for (int i = 0; i < fingers; ++i) engine::ScriptedInput::Tap(t, {100.0f + 200.0f * i, 300});
        Step(1);
    }
    // Forgets the calls but leaves `visible` alone, since the manager still reads it to decide
    // what the next tap does.
    void ClearCalls() {
        for (auto* v : {home[0], home[1], result}) v->calls.clear();
    }

    FakeTooltip* home[2] = {};
    FakeTooltip* result = nullptr;
    TutorialManager* manager = nullptr;
    int taps = 0;
    std::vector<float> permissionAt;
};

TEST_F(TutorialManagerTest, HomeTooltipsRunFromTheStoredStepToThePermissionRequest) {
    me->SetSequenceTutorialStep(SequenceTutorialStep::Step5_Tooltip_Home_ReviewMp3);
    int hidden = 0;
    EXPECT_TRUE(manager->ShowAtHome(false, [&] { ++hidden; }));
    // The stored step moves on when the tooltip appears, not when it is tapped away.
    EXPECT_EQ(me->GetSequenceTutorialStep(), SequenceTutorialStep::Step6_Tooltip_Home_PlayNextSong);
    EXPECT_EQ(home[0]->calls, (std::vector<std::string>{"show"}));
    EXPECT_EQ(home[1]->calls, (std::vector<std::string>{"hide"}));
    ClearCalls();

    Tap();  // tooltip 0 fades out, tooltip 1 fades in
    EXPECT_EQ(home[0]->calls, (std::vector<std::string>{"fade"}));
    EXPECT_EQ(home[1]->calls, (std::vector<std::string>{"show"}));
    // Showing the last tooltip already stores the end of the tutorial, one tap before the sequence
    // itself ends.
    EXPECT_EQ(me->GetSequenceTutorialStep(), SequenceTutorialStep::Step7_DONE);
    EXPECT_EQ(manager->LastInHomeStep(), 1);
    ClearCalls();

    Tap();  // the end: all hidden, the on-hide action, the permission request 0.15 s later
    EXPECT_EQ(home[1]->calls, (std::vector<std::string>{"fade"}));
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(manager->LastInHomeStep(), -1);
    const float end = engine::Time::time();
    // Frame edges fall at 0.125 s and 0.25 s after `end`; a 0.15 s delay is therefore served at
    // 0.25 s, inside the two bounds below.
    Step(2);
    ASSERT_EQ(permissionAt.size(), 1u);
    EXPECT_GE(permissionAt[0] - end, 0.15f - 1e-4f);  // 0.15 s later, at a frame edge
    EXPECT_LE(permissionAt[0] - end, 0.15f + DT + 1e-4f);
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(analytics.funnels, (std::vector<std::string>{"fn_home_screen_tooltip1", "fn_home_screen_tooltip2"}));

    ClearCalls();
    Tap();  // nothing is showing any more
    EXPECT_TRUE(home[0]->calls.empty() && home[1]->calls.empty());
    // OnTap runs for this tap too, although there is no tooltip to move on.
    EXPECT_EQ(taps, 3);
}

TEST_F(TutorialManagerTest, AnOutsideCallAtOtherStepsEndsTheSequenceOrDoesNothing) {
    const struct {
        SequenceTutorialStep step;
        bool ends;  // hides, runs the action and asks for the permission
    } cases[] = {
        {SequenceTutorialStep::Step7_DONE, false},
        {SequenceTutorialStep::Step3_Played1stSong, true},
        {SequenceTutorialStep::Step2_Selected1TutorialSong, true},
    };
    // Declared outside the loop because the manager keeps the action of the last case, and that
    // action still refers to this counter after the loop.
    int hidden = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.step));
        me->SetSequenceTutorialStep(c.step);
        permissionAt.clear();
        ClearCalls();
        hidden = 0;
        EXPECT_FALSE(manager->ShowAtHome(false, [&] { ++hidden; }));
        // Three frames, 0.375 s, cover the 0.15 s before the permission request.
        Step(3);
        EXPECT_EQ(hidden, c.ends ? 1 : 0);
        EXPECT_EQ(permissionAt.size(), c.ends ? 1u : 0u);
        EXPECT_EQ(home[0]->calls, c.ends ? std::vector<std::string>{"hide"} : std::vector<std::string>{});
        // Ending the sequence from outside hides the tooltips but leaves the stored step as it
        // was.
        EXPECT_EQ(me->GetSequenceTutorialStep(), c.step);
    }
    // Step 7 keeps no action: the next end of the sequence runs the one kept before.
    me->SetSequenceTutorialStep(SequenceTutorialStep::Step7_DONE);
    int kept = 0;
    hidden = 0;
    manager->ShowAtHome(false, [&] { ++kept; });
    // An empty action does not replace the kept one, so this end runs the action from the Step2
    // case. `hidden` was zeroed just above, so it counts this run alone.
    manager->ShowAtHome(true, {});
    EXPECT_EQ(kept, 0);
    EXPECT_EQ(hidden, 1);
}

TEST_F(TutorialManagerTest, TheResultTooltipShowsAtItsStepAndOnlyTheFirstFingerMovesItOn) {
    // The first finger is down before the tooltip shows, so that a second one can tap alone.
    const int first = engine::ScriptedInput::Down(engine::Time::realtimeSinceStartupAsDouble(), {100, 300});
    Step(1);
    me->SetSequenceTutorialStep(SequenceTutorialStep::Step3_Played1stSong);
    // One step too early: the call must leave the tooltip untouched.
    manager->ShowAtResultDialog();
    EXPECT_TRUE(result->calls.empty());

    me->SetSequenceTutorialStep(SequenceTutorialStep::Step4_Tooltip_Result_GoHome);
    manager->ShowAtResultDialog();
    EXPECT_EQ(result->calls, (std::vector<std::string>{"show"}));
    // Showing the result tooltip at step 4 stores step 6 directly, passing over step 5.
    EXPECT_EQ(me->GetSequenceTutorialStep(), SequenceTutorialStep::Step6_Tooltip_Home_PlayNextSong);
    EXPECT_EQ(analytics.funnels, (std::vector<std::string>{"fn_result_screen_tooltip"}));

    // A second finger alone does nothing, not even OnTap.
    ClearCalls();
    // Zeroed here because the first finger's press may already have been counted.
    taps = 0;
    engine::ScriptedInput::Tap(engine::Time::realtimeSinceStartupAsDouble(), {500, 300});
    Step(1);
    EXPECT_TRUE(result->calls.empty());
    EXPECT_EQ(taps, 0);
    // The first finger has to be lifted, or the next tap would again be a second finger and be
    // ignored. The count of 1 at the end shows that the release is no tap.
    engine::ScriptedInput::Up(first, engine::Time::realtimeSinceStartupAsDouble(), {100, 300});
    Step(1);

    Tap();
    EXPECT_EQ(result->calls, (std::vector<std::string>{"fade"}));
    EXPECT_EQ(taps, 1);
}

}  // namespace
