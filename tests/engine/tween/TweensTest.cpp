// Tweens stepped on the virtual clock: values, delays, loops, kills, sequences and the
// dropping of tweens whose object is gone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Values are built up over several frames of float time, so mid-tween checks allow a thousandth.
// Checks on a finished tween use exact float equality where the end value must be hit precisely.
constexpr float kTol = 1e-3f;

// The engine is reset before and after every test, so tweens and objects left running, such as an
// endless loop, don't reach the next one. Callbacks in the tests capture locals by reference and
// those are gone by the time TearDown runs, so TearDown must not step frames.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        Time::SetTimeScale(1.0f);
        go = GameObject::Create("mover");
        tr = go->transform();
    }
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        Engine::Get().Reset();
    }
    // Frames of at most 50 ms: the frame clock clamps longer frames.
    void Step(float seconds, int frames = 0) {
        // The small subtraction keeps float noise from adding a frame: 0.25 s / 0.05 is 5, and a
        // quotient a hair above 5 still rounds up to 5, not 6. Seconds must be above zero, because
        // the frame count is also the divisor below.
        if (frames <= 0) frames = static_cast<int>(std::ceil(seconds / 0.05f - 1e-4f));
        // The time is split evenly, so 0.35 s runs as 7 frames of 50 ms. A caller that passes its
        // own frame count must keep each frame within the clamp, or less time passes than asked
        // for.
        Engine::Get().StepFrames(frames, seconds / static_cast<float>(frames));
    }
    // Made anew in SetUp after the reset and never deleted by the fixture. A test that destroys
    // the object must not use either pointer afterwards.
    GameObject* go = nullptr;
    Transform* tr = nullptr;
};

struct EaseCase {
    int number;
    const char* name;
    float at;
    float expected;
};

TEST(Easing, NumberingNamesAndValues) {
    // Expected values follow from the curve formulas: OutQuart at 0.5 is 1 - 0.5^4 = 0.9375, and
    // InExpo is 2^-5 = 0.03125. The two InOut curves are sampled at 0.25, since at 0.5 such a
    // curve passes through 0.5 whatever its shape.
    const EaseCase cases[] = {
        {1, "Linear", 0.3f, 0.3f},           {2, "InSine", 0.5f, 0.29289f},
        {3, "OutSine", 0.5f, 0.70711f},      {5, "InQuad", 0.5f, 0.25f},
        {6, "OutQuad", 0.5f, 0.75f},         {7, "InOutQuad", 0.25f, 0.125f},
        {8, "InCubic", 0.5f, 0.125f},        {12, "OutQuart", 0.5f, 0.9375f},
        {14, "InQuint", 0.5f, 0.03125f},     {17, "InExpo", 0.5f, 0.03125f},
        {21, "OutCirc", 0.5f, 0.86603f},     {26, "InBack", 0.5f, -0.08770f},
        {30, "OutBounce", 0.5f, 0.765625f},  {31, "InOutBounce", 0.25f, 0.1171875f},
        {24, "OutElastic", 0.5f, 1.015625f},
    };
    for (const auto& c : cases) {
        Ease e = Easing::FromInt(c.number);
        EXPECT_EQ(Easing::Name(e), c.name) << c.number;
        EXPECT_NEAR(Easing::Evaluate(e, c.at), c.expected, 2e-4f) << c.name;
    }
    // Curves may leave the 0..1 range on the way, as InBack does with -0.0877, but the ends must
    // be exact so that a tween starts and lands on its own values.
    for (int n = 0; n <= 31; ++n) {
        EXPECT_FLOAT_EQ(Easing::Evaluate(static_cast<Ease>(n), 0.0f), 0.0f) << n;
        EXPECT_FLOAT_EQ(Easing::Evaluate(static_cast<Ease>(n), 1.0f), 1.0f) << n;
    }
    // Unset is a usable value that evaluates like the default ease. Numbers outside the table map
    // to it instead of being cast to an ease that doesn't exist.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Unset, 0.4f), Easing::Evaluate(Easing::kDefault, 0.4f));
    EXPECT_EQ(Easing::FromInt(32), Ease::Unset);
    EXPECT_EQ(Easing::FromInt(-1), Ease::Unset);
}

TEST_F(TweenTest, MoveStepsExactlyAndCompletesOnce) {
    int completes = 0;
    auto t = Tweens::Move(tr, {10, 0, 0}, 1.0f)->SetEase(Ease::Linear)->OnComplete([&] { ++completes; });
    Step(0.25f);
    EXPECT_NEAR(tr->position().x, 2.5f, kTol);
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_TRUE(Tweens::IsTweening(tr));
    // Runs 0.25 s past the end of the tween. The position has to stop at 10 instead of carrying on
    // to 12.5.
    Step(1.0f);
    EXPECT_FLOAT_EQ(tr->position().x, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t->IsActive());
    Step(0.5f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayWaitsAndTakesTheStartValueWhenPlayBegins) {
    Tweens::MoveLocal(tr, {0, 4, 0}, 1.0f)->SetEase(Ease::Linear)->SetDelay(0.5f);
    Step(0.25f);
    // A start value captured when the tween was created would make the last check read 2 instead
    // of 3.
    tr->SetLocalPosition({0, 2, 0});  // moved by someone else during the delay
    Step(0.25f);
    EXPECT_NEAR(tr->localPosition().y, 2.0f, kTol);
    Step(0.5f);
    EXPECT_NEAR(tr->localPosition().y, 3.0f, kTol);  // half way from 2, not from 0
}

TEST_F(TweenTest, LoopsRestartYoyoAndEndless) {
    float a = 0, b = 0, c = 0;
    int completes = 0;
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { a = v; })->SetEase(Ease::Linear)->SetLoops(3, LoopType::Restart);
    auto yoyo = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { b = v; })
                    ->SetEase(Ease::Linear)
                    ->SetLoops(2, LoopType::Yoyo)
                    ->OnComplete([&] { ++completes; });
    auto endless = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { c = v; })->SetEase(Ease::Linear)->SetLoops(-1);
    // At 1.25 s each tween is a quarter into its second run: Restart gives 0.25 again, while Yoyo
    // runs backwards from 1 and gives 0.75.
    Step(1.25f);
    EXPECT_NEAR(a, 0.25f, kTol);
    EXPECT_NEAR(b, 0.75f, kTol);  // on its way back
    Step(1.0f);
    EXPECT_NEAR(a, 0.25f, kTol);  // third run
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(yoyo->IsActive());
    // Long enough for the three-run tween to end too, so only the endless one is left. Duration
    // covers all loops, 2 x 1 s for the yoyo, and can still be read from a finished tween; -1
    // stands for endless.
    Step(100.0f);
    EXPECT_TRUE(endless->IsActive());
    EXPECT_EQ(yoyo->Duration(), 2.0f);
    EXPECT_EQ(endless->Duration(), -1.0f);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    int completes = 0;
    auto plain = Tweens::MoveX(tr, 10, 1)->SetEase(Ease::Linear)->OnComplete([&] { ++completes; });
    Step(0.5f);
    // A plain kill freezes the value where it is, half way at 5, and skips OnComplete.
    plain->Kill();
    EXPECT_NEAR(tr->position().x, 5.0f, kTol);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(plain->IsActive());
    Step(0.5f);
    EXPECT_NEAR(tr->position().x, 5.0f, kTol);

    auto done = Tweens::MoveX(tr, 20, 1)->OnComplete([&] { ++completes; });
    // Killing with completion jumps to the end value and calls OnComplete at once, before a single
    // frame has been stepped.
    done->Kill(true);
    EXPECT_FLOAT_EQ(tr->position().x, 20.0f);
    EXPECT_EQ(completes, 1);

    // Kill by target stops every tween of that transform and no other.
    auto* other = GameObject::Create("other")->transform();
    Tweens::Scale(tr, 2.0f, 1);
    Tweens::MoveY(tr, 3, 1);
    auto keep = Tweens::MoveY(other, 3, 1);
    // The count covers the scale and MoveY tweens only; the two MoveX tweens above have already
    // ended. The scale stays 1 later on because its tween never got a frame.
    EXPECT_EQ(Tweens::Kill(tr), 2);
    EXPECT_FALSE(Tweens::IsTweening(tr));
    EXPECT_TRUE(keep->IsActive());
    Step(1.0f);
    EXPECT_FLOAT_EQ(tr->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(other->position().y, 3.0f);
}

TEST_F(TweenTest, TweenOfADestroyedObjectIsDroppedSilently) {
    int calls = 0;
    auto* sprite = go->AddComponent<SpriteRenderer>();
    // Both callbacks feed one counter, so a late update shows up as well as a late completion.
    auto move = Tweens::Move(tr, {1, 1, 1}, 1)->OnComplete([&] { ++calls; })->OnUpdate([&] { ++calls; });
    auto fade = Tweens::Fade(sprite, 0, 1)->OnComplete([&] { ++calls; });
    Step(0.1f);
    Object::Destroy(go);
    Step(0.05f);  // the object goes at the end of this frame
    // The baseline is taken after the frame that removes the object, since updates during that
    // frame are still allowed. From here on the counter must stand still.
    int before = calls;
    Step(2.0f);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(move->IsActive());
    EXPECT_FALSE(fade->IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ScaledAndUnscaledClocks) {
    float scaled = 0, real = 0;
    bool scaledCall = false, realCall = false;
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; })->SetEase(Ease::Linear);
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { real = v; })->SetEase(Ease::Linear)->SetUpdate(true);
    Tweens::DelayedCall(0.5f, [&] { scaledCall = true; });
    Tweens::DelayedCall(
        0.5f, [&] { realCall = true; }, true);
    // Set after the tweens were created, so the scale has to be read as frames pass and not stored
    // at creation. With it at 0 only the two tweens on the unscaled clock advance.
    Time::SetTimeScale(0.0f);
    Step(0.6f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_NEAR(real, 0.6f, kTol);
    EXPECT_FALSE(scaledCall);
    EXPECT_TRUE(realCall);
    Time::SetTimeScale(2.0f);
    // 0.3 s at double speed is 0.6 s of scaled time: the value reaches 0.6 and the 0.5 s call is
    // due.
    Step(0.3f);
    EXPECT_NEAR(scaled, 0.6f, kTol);
    EXPECT_TRUE(scaledCall);
}

TEST_F(TweenTest, RotationShortestWayFullTurnsAndQuaternionTarget) {
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b")->transform();
    auto* c = GameObject::Create("c")->transform();
    Tweens::Rotate(a, {0, 350, 0}, 1)->SetEase(Ease::Linear);                             // shortest: -10 degrees
    Tweens::Rotate(b, {0, 360, 0}, 1, RotateMode::FastBeyond360)->SetEase(Ease::Linear);  // a whole turn
    Tweens::RotateQuaternion(c, Quaternion::AngleAxis(90, Vector3::forward()), 1)->SetEase(Ease::Linear);
    Step(0.5f);
    // Half of the -10 degree turn is -5, read back as 355; the long way round would give 175. The
    // FastBeyond360 tween is at 180, where a shortest-way turn to 360 would not have moved at all.
    EXPECT_NEAR(a->eulerAngles().y, 355.0f, 0.05f);
    EXPECT_NEAR(b->eulerAngles().y, 180.0f, 0.05f);
    EXPECT_NEAR(c->eulerAngles().z, 45.0f, 0.05f);
    Step(0.5f);
    // Compared as an angle between rotations, because after a whole turn the Euler angle may read
    // just above 0 or just below 360.
    EXPECT_NEAR(Quaternion::Angle(b->rotation(), Quaternion::identity()), 0.0f, 0.1f);
    EXPECT_NEAR(c->eulerAngles().z, 90.0f, 0.05f);
}

TEST_F(TweenTest, IntegerValueAndSpriteColour) {
    std::vector<int> seen;
    Tweens::Value(0, 10, 1.0f, [&](int v) { seen.push_back(v); })->SetEase(Ease::Linear);
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->color = Color::red();
    Tweens::Color(sprite, Color::blue(), 1.0f)->SetEase(Ease::Linear);
    // A plain float tweened through a getter and a setter. Its address serves as the target, which
    // is how IsTweening finds it below.
    float groupAlpha = 1.0f;
    Tweens::Fade(
        &groupAlpha, nullptr, [&] { return groupAlpha; }, [&](float a) { groupAlpha = a; }, 0.0f, 1.0f)
        ->SetEase(Ease::Linear);
    Step(0.35f);
    EXPECT_EQ(seen.back(), 4);  // 3.5 rounds to the even 4
    EXPECT_NEAR(sprite->color.r, 0.65f, kTol);
    EXPECT_NEAR(sprite->color.b, 0.35f, kTol);
    EXPECT_NEAR(groupAlpha, 0.65f, kTol);
    EXPECT_TRUE(Tweens::IsTweening(&groupAlpha));
    Step(1.0f);
    EXPECT_EQ(seen.back(), 10);
    EXPECT_EQ(sprite->color, Color::blue());
    EXPECT_FLOAT_EQ(groupAlpha, 0.0f);
}

TEST_F(TweenTest, SequenceAppendJoinIntervalAndCallbacks) {
    std::vector<std::string> log;
    auto s = Tweens::NewSequence();
    // Timeline: MoveX runs from 0 to 1 s with the scale joined at its start, the interval lasts
    // until 1.5 s, the callback fires there, and MoveY runs to 2.5 s. Join doesn't lengthen the
    // sequence, as the scale ends before MoveX.
    s->Append(Tweens::MoveX(tr, 4, 1)->SetEase(Ease::Linear))
        ->Join(Tweens::Scale(tr, 3, 0.5f)->SetEase(Ease::Linear))
        ->AppendInterval(0.5f)
        ->AppendCallback([&] { log.push_back("callback"); })
        ->Append(Tweens::MoveY(tr, 2, 1)->SetEase(Ease::Linear)->OnComplete([&] { log.push_back("y done"); }))
        ->OnComplete([&] { log.push_back("sequence done"); });
    EXPECT_FLOAT_EQ(s->Duration(), 2.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the children play only through the sequence
    Step(0.5f);
    EXPECT_NEAR(tr->position().x, 2.0f, kTol);
    EXPECT_NEAR(tr->localScale().x, 3.0f, kTol);
    Step(0.75f);
    EXPECT_NEAR(tr->position().x, 4.0f, kTol);
    EXPECT_FLOAT_EQ(tr->position().y, 0.0f);  // inside the interval
    EXPECT_TRUE(log.empty());
    // Now at 1.75 s: the callback at 1.5 s has fired and MoveY is a quarter through, 0.25 x 2 =
    // 0.5.
    Step(0.5f);
    EXPECT_EQ(log, std::vector<std::string>{"callback"});
    EXPECT_NEAR(tr->position().y, 0.5f, kTol);
    // Passes the end at 2.5 s within one step, and the child's OnComplete must still come before
    // that of the sequence.
    Step(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "y done", "sequence done"}));
    EXPECT_FLOAT_EQ(tr->position().y, 2.0f);
    EXPECT_FALSE(s->IsActive());
}

TEST_F(TweenTest, SequenceLoopsAndKillByTarget) {
    int callbacks = 0;
    auto s = Tweens::NewSequence();
    s->Append(Tweens::MoveX(tr, 1, 1)->SetEase(Ease::Linear))->AppendCallback([&] { ++callbacks; })->SetLoops(3);
    // Gives the sequence a target of its own so that Kill(tr) can find it. The result is 1 because
    // the child inside isn't counted separately.
    s->SetTarget(tr, tr);
    Step(2.5f);
    EXPECT_NEAR(tr->position().x, 0.5f, kTol);  // third run, half way from the start again
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(Tweens::Kill(tr), 1);
    Step(1.0f);
    EXPECT_NEAR(tr->position().x, 0.5f, kTol);

    auto yoyo = Tweens::NewSequence();
    yoyo->Append(Tweens::MoveY(tr, 2, 1)->SetEase(Ease::Linear))->SetLoops(2, LoopType::Yoyo);
    // 1.5 s is half way through the backward run, so y has come down from 2 to 1; at 2 s it is
    // back at 0 and the sequence ends.
    Step(1.5f);
    EXPECT_NEAR(tr->position().y, 1.0f, kTol);
    Step(0.5f);
    EXPECT_NEAR(tr->position().y, 0.0f, kTol);
    EXPECT_FALSE(yoyo->IsActive());
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    TweenPtr victim = Tweens::MoveY(tr, 5, 2);
    TweenPtr follower;
    // The callback runs while tweens are being updated, so both removing one and adding one must
    // be possible in the middle of that pass.
    Tweens::DelayedCall(0.2f, [&] {
        victim->Kill();
        follower = Tweens::MoveX(tr, 1, 0.5f)->SetEase(Ease::Linear);
    });
    Step(0.2f);
    ASSERT_TRUE(follower);
    EXPECT_FALSE(victim->IsActive());
    // Half of the follower's 0.5 s. The expected 0.5 means it gained no time from the frame that
    // created it.
    Step(0.25f);
    EXPECT_NEAR(tr->position().x, 0.5f, kTol);
    Tweens::KillAll();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, RestartAndPause) {
    auto t = Tweens::MoveX(tr, 2, 1)->SetEase(Ease::Linear)->SetAutoKill(false);
    Step(1.0f);
    EXPECT_TRUE(t->IsComplete());
    EXPECT_TRUE(t->IsActive());  // kept for replay
    // Restart writes the start value back immediately, with no frame needed in between.
    t->Restart();
    EXPECT_FLOAT_EQ(tr->position().x, 0.0f);
    Step(0.5f);
    EXPECT_NEAR(tr->position().x, 1.0f, kTol);
    t->Pause();
    Step(0.5f);
    EXPECT_NEAR(tr->position().x, 1.0f, kTol);
    EXPECT_FALSE(t->IsPlaying());
    // The paused half second doesn't count: play resumes at 0.5 s, and 0.25 s more gives 0.75 x 2
    // = 1.5.
    t->Play();
    Step(0.25f);
    EXPECT_NEAR(tr->position().x, 1.5f, kTol);
}

}  // namespace
