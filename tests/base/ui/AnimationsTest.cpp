/*
 * Steps simulated time through the timer, tween, sprite, number and volume components and checks
 * what they write to labels, images, transforms and audio sources. The UTC clock is fixed at NOW,
 * and most dates handed to TimeCounter are offsets from that moment made with At(). Components are
 * mostly put on an inactive object, given their fields and then activated, so that the enable hook
 * finds the fields set. StepSeconds takes a duration counted from the current moment, and many
 * checks sit slightly past a whole second to stay clear of frame rounding.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/time/DateTime.h"
#include "base/time/UtcTime.h"
#include "base/ui/animations/AniCountdownSeconds.h"
#include "base/ui/animations/AniImageSpriteSheet.h"
#include "base/ui/animations/AniLoopingTweens.h"
#include "base/ui/animations/AniTextNumber.h"
#include "base/ui/animations/FadeAudioSource.h"
#include "base/ui/animations/IconValueView.h"
#include "base/ui/animations/TimeCounter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "tests/base/ui/UIKitTestScene.h"

using engine::GameObject;

namespace {

constexpr int64_t NOW = 1767000000000;  // a fixed UTC moment, in Unix milliseconds

DateTime At(int64_t secondsFromNow) {
    return DateTime(NOW + secondsFromNow * 1000, DateTimeKind::Utc);
}

class AnimationsTest : public UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        UtcTime::SetNowOverride(NOW);
    }
    void TearDown() override {
        // An empty optional lifts the override; left in place, the fixed clock would carry over
        // into the tests that follow.
        UtcTime::SetNowOverride(std::nullopt);
        UIKitTest::TearDown();
    }
    engine::Label* MakeLabel(const std::string& name) {
        GameObject* go = MakeInactive(name);
        go->SetActive(true);
        return go->AddComponent<engine::Label>();
    }
    TimeCounter* MakeCounter(engine::Label* label) {
        GameObject* go = MakeInactive("Counter");
        auto* counter = go->AddComponent<TimeCounter>();
        counter->_txtTimeTMP = label;
        go->SetActive(true);
        return counter;
    }
};

TEST_F(AnimationsTest, TimeCounterFormatsTheSecondsLeftIntoItsTemplate) {
    struct Case {
        int64_t seconds;
        std::string text;
        std::string shown;
    } cases[] = {
        {3725, "", "01:02:05"},
        {59, "", "00:00:59"},
        {36000, "", "10:00:00"},
        {90, "Ends in {0}!", "Ends in 00:01:30!"},
        {90, "{0} / {0}", "00:01:30 / 00:01:30"},
        {90, "Left", "Left 00:01:30"},
    };
    // 3725 is 1 * 3600 + 2 * 60 + 5, hence 01:02:05. An empty template shows the bare time, {0} is
    // replaced wherever it occurs, and a text without {0} gets the time appended after a space.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        auto* label = MakeLabel("Label");
        auto* counter = MakeCounter(label);
        counter->Initialize(At(0), At(c.seconds), c.text);
        EXPECT_EQ(label->text(), c.shown);
        EXPECT_EQ(counter->TimeTotal(), c.seconds);
    }
    // A format of the caller's own, and the count-up direction.
    auto* label = MakeLabel("Label");
    auto* counter = MakeCounter(label);
    counter->FormatTimeFunc = [](int64_t s) { return std::to_string(s) + "s"; };
    counter->_direction = TimeCounter::DIRECTION::UP;
    // Counting up from 42 seconds before NOW shows 42. With no end date there is no total, which
    // TimeTotal reports as NO_TARGET_TOTAL.
    counter->Initialize(At(-42), std::nullopt, "");
    EXPECT_EQ(label->text(), "42s");
    EXPECT_EQ(counter->TimeTotal(), TimeCounter::NO_TARGET_TOTAL);
}

TEST_F(AnimationsTest, TimeCounterTicksTimesOutOnceAndCanRestartFromItsTimeOut) {
    auto* label = MakeLabel("Label");
    auto* counter = MakeCounter(label);
    std::vector<int32_t> ticks;
    int timeOuts = 0;
    counter->OnTick = [&](int32_t shown, int32_t, int32_t) { ticks.push_back(shown); };
    counter->OnTimeOut = [&] {
        // Restarts on the first time-out only; without the condition the counter would keep
        // restarting itself.
        if (++timeOuts == 1) counter->Initialize(At(0), At(2), "");
    };
    counter->Initialize(At(0), At(2), "");
    StepSeconds(2.01f);
    EXPECT_EQ(timeOuts, 1);
    EXPECT_TRUE(counter->IsRunning());  // restarted from its own time-out
    StepSeconds(2.01f);
    EXPECT_EQ(timeOuts, 2);
    EXPECT_FALSE(counter->IsRunning());
    // A two-second count gives three ticks, since both the starting 2 and the final 0 are
    // reported; the restart repeats the same sequence.
    EXPECT_EQ(ticks, (std::vector<int32_t>{2, 1, 0, 2, 1, 0}));
}

TEST_F(AnimationsTest, TimeCounterCatchesUpWholeSecondsSpentDisabled) {
    auto* label = MakeLabel("Label");
    auto* counter = MakeCounter(label);
    counter->Initialize(At(0), At(100), "");
    StepSeconds(1.05f);
    counter->gameObject()->SetActive(false);
    StepSeconds(10.7f);
    counter->gameObject()->SetActive(true);
    // One second ticks before the object is disabled, and the 10.7 seconds spent disabled count as
    // 10, so 100 - 1 - 10 = 89 remain.
    EXPECT_EQ(counter->TimeLeft(), 100 - 1 - 10);
}

TEST_F(AnimationsTest, TimeCounterCutsHugeSpansInsteadOfWrapping) {
    auto* counter = MakeCounter(MakeLabel("Label"));
    counter->Initialize(DateTime::FromCivil(1, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc),
                        DateTime::FromCivil(9999, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), "");
    // The span is about 315 billion seconds, beyond a signed 32-bit integer, so the total is held
    // at that type's maximum.
    EXPECT_EQ(counter->TimeTotal(), 2147483647);
}

TEST_F(AnimationsTest, CountdownSecondsTimeline) {
    auto* label = MakeLabel("Label");
    GameObject* go = MakeInactive("Countdown");
    auto* ring = go->AddComponent<engine::Image>();
    auto* countdown = go->AddComponent<AniCountdownSeconds>();
    countdown->_txtTimeTMP = label;
    countdown->_imgFill360 = ring;
    go->SetActive(true);
    int timeOuts = 0;
    countdown->SetCountdown(3.5f, [&] { ++timeOuts; });
    // (seconds into the count, label, time-outs so far)
    struct Point {
        float at;
        std::string text;
        int timeOuts;
    } timeline[] = {{0.5f, "3", 0}, {1.05f, "2", 0}, {2.05f, "1", 0}, {3.05f, "0", 0}, {4.05f, "0", 1}};
    float now = 0;
    for (const Point& p : timeline) {
        StepSeconds(p.at - now);
        now = p.at;
        EXPECT_EQ(label->text(), p.text) << p.at;
        EXPECT_EQ(timeOuts, p.timeOuts) << p.at;
    }
    EXPECT_FLOAT_EQ(ring->fillAmount, 1.0f);
}

TEST_F(AnimationsTest, CountdownRingFollowsPauseAndIsReplacedByANewCount) {
    GameObject* go = MakeInactive("Countdown");
    auto* ring = go->AddComponent<engine::Image>();
    auto* countdown = go->AddComponent<AniCountdownSeconds>();
    countdown->_imgFill360 = ring;
    go->SetActive(true);
    countdown->SetCountdown(5.0f, {});
    StepSeconds(0.5f);
    countdown->Pause();
    // The fill must be unchanged after 0.3 seconds of pause and larger once resumed, so the ring's
    // tween has to pause along with the count.
    const float paused = ring->fillAmount;
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(ring->fillAmount, paused);
    countdown->Resume();
    StepSeconds(0.2f);
    EXPECT_GT(ring->fillAmount, paused);

    // Fetched before the second SetCountdown replaces it. The old tween must be dead, or the
    // five-second and the two-second tween would both write to the same ring.
    const auto first = countdown->RingTween();
    countdown->SetCountdown(2.0f, {});
    EXPECT_FALSE(first->IsActive());
    StepSeconds(2.1f);
    EXPECT_FLOAT_EQ(ring->fillAmount, 1.0f);
}

TEST_F(AnimationsTest, ScalePulsesThenJumpsBackEachCycle) {
    GameObject* go = MakeInactive("Pulse");
    auto* pulse = go->AddComponent<AniScale>();
    pulse->_repeat = 3;
    // Three cycles take 1.5 seconds, so one cycle lasts 0.5.
    EXPECT_FLOAT_EQ(pulse->GetTotalTime(), 1.5f);
    pulse->_repeat = -1;
    pulse->_playInWakeUp = true;
    go->SetActive(true);
    // Play runs through a zero-length delayed call, not inside the enable hook.
    EXPECT_NE(pulse->CurrentTween(), nullptr);
    // Both start values lie outside the expected range of 0.9 to 1.1, so the first frame
    // overwrites them.
    float highest = 0, lowest = 10;
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        highest = std::max(highest, go->transform()->localScale().x);
        lowest = std::min(lowest, go->transform()->localScale().x);
    }
    EXPECT_NEAR(highest, 1.1f, 0.01f);
    EXPECT_NEAR(lowest, 0.9f, 0.01f);
    go->SetActive(false);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
}

TEST_F(AnimationsTest, LoopingTweensEndAtTheEndAndStopRestoresTheRest) {
    GameObject* go = engine::GameObject::Create("Mover");
    go->SetActive(false);
    // Set before activation, as this is the rest position that Stop brings back.
    go->transform()->SetLocalPosition({5, 5, 0});
    auto* move = go->AddComponent<AniLocalMove>();
    move->_start = {0, 0, 0};
    move->_end = {10, 0, 0};
    move->_duration = 1.0f;
    go->SetActive(true);
    move->Play();
    StepSeconds(1.1f);
    EXPECT_NEAR(go->transform()->localPosition().x, 10.0f, 1e-3f);
    move->Stop();
    EXPECT_NEAR(go->transform()->localPosition().x, 5.0f, 1e-6f);

    // A custom rest value: (1, 1, 1) by default.
    move->_isCustomInitialPosition = true;
    // Off and on again runs the enable hook with the new flag. Checking y tells the cases apart:
    // the tween uses 0, the earlier rest value is 5, and the custom one is 1.
    go->SetActive(false);
    go->SetActive(true);
    move->Stop();
    EXPECT_NEAR(go->transform()->localPosition().y, 1.0f, 1e-6f);
}

TEST_F(AnimationsTest, SpriteSheetChangesFrameEveryQuarterSecond) {
    std::vector<engine::SpritePtr> sprites;
    for (int i = 0; i < 4; ++i)
        sprites.push_back(engine::Sprite::Create(engine::Texture::Create(2, 2), {}, {0.5f, 0.5f}, 100, {}, "f"));
    GameObject* go = MakeInactive("Sheet");
    auto* image = go->AddComponent<engine::Image>();
    auto* sheet = go->AddComponent<AniImageSpriteSheet>();
    sheet->_sprites = sprites;
    go->SetActive(true);
    EXPECT_EQ(image->overrideSprite, sprites[0]);
    StepSeconds(0.26f);
    // Sprite 0 outlasts the first quarter-second; sprite 1 is there by 0.51 seconds.
    EXPECT_EQ(image->overrideSprite, sprites[0]);
    StepSeconds(0.25f);
    EXPECT_EQ(image->overrideSprite, sprites[1]);

    // No sprites: nothing to show and nothing divided.
    GameObject* empty = MakeInactive("Empty");
    auto* emptyImage = empty->AddComponent<engine::Image>();
    empty->AddComponent<AniImageSpriteSheet>();
    empty->SetActive(true);
    StepSeconds(0.5f);
    EXPECT_EQ(emptyImage->overrideSprite, nullptr);
}

TEST_F(AnimationsTest, NumberLabelsWriteAndCount) {
    auto* label = MakeLabel("Coins");
    GameObject* go = MakeInactive("Icon");
    auto* view = go->AddComponent<IconValueView>();
    view->_txtValue = label;
    go->SetActive(true);
    view->SetValue(1234567, "x");
    EXPECT_EQ(label->text(), "x1,234,567");
    view->SetValue(1234567, "");
    EXPECT_EQ(label->text(), "1,234,567");
    view->SetTweenValue(0, 1000, "");
    StepSeconds(0.6f);
    EXPECT_EQ(label->text(), "1,000");

    GameObject* numberObject = MakeInactive("Number");
    auto* numberLabel = numberObject->AddComponent<engine::Label>();
    auto* number = numberObject->AddComponent<AniTextNumber>();
    numberObject->SetActive(true);
    number->SetValue(100);
    number->SetTweenValue(200);
    StepSeconds(0.25f);
    const int32_t midway = number->CurrentValue();
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 200);
    number->SetTweenValue(0);  // replaces the running count and starts from what is shown
    StepSeconds(0.01f);
    // Had the new count started from the old target of 200, the value would lie above midway here.
    EXPECT_LE(number->CurrentValue(), midway);
    StepSeconds(0.6f);
    EXPECT_EQ(numberLabel->text(), "0");
}

TEST_F(AnimationsTest, VolumeFadeEndsOnTheTarget) {
    GameObject* go = MakeInactive("Music");
    go->SetActive(true);
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetVolume(1.0f);
    int done = 0;
    // The arguments are the source, the duration, the target volume and the callback. A duration
    // of 0 runs the callback inside StartRoutine, before any frame is stepped, and leaves the
    // volume at 1 instead of moving it to 0.2.
    engine::StartRoutine(source, FadeAudioSource::StartFade(source, 0.0f, 0.2f, [&] { ++done; }));
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    engine::StartRoutine(source, FadeAudioSource::StartFade(source, 0.5f, 0.2f, [&] { ++done; }));
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(source->volume(), 0.2f);
    // Further frames must not run the callback again: done at 2 means once for each of the two
    // fades.
    Step(2);
    EXPECT_EQ(done, 2);
}

}  // namespace
