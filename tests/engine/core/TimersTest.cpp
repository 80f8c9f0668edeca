/*
 * Checks timers that call a method or a keyed function once after a delay, driven by stepping the
 * engine with fixed frame times. A timer has an owner, whose end cancels it, and an identity made
 * of the target with the method or key, by which a later Set replaces it. Probes write their name
 * and the frame number into the fixture's event list, so the tests can compare when and in which
 * order actions ran. The engine is reset around each test, so no timer reaches the next one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"

namespace engine {
namespace {

constexpr float kFrame = 0.1f;

// Target for method timers. The list pointer starts null and both methods write through it, so
// probes are made with MakeProbe, which sets it.
class Probe : public Component {
public:
    std::vector<std::string>* events = nullptr;
    void Ping() { events->push_back(name() + ".Ping@" + std::to_string(Time::frameCount())); }
    void Pong() { events->push_back(name() + ".Pong@" + std::to_string(Time::frameCount())); }
};

class TimersTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Get().Reset(); }
    void TearDown() override { Engine::Get().Reset(); }

    Probe* MakeProbe(const std::string& name) {
        auto* p = GameObject::Create(name)->AddComponent<Probe>();
        p->events = &events;
        return p;
    }

    std::vector<std::string> events;
    LogCapture log;
};

TEST_F(TimersTest, RunsAfterItsDelayAndNotBefore) {
    Probe* p = MakeProbe("p");
    EXPECT_TRUE(Timers::Set(p, 0.3f, p, &Probe::Ping));
    EXPECT_EQ(Timers::PendingCount(), 1u);
    Engine::Get().StepFrames(2, kFrame);
    EXPECT_TRUE(events.empty());
    // Steps well past the due frame to show that the timer runs once and does not repeat.
    Engine::Get().StepFrames(5, kFrame);
    EXPECT_EQ(events, std::vector<std::string>{"p.Ping@3"});
    EXPECT_EQ(Timers::PendingCount(), 0u);
}

TEST_F(TimersTest, ZeroNegativeOrNaNDelaySetsNothing) {
    Probe* p = MakeProbe("p");
    // NaN needs its own case: every ordered comparison with it is false, so a plain test for "zero
    // or less" would let it through.
    for (float delay : {0.0f, -0.5f, std::nanf("")}) {
        EXPECT_FALSE(Timers::Set(p, delay, p, &Probe::Ping)) << delay;
        EXPECT_FALSE(Timers::Set(p, delay, p, "k", [] {})) << delay;
    }
    EXPECT_EQ(Timers::PendingCount(), 0u);
    Engine::Get().StepFrames(3, kFrame);
    EXPECT_TRUE(events.empty()) << "a refused timer does not run at once either";
}

TEST_F(TimersTest, ZeroDelayLeavesAPendingTimerOfTheSameActionAlone) {
    Probe* p = MakeProbe("p");
    Timers::Set(p, 0.2f, p, &Probe::Ping);
    // A refused Set is no cancel: the timer set before keeps its due time and runs in frame 2.
    EXPECT_FALSE(Timers::Set(p, 0.0f, p, &Probe::Ping));
    Engine::Get().StepFrames(3, kFrame);
    EXPECT_EQ(events, std::vector<std::string>{"p.Ping@2"});
}

TEST_F(TimersTest, SettingTheSameTargetAndMethodReplacesThePendingTimer) {
    Probe* a = MakeProbe("a");
    Probe* b = MakeProbe("b");
    Timers::Set(a, 0.5f, a, &Probe::Ping);
    Timers::Set(a, 0.2f, a, &Probe::Pong);  // other method: its own timer
    Timers::Set(b, 0.2f, b, &Probe::Ping);  // other target: its own timer
    Timers::Set(b, 0.3f, a, &Probe::Ping);  // same action, other owner: still a replacement
    EXPECT_EQ(Timers::PendingCount(), 3u);
    Engine::Get().StepFrames(10, kFrame);
    // The replacement moved a.Ping from 0.5 s to 0.3 s, so it runs in frame 3 and not again in
    // frame 5. The two timers due in frame 2 run in the order they were set.
    EXPECT_EQ(events, (std::vector<std::string>{"a.Pong@2", "b.Ping@2", "a.Ping@3"}));
}

TEST_F(TimersTest, KeyedFunctionsReplaceByTargetAndKey) {
    Probe* p = MakeProbe("p");
    std::vector<std::string> ran;
    Timers::Set(p, 0.1f, p, "push", [&] { ran.push_back("push-1"); });
    Timers::Set(p, 0.4f, p, "push", [&] { ran.push_back("push-2"); });  // a burst: one push, later
    Timers::Set(p, 0.2f, p, "other", [&] { ran.push_back("other"); });
    // A null target is allowed and is an identity of its own, so this leaves the probe's "push"
    // alone.
    Timers::Set(p, 0.2f, nullptr, "push", [&] { ran.push_back("global-push"); });
    Engine::Get().StepFrames(10, kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"other", "global-push", "push-2"}));
}

TEST_F(TimersTest, TimerDiesWithItsOwnerAndWithATargetObject) {
    Probe* owner = MakeProbe("owner");
    Probe* target = MakeProbe("target");
    Probe* keeper = MakeProbe("keeper");
    int keyed = 0;
    Timers::Set(owner, 0.2f, keeper, &Probe::Ping);
    Timers::Set(owner, 0.2f, keeper, "k", [&] { ++keyed; });
    Timers::Set(keeper, 0.2f, target, &Probe::Pong);
    // The only survivor: the first two timers lose their owner and the third its target, although
    // the keeper at the other end of each lives on.
    Timers::Set(keeper, 0.2f, keeper, &Probe::Pong);
    Object::Destroy(owner->gameObject());
    Object::Destroy(target->gameObject());
    Engine::Get().StepFrame(kFrame);  // destruction at the end of this frame
    EXPECT_EQ(Timers::PendingCount(), 1u);
    Engine::Get().StepFrames(5, kFrame);
    EXPECT_EQ(events, std::vector<std::string>{"keeper.Pong@2"});
    EXPECT_EQ(keyed, 0);
}

TEST_F(TimersTest, ScaledTimersFreezeAtTimeScaleZeroUnscaledOnesGoOn) {
    Probe* p = MakeProbe("p");
    Timers::Set(p, 0.2f, p, &Probe::Ping);
    Timers::Set(p, 0.2f, p, &Probe::Pong, TimerClock::Unscaled);
    Time::SetTimeScale(0.0f);
    Engine::Get().StepFrames(5, kFrame);
    EXPECT_EQ(events, std::vector<std::string>{"p.Pong@2"});
    Time::SetTimeScale(1.0f);
    Engine::Get().StepFrames(2, kFrame);
    // The scaled timer gains nothing in the five frozen frames and needs its full 0.2 s
    // afterwards: frames 6 and 7.
    EXPECT_EQ(events, (std::vector<std::string>{"p.Pong@2", "p.Ping@7"}));
}

TEST_F(TimersTest, CancelAndCancelAll) {
    Probe* a = MakeProbe("a");
    Probe* b = MakeProbe("b");
    Timers::Set(a, 0.1f, a, &Probe::Ping);
    Timers::Set(a, 0.1f, a, "k", [&] { events.push_back("k"); });
    Timers::Set(b, 0.1f, b, &Probe::Ping);
    Timers::Set(b, 0.1f, b, &Probe::Pong);
    EXPECT_TRUE(Timers::IsPending(a, &Probe::Ping));
    EXPECT_TRUE(Timers::Cancel(a, &Probe::Ping));
    // Cancel reports whether a timer was pending, so the second call for the same action returns
    // false.
    EXPECT_FALSE(Timers::Cancel(a, &Probe::Ping));
    EXPECT_FALSE(Timers::IsPending(a, &Probe::Ping));
    EXPECT_TRUE(Timers::IsPending(a, "k"));
    // This probe is both owner and target of its two timers; neither runs.
    Timers::CancelAll(b);
    Engine::Get().StepFrames(2, kFrame);
    EXPECT_EQ(events, std::vector<std::string>{"k"});
}

TEST_F(TimersTest, ActionsMayCancelOrSetTimersWhileTimersRun) {
    Probe* p = MakeProbe("p");
    std::vector<std::string> ran;
    int rearmed = 0;
    Timers::Set(p, 0.1f, p, "first", [&] {
        ran.push_back("first");
        Timers::Cancel(p, "second");  // due in the same tick, cancelled before it runs
        // The delay is far shorter than a frame, yet the new timer waits for the next tick;
        // otherwise an action that keeps setting itself could hold up the frame for ever.
        if (++rearmed < 3) Timers::Set(p, 0.0001f, p, "again", [&] { ran.push_back("again"); });
    });
    Timers::Set(p, 0.1f, p, "second", [&] { ran.push_back("second"); });
    Engine::Get().StepFrame(kFrame);
    EXPECT_EQ(ran, std::vector<std::string>{"first"}) << "a timer set while timers run waits for a later tick";
    Engine::Get().StepFrame(kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "again"}));
}

TEST_F(TimersTest, ThrowingActionIsLoggedAndOthersStillRun) {
    Probe* p = MakeProbe("p");
    // Set before the Ping with the same delay, so the exception comes while another due timer is
    // still to run.
    Timers::Set(p, 0.1f, p, "bad", [] { throw std::runtime_error("timer broke"); });
    Timers::Set(p, 0.1f, p, &Probe::Ping);
    Engine::Get().StepFrame(kFrame);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "timer broke"));
    EXPECT_EQ(events, std::vector<std::string>{"p.Ping@1"});
}

TEST_F(TimersTest, ManyTimersRunInDueOrderAndStaleEntriesDoNotRun) {
    Probe* p = MakeProbe("p");
    std::vector<int> ran;
    // Replacing keys many times leaves stale heap entries behind; only the last of each runs.
    for (int round = 0; round < 50; ++round)
        for (int k = 0; k < 20; ++k)
            Timers::Set(p, 0.05f * static_cast<float>(20 - k), p, std::to_string(k), [&ran, k] { ran.push_back(k); });
    // A thousand calls leave one pending timer per key; replaced entries are not counted.
    EXPECT_EQ(Timers::PendingCount(), 20u);
    Engine::Get().StepFrames(25, 0.05f);
    std::vector<int> expected;
    for (int k = 19; k >= 0; --k) expected.push_back(k);
    EXPECT_EQ(ran, expected);
}

}  // namespace
}  // namespace engine
