/*
 * Exercises coroutine tasks driven by the engine's frames: waits by frame count and by time, tasks
 * awaiting tasks, cancellation, worker threads and engine reset. A task runs inside its own call
 * up to the first await that suspends, and goes on when a test steps the engine. The coroutines
 * write events stamped with the frame number, and the tests compare whole lists, so order and
 * timing both count. The fixture resets the engine around each test, which also ends tasks still
 * waiting. The last test drives a worker pool of its own, without the engine.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/Worker.h"

namespace engine {
namespace {

// Delays in the tests are multiples of this step, so they turn into frame counts: 0.3 s is three
// frames.
constexpr float kFrame = 0.1f;

// Stamps an event with the current frame; after a reset and before any step that is frame 0.
std::string At(const std::string& what) {
    return what + "@" + std::to_string(Time::frameCount());
}

// Sits in a coroutine as a local and counts its own destruction, which shows that the body was
// really unwound and not just left suspended. The counter must outlive the coroutine.
struct FrameGuard {
    int* destroyed;
    ~FrameGuard() { ++*destroyed; }
};

class TasksTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Get().Reset(); }
    void TearDown() override { Engine::Get().Reset(); }
    void Step(int frames = 1) { Engine::Get().StepFrames(frames, kFrame); }

    // Steps frames until `task` is done, at most `limit` of them.
    template <typename T>
    bool StepUntilDone(const Task<T>& task, int limit = 100) {
        // Tests for completion before stepping, so a finished task costs no frame; the limit turns
        // a task that never ends into a failed test, not a hang.
        for (int i = 0; i < limit && !task.IsDone(); ++i) Step();
        return task.IsDone();
    }

    // Members: tasks left waiting outlive the test body until TearDown.
    std::vector<std::string> events;
    int destroyed = 0;
    LogCapture log;
};

// The coroutine keeps only a reference to the list, so the list must outlive the task; the tests
// pass the fixture's member for that reason.
Task<void> Delays(std::vector<std::string>& ev) {
    ev.push_back(At("start"));
    co_await DelayFrame(2);
    ev.push_back(At("frames"));
    co_await NextFrame();
    ev.push_back(At("next"));
    co_await Delay(0.3f);
    ev.push_back(At("scaled"));
    co_await Delay(0.2f, true);
    ev.push_back(At("unscaled"));
    co_await DelayFrame(0);  // goes on at once
    ev.push_back(At("zero"));
}

TEST_F(TasksTest, EagerTaskRunsToItsFirstAwaitThenByFramesAndTime) {
    Task<void> t = Delays(events);
    EXPECT_EQ(events, std::vector<std::string>{"start@0"});
    ASSERT_TRUE(StepUntilDone(t));
    // Each wait counts from where the one before ended: 2 frames give 2, the next frame 3, 0.3 s
    // three more for 6, 0.2 s two more for 8, and the zero delay stays in frame 8.
    EXPECT_EQ(events, (std::vector<std::string>{"start@0", "frames@2", "next@3", "scaled@6", "unscaled@8", "zero@8"}));
    EXPECT_FALSE(t.IsCanceled());
    EXPECT_FALSE(t.IsFaulted());
}

TEST_F(TasksTest, ScaledDelayFreezesAtTimeScaleZeroUnscaledGoesOn) {
    auto wait = [](std::vector<std::string>& ev, bool unscaled) -> Task<void> {
        co_await Delay(0.2f, unscaled);
        ev.push_back(At(unscaled ? "unscaled" : "scaled"));
    };
    Task<void> scaled = wait(events, false);
    Task<void> unscaled = wait(events, true);
    Time::SetTimeScale(0.0f);
    Step(5);
    // Five frames at scale zero add nothing to the scaled wait, while the unscaled one ends after
    // two. With the scale back at 1, frames 6 and 7 supply the missing 0.2 s, hence "scaled@7".
    EXPECT_EQ(events, std::vector<std::string>{"unscaled@2"});
    EXPECT_FALSE(scaled.IsDone());
    Time::SetTimeScale(1.0f);
    Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"unscaled@2", "scaled@7"}));
}

Task<int> Square(int x) {
    co_await DelayFrame(1);
    co_return x* x;
}

// The await comes first so that the exception is raised in a later step and not during the call.
Task<int> Fails() {
    co_await NextFrame();
    throw std::runtime_error("task broke");
}

TEST_F(TasksTest, TasksAwaitOtherTasksForResultsAndExceptions) {
    int total = 0;
    std::string caught;
    // Called on the spot, a lambda's closure is gone when this statement ends, and its captures
    // with it. What the coroutine needs after an await is therefore passed as parameters, which
    // live in the coroutine frame.
    Task<void> parent = [](int& sum, std::string& error) -> Task<void> {
        sum = co_await Square(3);
        Task<int> pending = Square(4);
        Task<int> finished = Square(0);
        co_await DelayFrame(3);  // both done by now: awaiting a finished task goes on at once
        sum += co_await pending;
        sum += co_await std::move(finished);
        try {
            co_await Fails();
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
    }(total, caught);
    ASSERT_TRUE(StepUntilDone(parent));
    // 3*3 from the direct await, 4*4 from the task awaited by name and 0*0 from the one awaited as
    // an rvalue: 9 + 16 + 0 = 25.
    EXPECT_EQ(total, 25);
    EXPECT_EQ(caught, "task broke");
    EXPECT_EQ(log.Count(), 0u) << "an exception handed to an awaiting task is not logged";
}

TEST_F(TasksTest, UnobservedExceptionsAreLoggedOnceAndNeverCrash) {
    Fails().Forget();
    { Task<int> dropped = Fails(); }  // destroying an unfinished task lets it run on its own
    Task<int> kept = Fails();
    // Throws while the call is still running; the exception is kept in the returned task and does
    // not reach the caller.
    Task<void> immediate = [](bool fail) -> Task<void> {
        if (fail) throw std::logic_error("thrown before any await");
        co_return;
    }(true);
    Step(2);
    // Asking for the state does not count as taking the exception: both tasks still log theirs
    // when they are let go below.
    EXPECT_TRUE(kept.IsFaulted());
    EXPECT_TRUE(immediate.IsFaulted());
    EXPECT_EQ(log.Count(), 2u) << "the forgotten and the dropped task";
    // Assigning over the task gives up the last chance to await it, so its exception is logged
    // now, just as Forget does for the next one: 2 + 2 = 4.
    kept = Task<int>();
    immediate.Forget();
    EXPECT_EQ(log.Count(), 4u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "thrown before any await"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "task broke"));
}

TEST_F(TasksTest, CancelledTaskStopsAtItsAwaitWithoutLogging) {
    CancellationSource source;
    // The token has no name and the body never looks at it; being a parameter of the coroutine is
    // enough to tie the task to its source.
    Task<void> t = [](CancellationToken, std::vector<std::string>& ev, int& d) -> Task<void> {
        FrameGuard guard{&d};
        // The condition never holds, so only cancellation can end this wait.
        co_await WaitUntil([] { return false; });
        ev.push_back("never");
    }(source.Token(), events, destroyed);
    Step(2);
    source.Cancel();
    Step(1);
    EXPECT_TRUE(t.IsDone());
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_EQ(destroyed, 1) << "unwound: its locals are gone";
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(Tasks::WaitingCount(), 0u);
}

TEST_F(TasksTest, TaskTiedToAnObjectStopsWhenTheObjectIsDestroyed) {
    GameObject* owner = GameObject::Create("owner");
    [](CancellationToken, std::vector<std::string>& ev) -> Task<void> {
        // An endless loop is fine here because the cancelled await leaves it by an exception.
        for (;;) {
            ev.push_back(At("tick"));
            co_await NextFrame();
        }
    }(CancellationToken(owner), events)
                                                               .Forget();
    [](LifeToken, std::vector<std::string>& ev) -> Task<void> {
        co_await Delay(10.0f);
        ev.push_back("never");
    }(LifeToken(owner), events)
                                                       .Forget();
    Step(1);
    Object::Destroy(owner);  // gone at the end of frame 2
    Step(3);
    // The first tick comes from the call itself and the second from the first step. Frame 2 still
    // ticks, since the owner goes only at its end; the two further frames add nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"tick@0", "tick@1", "tick@2"}));
    EXPECT_EQ(Tasks::WaitingCount(), 0u);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(TasksTest, AwaitingACancelledTaskCancelsTheAwaiterToo) {
    CancellationSource source;
    Task<void> outer = [](CancellationToken token, std::vector<std::string>& ev) -> Task<void> {
        try {
            // The inner task gets the same token, so one Cancel reaches both; the outer body sees
            // it as OperationCanceled thrown from its await.
            co_await [](CancellationToken) -> Task<void> { co_await Delay(5.0f); }(token);
        } catch (const OperationCanceled&) {
            ev.push_back("saw-cancel");
            // Handing the exception on lets the cancellation leave the body, and the task ends as
            // cancelled without a log entry.
            throw;
        }
    }(source.Token(), events);
    Step(1);
    source.Cancel();
    Step(1);
    EXPECT_TRUE(outer.IsCanceled());
    EXPECT_EQ(events, std::vector<std::string>{"saw-cancel"});
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(TasksTest, CancelledBeforeItsFirstAwaitStopsThere) {
    CancellationSource source;
    source.Cancel();
    Task<void> t = [](CancellationToken, std::vector<std::string>& ev) -> Task<void> {
        ev.push_back("runs-to-await");
        co_await DelayFrame(0);  // even an await that would not suspend
        ev.push_back("never");
    }(source.Token(), events);
    // No frame is stepped: the body ran up to its await inside the call and was stopped there.
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_EQ(events, std::vector<std::string>{"runs-to-await"});
}

TEST_F(TasksTest, RunOnWorkerRunsOffTheMainThreadAndResumesOnIt) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id workerThread, resumedThread;
    Task<int> t = [](std::thread::id& worker, std::thread::id& resumed) -> Task<int> {
        int value = co_await RunOnWorker([&worker] {
            worker = std::this_thread::get_id();
            return 6 * 7;
        });
        resumed = std::this_thread::get_id();
        co_return value;
    }(workerThread, resumedThread);
    EXPECT_FALSE(t.IsDone());
    WorkerPool::Shared().WaitIdle();  // the job has run and posted its result
    EXPECT_FALSE(t.IsDone()) << "the result waits for the main thread";
    Step(1);
    ASSERT_TRUE(t.IsDone());
    EXPECT_NE(workerThread, mainThread);
    EXPECT_EQ(resumedThread, mainThread);
    int result = 0;
    // A test body is no coroutine and cannot await, so a small one fetches the value. The task is
    // already done, so the await does not suspend and the result is there on the next line.
    [](Task<int>& done, int& out) -> Task<void> { out = co_await done; }(t, result).Forget();
    EXPECT_EQ(result, 42);
}

TEST_F(TasksTest, RunOnWorkerHandsExceptionsBackAndMoveOnlyResults) {
    std::string caught;
    std::unique_ptr<int> moved;
    Task<void> t = [](std::string& error, std::unique_ptr<int>& out) -> Task<void> {
        // Named first: g++ 12 destroys a lambda expression's captures twice inside a co_await.
        auto job = [p = std::make_unique<int>(5)]() mutable { return std::move(p); };
        // The job owns a unique_ptr and cannot be copied, so both it and its result have to travel
        // by move.
        out = co_await RunOnWorker(std::move(job));
        try {
            co_await RunOnWorker([] { throw std::runtime_error("worker broke"); });
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
    }(caught, moved);
    // Two rounds, because the second job is submitted only when a step has resumed the task with
    // the first result.
    for (int i = 0; i < 2 && !t.IsDone(); ++i) {
        WorkerPool::Shared().WaitIdle();
        Step(1);
    }
    ASSERT_TRUE(t.IsDone());
    ASSERT_TRUE(moved);
    EXPECT_EQ(*moved, 5);
    EXPECT_EQ(caught, "worker broke");
}

TEST_F(TasksTest, EngineResetCancelsEveryWaitingTaskAndFreesIt) {
    auto forever = [](int& d) -> Task<void> {
        FrameGuard guard{&d};
        co_await WaitUntil([] { return false; });
    };
    forever(destroyed).Forget();
    Task<void> kept = forever(destroyed);
    [](int& d) -> Task<void> {
        FrameGuard guard{&d};
        try {
            co_await WaitForEndOfFrame();
        } catch (const OperationCanceled&) {
        }
        co_await NextFrame();  // awaiting again while the engine resets is cancelled at once
    }(destroyed)
                      .Forget();
    Task<void> worker = []() -> Task<void> { co_await RunOnWorker([] { return 1; }); }();
    Engine::Get().Reset();
    // The forgotten task, the kept one and the one that swallows its first cancellation: each has
    // unwound its locals, although a handle to the kept one still exists.
    EXPECT_EQ(destroyed, 3);
    EXPECT_TRUE(kept.IsCanceled());
    EXPECT_TRUE(worker.IsCanceled());
    EXPECT_EQ(Tasks::WaitingCount(), 0u);
    EXPECT_EQ(log.Count(), 0u);
    // Lets the job finish before the step, so that the step really meets a result whose task is
    // gone.
    WorkerPool::Shared().WaitIdle();
    Step(1);  // the late worker result lands nowhere
}

TEST(WorkerPoolTest, RunsEveryJobOnItsThreadsAndShutsDownCleanly) {
    EXPECT_GE(WorkerPool::DefaultThreadCount(), 2u);
    WorkerPool pool(3);
    std::atomic<int> ran{0};
    for (int i = 0; i < 100; ++i) pool.Submit([&ran] { ran.fetch_add(1); });
    // A throwing job must not stop the pool: WaitIdle still returns with the hundred others
    // counted.
    pool.Submit([] { throw std::runtime_error("job broke"); });
    pool.WaitIdle();
    EXPECT_EQ(ran.load(), 100);
    pool.Shutdown();
    // Starts capturing only after the shutdown, so the throwing job cannot add to what is searched
    // below.
    LogCapture log;
    pool.Submit([&ran] { ran.fetch_add(1); });
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "shut down"));
    EXPECT_EQ(ran.load(), 100);
}

}  // namespace
}  // namespace engine
