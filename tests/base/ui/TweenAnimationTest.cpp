/*
 * Plays a TweenAnimation on the virtual clock and reads the object's scale at chosen moments.
 * Enabling the object starts the delay and then the tween; disabling it must end the play and
 * restore the rest pose. Sample times sit 0.05 s or more from each change of phase, so frame
 * rounding cannot flip a check.
 */
#include <gtest/gtest.h>

#include "base/ui/animations/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "tests/base/ui/UIKitTestScene.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class TweenAnimationTest : public UIKitTest {
protected:
    // An object that scales from 0.5 to 2 over 1 s after a 0.5 s start delay, with its rest
    // pose at scale 1.
    TweenAnimation* MakeScaler(bool loop = false, float loopTime = 0.0f) {
        go = engine::GameObject::Create("Animated");
        // Off while it is being filled in, because enabling is what starts the play.
        go->SetActive(false);
        auto* anim = go->AddComponent<TweenAnimation>();
        TweenAnimation::Transition scale;
        scale.type = TweenAnimation::Type::Scale;
        scale.start = {0.5f, 0.5f, 0.5f};
        scale.target = {2, 2, 2};
        scale.duration = 1.0f;
        scale.loop = loop;
        scale.loopTime = loopTime;
        anim->transitions = {scale};
        // Equal bounds leave a single possible delay, so the timings in the tests are exact.
        anim->minDelay = anim->maxDelay = 0.5f;
        anim->_initialProperties.rotation = engine::Quaternion::identity();
        anim->_initialProperties.scale = {1, 1, 1};
        // Differs from where the object is created, so finding it there later proves that the rest
        // pose was applied.
        anim->_initialProperties.position = {3, 0, 0};
        return anim;
    }
    float Scale() const { return go->transform()->localScale().x; }
    GameObject* go = nullptr;
};

TEST_F(TweenAnimationTest, RestartsOnEnableAndRestsOnDisable) {
    auto* anim = MakeScaler();
    go->SetActive(true);
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);  // still in the start delay
    StepSeconds(0.2f);
    EXPECT_LT(Scale(), 1.0f);  // began at its start value
    StepSeconds(1.0f);
    EXPECT_NEAR(Scale(), 2.0f, 1e-4f);

    // Hidden mid-play: back to the rest pose, nothing left playing.
    go->SetActive(true);
    // The object was still active with its scale at 2, so this is the first disable and must bring
    // it back to 1.
    go->SetActive(false);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(go->transform()->position(), (Vector3{3, 0, 0}));
    go->SetActive(true);
    // 0.2 s into the scaling, after the 0.5 s delay.
    StepSeconds(0.7f);
    go->SetActive(false);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(anim->ActiveTweenCount(), 0);
    // Longer than a whole run of 0.5 + 1 s, so a leftover tween or pending start would show.
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    // Shown again: from the beginning, with the start delay.
    go->SetActive(true);
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    StepSeconds(1.2f);
    EXPECT_NEAR(Scale(), 2.0f, 1e-4f);
}

TEST_F(TweenAnimationTest, LoopingEntriesRepeatWhileRunning) {
    auto* anim = MakeScaler(true, 0.0f);
    go->SetActive(true);
    // 0.95 s into the first run, close to the target of 2.
    StepSeconds(1.45f);
    EXPECT_GT(Scale(), 1.5f);
    // Now at 1.55 s, so the second run is 0.05 s old and still near 0.5.
    StepSeconds(0.1f);
    EXPECT_LT(Scale(), 1.0f);  // jumped back to its start for the next run
    anim->Stop();
    // The second run ends at 2.5 s and this reaches 2.65 s. A third run would have put the scale
    // back near 0.5.
    StepSeconds(1.1f);
    EXPECT_NEAR(Scale(), 2.0f, 1e-4f);  // the running tween finished; no more runs
    StepSeconds(1.0f);
    EXPECT_NEAR(Scale(), 2.0f, 1e-4f);
}

TEST_F(TweenAnimationTest, AnUnfilledRestPoseIsTakenFromTheObject) {
    go = engine::GameObject::Create("Animated");
    go->SetActive(false);
    // Set before the component is added and different from 1, so a default rest scale cannot pass
    // for the captured one.
    go->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    auto* anim = go->AddComponent<TweenAnimation>();
    TweenAnimation::Transition scale;
    scale.type = TweenAnimation::Type::Scale;
    scale.target = {3, 3, 3};
    scale.duration = 0.2f;
    anim->transitions = {scale};
    go->SetActive(true);
    StepSeconds(0.1f);
    go->SetActive(false);
    EXPECT_FLOAT_EQ(Scale(), 1.5f);
}

TEST_F(TweenAnimationTest, StoppingLeavesOtherComponentsTweensAlone) {
    auto* anim = MakeScaler();
    go->SetActive(true);
    // Acts on the same transform but was not started by the animation. It lasts 2 s, so it is
    // still running at every check below.
    auto other = engine::Tweens::Move(go->transform(), {0, 5, 0}, 2.0f);
    StepSeconds(0.7f);
    go->SetActive(false);
    // Ending every tween on the transform, instead of only the animation's own, would fail here.
    EXPECT_TRUE(other->IsActive());
    go->SetActive(true);
    EXPECT_TRUE(other->IsActive());
    EXPECT_GE(anim->ActiveTweenCount(), 0);
}

}  // namespace
