/*
 * Drives the loading side of the shell on the virtual clock: the progress bar, the overlay that
 * draws it, the scene manager, the splash and the transitions between scenes. Progress reaches the
 * overlay by two routes, a timed fill and a share of the current step, and the overlay draws
 * whichever is further on. The transitions feed the step shares while they release, fetch and
 * load, and they go away with the scene they started in. Tests that open the overlay go through
 * MySceneManager, which is kept across scene loads, so a transition has to be watched from outside
 * while frames run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/ui/FXController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "shell/OutsideServiceHooks.h"
#include "shell/UIAudioManager.h"
#include "shell/scenes/DialogLoading.h"
#include "shell/scenes/LoadingProgressBar.h"
#include "shell/scenes/LoadingTransitions.h"
#include "shell/scenes/MySceneManager.h"
#include "shell/scenes/SceneSplash.h"
#include "tests/shell/ShellTestKit.h"

namespace {

constexpr float DT = 0.125f;  // exact in binary: frame counts below are exact

class ScenesTest : public shelltest::RecordsFixture {
protected:
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine::Engine::Get().StepFrame(DT);
    }
    // Rounds to whole frames, so 0.75 s becomes 6 steps. A time that is no multiple of DT would be
    // off by up to half a frame.
    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / DT))); }
};

TEST_F(ScenesTest, BarLabelRoundsHalvesToTheEvenNeighbour) {
    // 12.5 goes down to 12 and 37.5 goes up to 38, the even neighbour in both cases. The label can
    // read 100% before the bar is full: 0.996 already does.
    const struct {
        float rate;
        const char* label;
    } cases[] = {{0.125f, "Loading 12%"}, {0.375f, "Loading 38%"}, {0.0f, "Loading 0%"},
                 {1.0f, "Loading 100%"},  {0.994f, "Loading 99%"}, {0.996f, "Loading 100%"}};
    for (const auto& c : cases) EXPECT_EQ(LoadingProgressBar::LabelFor(c.rate), c.label) << c.rate;
}

TEST_F(ScenesTest, BarTimedFillsMoveForwardOnlyOverTheirDuration) {
    // From a fill, a target and a forced duration: the time the fill takes.
    const struct {
        // A `force` of 0 means no forced duration: the fill then takes 2 s for a whole bar, in
        // proportion to the distance.
        float from, target, force, seconds;
    } cases[] = {
        {0.5f, 0.9f, 0.0f, 0.75f},  // 0.4 of the bar at 2 s a bar is 0.8 s: not there at 0.75
        {0.5f, 1.0f, 0.25f, 0.25f},
        {0.0f, 0.5f, 0.0f, 1.0f},
    };
    for (const auto& c : cases) {
        auto* bar = engine::GameObject::Create("bar")->AddComponent<LoadingProgressBar>();
        // A new bar is already empty, so only a start above zero needs a fill to get there. It is
        // forced to one frame and given two.
        if (c.from > 0.0f) {
            bar->PlayProgress(c.from, DT);
            Step(2);
        }
        ASSERT_FLOAT_EQ(bar->FillValue(), c.from);
        bar->PlayProgress(c.target, c.force);
        StepSeconds(c.seconds);
        // For 0.5 to 0.9 this is 0.4 * 2 = 0.8 s, more than the 0.75 s stepped, so the bar must
        // still be short of its target.
        const float expectedDuration = c.force > 0.0f ? c.force : std::fabs(c.target - c.from) * 2.0f;
        if (c.seconds >= expectedDuration) {
            EXPECT_FLOAT_EQ(bar->FillValue(), c.target) << c.target;
        } else {
            EXPECT_LT(bar->FillValue(), c.target) << c.target;
        }
        // One more second finishes the 0.8 s fill; the others must stay where they are.
        StepSeconds(1.0f);
        EXPECT_FLOAT_EQ(bar->FillValue(), c.target);
        EXPECT_EQ(bar->Label(), LoadingProgressBar::LabelFor(c.target));
        // A lower target is recorded but moves nothing back.
        bar->PlayProgress(c.target / 2.0f, 0.0f);
        Step(2);
        EXPECT_FLOAT_EQ(bar->FillValue(), c.target);
        // The target that was asked for and the fill that is shown can differ: after a fill to
        // 0.9, the target reads 0.45 while the bar stays at 0.9.
        EXPECT_FLOAT_EQ(bar->TweenToAmount(), c.target / 2.0f);
        engine::Object::Destroy(bar->gameObject());
        Step(1);
    }
}

TEST_F(ScenesTest, StepShareProgressMapsAStepsProgressOntoTheBar) {
    struct Probe : Loading_Base {
        // Sets the overlay that a transition would otherwise get from Perform, so the arithmetic
        // can be tested without running any steps.
        void Give(DialogLoading* overlay) { _dialogLoading = overlay; }
    };
    auto* overlayObject = engine::GameObject::Create("overlay");
    auto* overlay = overlayObject->AddComponent<DialogLoading>();
    const struct {
        // Shares are percent and are not scaled to their sum: {5, 5, 5, 55} adds up to 70, yet
        // half of its second step gives (5 + 2.5) / 100 = 0.075. The last step counts as full
        // whatever its own progress, so {60, 40} gives 1.0 at 0 as well as at 0.4.
        std::vector<float> shares;
        int nextSteps;
        float stepProgress;
        float rate;
    } cases[] = {
        {{60, 40}, 0, 0.5f, 0.3f},    {{60, 40}, 1, 0.0f, 1.0f},        {{60, 40}, 1, 0.4f, 1.0f},
        {{60, 40}, 5, 0.4f, 1.0f},    {{5, 5, 5, 55}, 1, 0.5f, 0.075f}, {{5, 5, 5, 55}, 2, 1.0f, 0.15f},
        {{80, 5, 15}, 0, 1.0f, 0.8f},
    };
    for (const auto& c : cases) {
        auto* probe = engine::GameObject::Create("probe")->AddComponent<Probe>();
        probe->AllocateStepPercent(c.shares);
        for (int i = 0; i < c.nextSteps; ++i) probe->NextStep();
        // Five calls on two shares must stop at index 1 and not run past the end of the list.
        EXPECT_LE(probe->CurStep(), static_cast<int>(c.shares.size()) - 1);
        probe->OnProgress(c.stepProgress);
        EXPECT_FLOAT_EQ(probe->TotalProgress(), 0.0f) << "no overlay: nothing moves";
        probe->Give(overlay);
        probe->OnProgress(c.stepProgress);
        // Read from the probe and not from the overlay, which all the cases share and which may
        // already be further on than this case's rate.
        EXPECT_NEAR(probe->TotalProgress(), c.rate, 1e-6f);
        engine::Object::Destroy(probe->gameObject());
    }
}

TEST_F(ScenesTest, OverlayLabelAndSliderMoveForwardUnlessForced) {
    auto* overlay = engine::GameObject::Create("overlay")->AddComponent<DialogLoading>();
    overlay->SetProcess(0.5f, false);
    EXPECT_EQ(overlay->Label(), "Loading 50%");
    // Lower than the 0.5 already shown and not forced, so neither the label nor the slider may
    // change.
    overlay->SetProcess(0.456f, false);
    EXPECT_EQ(overlay->Label(), "Loading 50%");
    EXPECT_FLOAT_EQ(overlay->SliderValue(), 0.5f);
    overlay->SetProcess(0.456f, true);
    // The label cuts the fraction off: 45.6 gives 45, where the progress bar's own label would
    // round to 46.
    EXPECT_EQ(overlay->Label(), "Loading 45%");
    EXPECT_FLOAT_EQ(overlay->SliderValue(), 0.456f);
    overlay->SetMinRate(0.2f);
    overlay->SetProcess(0.0f, true);
    // The minimum holds even against a forced lower value.
    EXPECT_FLOAT_EQ(overlay->SliderValue(), 0.2f);
}

TEST_F(ScenesTest, TheOverlayStartsFromZeroEachTimeItIsShown) {
    MySceneManager* manager = MySceneManager::Instance();
    MySceneManager::ShowLoadingOverlay(true);
    DialogLoading* overlay = MySceneManager::OpenOverlay();
    ASSERT_NE(overlay, nullptr);
    // Both progress models are brought to full, so a leftover from either one would show when the
    // overlay opens again.
    overlay->PlayProgress(1.0f, 0.25f);
    overlay->SetProcess(1.0f, false);
    StepSeconds(0.5f);
    ASSERT_FLOAT_EQ(overlay->ProgressBar()->FillValue(), 1.0f);
    overlay->DelayThenHide(0.25f, {});
    // Covers the 0.25 s delay and the hide that follows it.
    StepSeconds(1.0f);
    EXPECT_EQ(MySceneManager::OpenOverlay(), nullptr);
    MySceneManager::ShowLoadingOverlay();
    overlay = MySceneManager::OpenOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Label(), "Loading 0%");
    // The bar is not compared with exact zero because a new show starts a fill towards 0.1
    // straight away; the bound is just above that target.
    EXPECT_LT(overlay->ProgressBar()->FillValue(), 0.11f);
    EXPECT_FLOAT_EQ(overlay->ProgressBar()->TweenToAmount(), 0.1f);
    (void)manager;
}

TEST_F(ScenesTest, AStarTwinklesOverTheOverlaysMarkWhileItIsUp) {
    MySceneManager::ShowLoadingOverlay(true);
    DialogLoading* overlay = MySceneManager::OpenOverlay();
    ASSERT_NE(overlay, nullptr);
    FXController* star = overlay->LogoStar();
    ASSERT_NE(star, nullptr);
    EXPECT_TRUE(star->IsRunning());
    EXPECT_FALSE(star->_image->enabled()) << "hidden until its first pass";
    bool shown = false;
    // Forty frames give the star up to 5 s; the loop ends at the first frame in which it is seen.
    for (int frame = 0; frame < 40 && !shown; ++frame) {
        Step(1);
        shown = star->_image->enabled();
    }
    EXPECT_TRUE(shown) << "the star shows within its longest wait and a pass";
    overlay->DelayThenHide(0.0f, {});
    StepSeconds(1.0f);
    EXPECT_EQ(MySceneManager::OpenOverlay(), nullptr);
    // The star is still read after the hide, so this relies on the overlay being switched off with
    // its objects kept, not destroyed.
    EXPECT_FALSE(star->gameObject()->activeInHierarchy()) << "it goes with the overlay";
}

TEST_F(ScenesTest, TheOverlayDrawsTheFurtherOfItsTwoProgressModels) {
    MySceneManager::Instance();
    MySceneManager::ShowLoadingOverlay(false);
    DialogLoading* overlay = MySceneManager::OpenOverlay();
    ASSERT_NE(overlay, nullptr);
    // The drawn slider and label are read from the overlay's object tree, because the two progress
    // models behind them can hold different values.
    engine::Slider* bar = overlay->gameObject()->GetComponentInChildren<engine::Slider>();
    engine::Transform* percent = overlay->transform()->Find("LoadingCanvas")->Find("Percent");
    ASSERT_TRUE(bar && percent);
    engine::Label* label = percent->gameObject()->GetComponent<engine::Label>();
    ASSERT_NE(label, nullptr);
    // Shown: the timed bar heads for 0.1 from an empty bar.
    EXPECT_LT(bar->value(), 0.11f);
    // The cases build on one another on the same overlay: the fill stands at 0.5 when the step
    // share passes it with 0.755, and then the fill passes that with 0.875. Reordering them would
    // change the drawn values.
    const struct {
        float fill;  // timed fill target, played over 0.25 s; 0: none
        float step;  // step-share rate; 0: none
        float drawn;
        const char* text;
    } cases[] = {
        {0.5f, 0.0f, 0.5f, "Loading 50%"},      // the timed fill leads
        {0.0f, 0.755f, 0.755f, "Loading 75%"},  // the step share overtakes it (its label is floored)
        {0.875f, 0.0f, 0.875f, "Loading 88%"},  // the fill again, rounded half to even
    };
    for (const auto& c : cases) {
        if (c.fill > 0.0f) overlay->PlayProgress(c.fill, 0.25f);
        if (c.step > 0.0f) overlay->SetProcess(c.step, false);
        // The fill needs two frames for its 0.25 s; four are run so that it has settled.
        StepSeconds(0.5f);
        EXPECT_NEAR(bar->value(), c.drawn, 1e-5f) << c.text;
        EXPECT_EQ(label->text(), c.text);
    }
}

TEST_F(ScenesTest, SceneLoadWaitsItsDelayThenRecordsTheSceneItLeaves) {
    engine::SceneManager::RegisterScene("scene_a", [](engine::Scene&) {});
    engine::SceneManager::RegisterScene("scene_b", [](engine::Scene&) {});
    // Must be the active scene before the load below is asked for, since its name is what
    // LastScene has to pick up.
    engine::SceneManager::LoadScene("scene_a");
    MySceneManager* manager = MySceneManager::Instance();
    // A value that is no scene's name shows whether LastScene has been written yet.
    MySceneManager::LastScene = "none";
    int completed = 0;
    std::vector<float> progress;
    manager->LoadScene(
        "scene_b", [&](float p) { progress.push_back(p); }, [&] { ++completed; }, 0.0f);
    EXPECT_EQ(MySceneManager::LastScene, "none") << "taken after the delay, not when asked";
    // Even a delay of 0 is served by the next frame and not inside the call.
    Step(1);
    EXPECT_EQ(MySceneManager::LastScene, "scene_a");
    // Runs up to 20 frames (2.5 s) and stops at the first completion.
    for (int i = 0; i < 20 && !completed; ++i) Step(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "scene_b");
    EXPECT_FALSE(progress.empty());
    EXPECT_NE(manager, nullptr);
    EXPECT_TRUE(MySceneManager::IsInstanceValid()) << "the scene manager is kept across loads";
}

TEST_F(ScenesTest, SplashWaitsOutItsShortestTimeAndAFailedStepEndsTheChain) {
    // Seconds the test steps take, and when the game-start routine begins.
    const struct {
        // `startAtMost` is the later of the step time and the 1 s minimum, plus some frames of
        // slack: one when the minimum decides, two when the step does. It is not read for the
        // failing case.
        float stepSeconds;
        bool fail;
        float startAtMost;
        bool starts;
    } cases[] = {
        {0.25f, false, 1.0f + DT, true},     // early steps still wait out 1 s from the start
        {1.5f, false, 1.5f + 2 * DT, true},  // late steps lead straight to it
        {0.25f, true, 0.0f, false},          // onFailed ends the chain: the splash stays
    };
    for (const auto& c : cases) {
        // The builder refers to the current case, so the scene is registered again and loaded
        // within the same pass of the loop.
        engine::SceneManager::RegisterScene("scene_splash_test", [&c](engine::Scene&) {
            auto* splash = engine::GameObject::Create("splash")->AddComponent<SceneSplash>();
            // Has to be set before the splash starts, so that it runs just the two steps added
            // here.
            splash->fillDefaultSteps = false;
            splash->_steps.push_back([splash, &c](auto onFailed, auto onDone) {
                // The timer fires after the step function has returned, so both callbacks are
                // copied into it.
                engine::Timers::Set(splash, c.stepSeconds, splash, "step", [onFailed, onDone, &c] {
                    if (c.fail)
                        onFailed();
                    else
                        onDone();
                });
            });
            splash->_steps.push_back([splash](auto, auto) { splash->StepLast(); });
        });
        engine::SceneManager::LoadScene("scene_splash_test");
        SceneSplash* splash = engine::World::Get().FindObjectOfType<SceneSplash>();
        ASSERT_NE(splash, nullptr);
        const float start = engine::Time::time();
        // Longer than the latest permitted start (1.75 s), so a start that has not come by now is
        // not coming.
        StepSeconds(3.0f);
        // A failed first step leaves the index at 0, because the second step is entered through
        // onDone alone.
        EXPECT_EQ(splash->CurrentStep(), c.fail ? 0 : 1) << c.stepSeconds;
        if (c.starts) {
            EXPECT_GE(splash->GameStartTime() - start, 1.0f - 1e-4f) << c.stepSeconds;
            EXPECT_LE(splash->GameStartTime() - start, c.startAtMost + 1e-4f) << c.stepSeconds;
            EXPECT_NE(MySceneManager::OpenOverlay(), nullptr) << "the game start opens the overlay";
            EXPECT_TRUE(engine::Input::touchTrackingEnabled()) << "the game start turns finger tracking on";
        } else {
            // A negative time means that the game start has not begun.
            EXPECT_LT(splash->GameStartTime(), 0.0f);
        }
    }
}

TEST_F(ScenesTest, EachSongBoundTransitionTakesItsStepsInOrder) {
    MySceneManager::RegisterScenes();
    // An empty starting scene: its name differs from `endScene`, so the wait loop below really has
    // a change to wait for.
    engine::SceneManager::RegisterScene("scene_test_loading", [](engine::Scene&) {});
    const struct {
        const char* name;
        // Adds the transition to the given object, starts it without an overlay and returns it as
        // its base, so one loop can follow different kinds.
        std::function<Loading_Base*(engine::GameObject*)> perform;
        std::vector<std::string> steps;
        const char* endScene;
    } cases[] = {
        {"back home",
         [](engine::GameObject* o) {
             auto* t = o->AddComponent<Loading_ActionPhase2Home>();
             t->Perform(nullptr);
             return t;
         },
         {"release-assets", "release-song", "load-home"},
         MySceneManager::SCENE_HOME},
        {"home to play without a song",
         [](engine::GameObject* o) {
             auto* t = o->AddComponent<Loading_Home2ActionPhase>();
             t->Perform(nullptr, nullptr);
             return t;
         },
         // No song: the fetch fails three times (two retries 1 s apart), then home.
         {"release-assets", "fetch-song", "fetch-failed", "fetch-song", "fetch-failed", "fetch-song", "fetch-failed",
          "load-home"},
         MySceneManager::SCENE_HOME},
    };
    for (const auto& c : cases) {
        engine::SceneManager::LoadScene("scene_test_loading");
        MySceneManager::Instance();
        // A weak reference, because the transition is destroyed with its scene and is still asked
        // about afterwards.
        engine::WeakRef<Loading_Base> transition = c.perform(engine::GameObject::Create("loading"));
        std::vector<std::string> seen;
        for (int i = 0; i < 80 && engine::SceneManager::ActiveSceneName() != c.endScene; ++i) {
            // Copied before every frame: once home is active the transition is gone, and the last
            // copy is all that is left of its steps.
            if (transition) seen = transition->StepsTaken();
            Step(1);
        }
        EXPECT_EQ(seen, c.steps) << c.name;
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.endScene) << c.name;
        EXPECT_FALSE(transition) << "gone with the loading scene";
    }
}

TEST_F(ScenesTest, BackHomeRetriesTheAdStartAndTheHidePlaysTheEndOfLoadingSound) {
    MySceneManager::RegisterScenes();
    engine::SceneManager::RegisterScene("scene_test_loading", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("scene_test_loading");
    UIAudioManager* audio = UIAudioManager::Instance();
    // Twenty seconds of silence: a sound once started is still playing, and still holds the clip,
    // when the holders are counted.
    auto clip = engine::AudioClip::Create("stop-loading", 48000 * 20, 1, 48000);
    clip->SetData(std::vector<float>(48000 * 20, 0.0f), 0);
    audio->_audioStopLoading = clip;
    int adStarts = 0;
    OutsideServiceHooks::Installed().retryAdsStart = [&adStarts] { ++adStarts; };
    MySceneManager::ShowLoadingOverlay(false);
    // Taken after the audio manager got its own reference, so any rise above this number comes
    // from playback.
    const long holders = clip.use_count();
    auto* transition = engine::GameObject::Create("loading")->AddComponent<Loading_ActionPhase2Home>();
    transition->Perform(MySceneManager::OpenOverlay());
    for (int i = 0; i < 80 && engine::SceneManager::ActiveSceneName() != MySceneManager::SCENE_HOME; ++i) Step(1);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), MySceneManager::SCENE_HOME);
    Step(1);  // the load's completion comes in the frame after the scene
    EXPECT_EQ(adStarts, 1) << "once, when home is in";
    EXPECT_EQ(clip.use_count(), holders) << "no end-of-loading sound before the hide";
    // Gives the overlay time to hide, and is far shorter than the clip.
    StepSeconds(1.0f);
    EXPECT_EQ(MySceneManager::OpenOverlay(), nullptr);
    EXPECT_GT(clip.use_count(), holders) << "the end-of-loading sound plays as the overlay hides";
    // Checked again after the hide, which must not start the ads a second time.
    EXPECT_EQ(adStarts, 1);
}

TEST_F(ScenesTest, SongListRetriesWaitLongerEachTimeUpToACap) {
    // The wait doubles from 1 s: the fifth failure gives 16 s, and the sixth would give 32 but is
    // held at 30. Forty failures check that the cap still holds where plain doubling would give
    // 2^39 s.
    const struct {
        int failures;
        float seconds;
    } cases[] = {{1, 1.0f}, {2, 2.0f}, {3, 4.0f}, {5, 16.0f}, {6, 30.0f}, {40, 30.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Loading_Slash2Home::RetryDelay(c.failures), c.seconds) << c.failures;
}

}  // namespace
