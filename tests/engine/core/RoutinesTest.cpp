/*
 * Runs coroutine routines on a Host component frame by frame and checks when they resume and what
 * ends them. Routines append to the fixture's events list, often with the frame number added by
 * At, and the tests advance time with Step and compare the list. FrameGuard objects inside
 * routines count destroyed coroutine frames, which shows that stopping a routine frees its locals.
 * The fixture resets the engine around each test, so frame numbers start at 0 and no routine
 * carries over into the next test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// At 0.1 s a frame, a 0.3 s wait ends on the third frame after it began.
constexpr float kFrame = 0.1f;

// Records its hooks, so that tests can see where in the frame a routine resumed.
class Host : public Component {
public:
    // Borrowed from the fixture and set by MakeHost. It must be set before recordHooks is turned
    // on, because the hooks dereference it unchecked.
    std::vector<std::string>* events = nullptr;
    bool recordHooks = false;

protected:
    void Update() override {
        if (recordHooks) events->push_back("update");
    }
    void LateUpdate() override {
        if (recordHooks) events->push_back("late");
    }
};

// Counts its destruction: shows that a stopped routine's frame is freed.
struct FrameGuard {
    // Written from the destructor, so the int has to outlive the coroutine frame that holds the
    // guard.
    int* destroyed;
    ~FrameGuard() { ++*destroyed; }
};

std::string At(const std::string& what) {
    return what + "@" + std::to_string(Time::frameCount());
}

class RoutinesTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Get().Reset(); }
    // Runs before the fixture's members are destroyed, so routines freed here can still write to
    // destroyed.
    void TearDown() override { Engine::Get().Reset(); }

    Host* MakeHost(const std::string& name = "host") {
        auto* h = GameObject::Create(name)->AddComponent<Host>();
        h->events = &events;
        return h;
    }
    void Step(int frames = 1) { Engine::Get().StepFrames(frames, kFrame); }

    std::vector<std::string> events;
    int destroyed = 0;  // a member: routines left running outlive the test body until TearDown
    LogCapture log;
};

// The coroutine frame keeps a reference to events, not a copy, so the vector must outlive the
// routine. The wait follows each tick, so "done" comes one frame after the last tick: with 2
// steps, ticks at 0 and 1, done at 2.
Routine Ticker(std::vector<std::string>& events, int steps) {
    for (int i = 0; i < steps; ++i) {
        events.push_back(At("tick"));
        co_await NextFrame{};
    }
    events.push_back(At("done"));
}

TEST_F(RoutinesTest, RunsToItsFirstWaitInsideStartThenOncePerFrame) {
    Host* h = MakeHost();
    RoutineHandle r = StartRoutine(h, Ticker(events, 2));
    EXPECT_EQ(events, std::vector<std::string>{"tick@0"});
    EXPECT_TRUE(Routines::IsRunning(r));
    // One frame more than the routine needs, to show that nothing resumes after it ended.
    Step(3);
    EXPECT_EQ(events, (std::vector<std::string>{"tick@0", "tick@1", "done@2"}));
    EXPECT_FALSE(Routines::IsRunning(r));
    EXPECT_EQ(Routines::ActiveCount(), 0u);
}

TEST_F(RoutinesTest, ResumesAfterUpdateHooksAndEndOfFrameAfterLateHooks) {
    Host* h = MakeHost();
    h->recordHooks = true;
    // The lambda captures nothing and gets its data as parameters. Captures would live in the
    // closure, a temporary that is gone once this statement ends, while parameters are kept in the
    // coroutine frame.
    StartRoutine(h, [](std::vector<std::string>& ev) -> Routine {
        co_await Yield();
        ev.push_back("next-frame");
        co_await WaitForEndOfFrame();
        ev.push_back("end-of-frame");
        // Asked for during the end-of-frame phase of frame 1, so it is met only at the end of
        // frame 2, after that frame's hooks.
        co_await WaitForEndOfFrame();
        ev.push_back("end-of-next-frame");
    }(events));
    Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"update", "next-frame", "late", "end-of-frame", "update", "late",
                                                "end-of-next-frame"}));
}

TEST_F(RoutinesTest, WaitFramesCountsFrames) {
    struct Case {
        int frames;
        int resumedAt;
    };
    for (Case c : {Case{0, 0}, Case{-3, 0}, Case{1, 1}, Case{2, 2}, Case{5, 5}}) {
        // Brings the frame count back to 0 for each case, which the expected frame numbers rely
        // on.
        Engine::Get().Reset();
        events.clear();
        Host* h = MakeHost();
        StartRoutine(h, [](std::vector<std::string>& ev, int n) -> Routine {
            // Zero and negative counts go straight on, so "resumed@0" is recorded inside
            // StartRoutine, before any Step.
            co_await WaitFrames(n);
            ev.push_back(At("resumed"));
        }(events, c.frames));
        Step(6);
        EXPECT_EQ(events, std::vector<std::string>{"resumed@" + std::to_string(c.resumedAt)}) << c.frames;
    }
}

TEST_F(RoutinesTest, ScaledWaitFreezesAtTimeScaleZeroWhileRealtimeWaitGoesOn) {
    Host* h = MakeHost();
    StartRoutine(h, [](std::vector<std::string>& ev) -> Routine {
        co_await WaitForSeconds(0.3f);
        ev.push_back(At("scaled"));
    }(events));
    StartRoutine(h, [](std::vector<std::string>& ev) -> Routine {
        co_await WaitForSecondsRealtime(0.3f);
        ev.push_back(At("realtime"));
    }(events));
    Step(2);
    EXPECT_TRUE(events.empty()) << "neither before its time";
    Time::SetTimeScale(0.0f);
    // Frame 3 completes 0.3 s of real time. The scaled wait stays at 0.2 s through frame 12 and
    // gets its last 0.1 s on frame 13.
    Step(10);
    EXPECT_EQ(events, std::vector<std::string>{"realtime@3"});
    Time::SetTimeScale(1.0f);
    Step(1);
    EXPECT_EQ(events, (std::vector<std::string>{"realtime@3", "scaled@13"})) << "0.2 s before the pause + 0.1 s after";
}

TEST_F(RoutinesTest, ConditionsAndOperations) {
    struct FakeOperation {
        bool done = false;
        bool isDone() const { return done; }
    };
    Host* h = MakeHost();
    bool ready = false;
    int busy = 2;
    auto op = std::make_shared<FakeOperation>();
    StartRoutine(h,
                 [](std::vector<std::string>& ev, bool& flag, int& counter,
                    std::shared_ptr<FakeOperation> operation) -> Routine {
                     co_await WaitUntil([&] { return flag; });
                     ev.push_back(At("until"));
                     // The condition changes the counter, so the result depends on one check per
                     // frame, starting the frame after the wait begins. Begun on frame 3 with 2:
                     // frame 4 gives 1 and waits, frame 5 gives 0 and resumes.
                     co_await WaitWhile([&] { return --counter > 0; });
                     ev.push_back(At("while"));
                     co_await operation;
                     ev.push_back(At("operation"));
                     co_await std::shared_ptr<FakeOperation>();  // a missing operation counts as done
                     ev.push_back(At("no-operation"));
                 }(events, ready, busy, op));
    Step(2);
    EXPECT_TRUE(events.empty());
    ready = true;
    Step(1);
    EXPECT_EQ(events, std::vector<std::string>{"until@3"});
    // Reaches frame 6 with the operation still pending; it is marked done only before frame 7.
    Step(3);
    op->done = true;
    Step(1);
    EXPECT_EQ(events, (std::vector<std::string>{"until@3", "while@5", "operation@7", "no-operation@7"}));
}

Routine Child(std::vector<std::string>& ev, int frames, bool fail) {
    ev.push_back(At("child-start"));
    co_await WaitFrames(frames);
    // Thrown after the wait, so the exception comes up in a later frame than the one that started
    // the child.
    if (fail) throw std::runtime_error("child broke");
    ev.push_back(At("child-end"));
}

TEST_F(RoutinesTest, NestedRoutineRunsAsAChildAndResumesItsParentWhenItEnds) {
    Host* h = MakeHost();
    StartRoutine(h, [](std::vector<std::string>& ev) -> Routine {
        ev.push_back(At("parent-start"));
        // The child starts at once in the same frame, and the parent goes on in the very frame the
        // child ends, here frame 2.
        co_await Child(ev, 2, false);
        ev.push_back(At("parent-after-child"));
        try {
            // The child's exception surfaces at this co_await, so an ordinary try block in the
            // parent can handle it. Being handled, it leaves the log empty.
            co_await Child(ev, 1, true);
        } catch (const std::runtime_error& e) {
            ev.push_back(At(std::string("caught ") + e.what()));
        }
        co_await NextFrame{};
        ev.push_back(At("parent-end"));
    }(events));
    Step(5);
    EXPECT_EQ(events,
              (std::vector<std::string>{"parent-start@0", "child-start@0", "child-end@2", "parent-after-child@2",
                                        "child-start@2", "caught child broke@3", "parent-end@4"}));
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(RoutinesTest, UncaughtExceptionIsLoggedAndStopsTheRoutine) {
    Host* h = MakeHost("thrower");
    RoutineHandle r = StartRoutine(h, [](std::vector<std::string>& ev) -> Routine {
        co_await Child(ev, 1, true);
        ev.push_back("never");
    }(events));
    StartRoutine(h, [](std::vector<std::string>&) -> Routine {
        // Here the condition throws, not the routine's body; it is still logged as an error and
        // ends the routine.
        co_await WaitUntil([]() -> bool { throw std::logic_error("condition broke"); });
    }(events));
    Step(3);
    EXPECT_FALSE(Routines::IsRunning(r));
    EXPECT_EQ(Routines::ActiveCount(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "child broke"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "condition broke"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "thrower"));
}

// Each call holds two guards, one in the outer frame and one in the nested frame. The nested loop
// never ends, so only destroying the routine raises the count, by 2.
Routine Guarded(int& destroyed, std::vector<std::string>& ev) {
    FrameGuard guard{&destroyed};
    co_await [](int& d) -> Routine {
        FrameGuard inner{&d};
        for (;;) co_await NextFrame{};
    }(destroyed);
    ev.push_back("never");
}

TEST_F(RoutinesTest, StopOneOrAllFreesTheirFramesNestedOnesIncluded) {
    Host* a = MakeHost("a");
    Host* b = MakeHost("b");
    RoutineHandle one = StartRoutine(a, Guarded(destroyed, events));
    RoutineHandle two = StartRoutine(a, Guarded(destroyed, events));
    RoutineHandle other = StartRoutine(b, Guarded(destroyed, events));
    Step(1);
    StopRoutine(one);
    EXPECT_EQ(destroyed, 2) << "outer and nested frame";
    EXPECT_FALSE(Routines::IsRunning(one));
    EXPECT_TRUE(Routines::IsRunning(two));
    // Only two is left on a, so the count goes from 2 to 4 and b's routine keeps running.
    a->StopAllRoutines();
    EXPECT_EQ(destroyed, 4);
    EXPECT_TRUE(Routines::IsRunning(other));
    StopAllRoutines(b);
    EXPECT_EQ(destroyed, 6);
    StopRoutine(other);  // stopping twice, or an ended routine, is harmless
    StopRoutine(RoutineHandle{});
    EXPECT_TRUE(events.empty());
}

TEST_F(RoutinesTest, StopsWithItsComponentOrObjectButNotWhenOnlyTheComponentIsDisabled) {
    Host* destroyedHost = MakeHost("destroyed");
    Host* deactivated = MakeHost("deactivated");
    Host* child = MakeHost("child");
    child->transform()->SetParent(deactivated->transform());
    Host* disabled = MakeHost("disabled");
    StartRoutine(destroyedHost, Guarded(destroyed, events));
    StartRoutine(child, Guarded(destroyed, events));
    RoutineHandle keeps = StartRoutine(disabled, Guarded(destroyed, events));
    Object::Destroy(destroyedHost);
    deactivated->gameObject()->SetActive(false);  // the child's object goes inactive with it
    disabled->SetEnabled(false);
    Step(2);
    // Two stopped routines with two frames each; the one on the disabled component adds nothing.
    EXPECT_EQ(destroyed, 4);
    EXPECT_TRUE(Routines::IsRunning(keeps));
    deactivated->gameObject()->SetActive(true);
    Step(1);
    EXPECT_EQ(Routines::ActiveCount(child), 0u) << "reactivating does not bring a routine back";
}

TEST_F(RoutinesTest, StartOnAnInactiveObjectLogsAndStartsNothing) {
    Host* h = MakeHost("sleeping");
    h->gameObject()->SetActive(false);
    // Guarded is called before StartRoutine can look at the host, so this also relies on a
    // routine's body not starting at the call itself.
    RoutineHandle r = StartRoutine(h, Guarded(destroyed, events));
    EXPECT_FALSE(r.valid());
    EXPECT_EQ(destroyed, 0) << "never ran, so its locals never existed";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sleeping"));
}

TEST_F(RoutinesTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    Host* h = MakeHost();
    auto handle = std::make_shared<RoutineHandle>();
    *handle = StartRoutine(h, [](std::vector<std::string>& ev, std::shared_ptr<RoutineHandle> self) -> Routine {
        // This wait is needed: the handle is assigned only after StartRoutine returns, and the
        // routine has by then run to its first wait. Reading self earlier would find an empty
        // handle.
        co_await NextFrame{};
        StopRoutine(*self);
        ev.push_back("after-stop");  // still runs: the routine is on the stack
        co_await NextFrame{};
        ev.push_back("never");
    }(events, handle));
    Step(3);
    EXPECT_EQ(events, std::vector<std::string>{"after-stop"});
    EXPECT_EQ(Routines::ActiveCount(), 0u);
}

TEST_F(RoutinesTest, RoutineDestroyingItsOwnerImmediatelyIsSafe) {
    Host* h = MakeHost();
    StartRoutine(h, [](Host* host, int& d, std::vector<std::string>& ev) -> Routine {
        FrameGuard guard{&d};
        co_await NextFrame{};
        // The owner goes away while its routine is executing, so the coroutine frame has to
        // survive until the next wait; guard and ev are still in use.
        Object::DestroyImmediate(host->gameObject());
        ev.push_back("after-destroy");
        co_await NextFrame{};
        ev.push_back("never");
    }(h, destroyed, events));
    Step(3);
    EXPECT_EQ(events, std::vector<std::string>{"after-destroy"});
    // Exactly 1: the frame is freed, and not a second time.
    EXPECT_EQ(destroyed, 1);
}

TEST_F(RoutinesTest, RoutineStartedDuringATickFirstResumesAtTheNextTick) {
    Host* h = MakeHost();
    StartRoutine(h, [](Host* host, std::vector<std::string>& ev) -> Routine {
        co_await NextFrame{};
        // Runs the inner routine to its first wait before returning, hence "inner-first-step"
        // ahead of "outer". The inner one is not resumed again in the same tick, so it continues
        // on frame 2.
        StartRoutine(host, [](std::vector<std::string>& e) -> Routine {
            e.push_back(At("inner-first-step"));
            co_await NextFrame{};
            e.push_back(At("inner-resumed"));
        }(ev));
        ev.push_back(At("outer"));
    }(h, events));
    Step(3);
    EXPECT_EQ(events, (std::vector<std::string>{"inner-first-step@1", "outer@1", "inner-resumed@2"}));
}

TEST_F(RoutinesTest, EngineResetStopsEveryRoutine) {
    Host* h = MakeHost();
    StartRoutine(h, Guarded(destroyed, events));
    StartRoutine(h, [](int& d) -> Routine {
        FrameGuard guard{&d};
        // No frame is stepped before the reset, so the routine is still parked at this wait when
        // it is stopped.
        co_await WaitForEndOfFrame();
        co_await WaitForSeconds(100.0f);
    }(destroyed));
    Engine::Get().Reset();
    // Two guards from Guarded and one from the second routine.
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(Routines::ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
