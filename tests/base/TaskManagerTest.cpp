/*
 * Checks delayed actions, which run from a TaskManager component as the engine steps frames, and
 * MySequenceAction, which chains steps that report their own end. Requests are made through static
 * calls but depend on a live manager: the fixture creates one first, and a request made without
 * one is dropped. The sequence tests need neither engine nor manager, since Start() and the steps'
 * own Finished() or Fail() calls drive the chain.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/core/MySequenceAction.h"
#include "base/core/TaskManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TaskManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        managerObject = engine::GameObject::Create("TaskManager");
        manager = managerObject->AddComponent<TaskManager>();
    }
    void TearDown() override { engine::Engine::Get().Reset(); }
    // Advances by one frame of 1/60 second unless told otherwise; a test passes its own length
    // when the time matters.
    void Step(int frames = 1, float seconds = kFrame) { engine::Engine::Get().StepFrames(frames, seconds); }

    engine::GameObject* managerObject = nullptr;
    TaskManager* manager = nullptr;
};

TEST_F(TaskManagerTest, FrameDelaysCountFrames) {
    int ran = 0;
    // gotB starts out true so that receiving false leaves a visible change.
    bool gotFlag = false, gotA = false, gotB = true;
    TaskManager::DelayFrameActionAsync(1, [&] { ++ran; });
    TaskManager::DelayFrameActionAsync(
        3, [&](bool f) { gotFlag = f; }, true);
    // The values after the action are kept with the request and handed to it when it runs.
    TaskManager::DelayFrameActionAsync(
        2, [&](bool a, bool b) { gotA = a, gotB = b; }, true, false);
    // Nothing runs inside the request itself; the first stepped frame is the one that counts as 1.
    EXPECT_EQ(ran, 0);
    Step();
    EXPECT_EQ(ran, 1);
    Step();
    EXPECT_TRUE(gotA);
    EXPECT_FALSE(gotB);
    EXPECT_FALSE(gotFlag);
    Step();
    EXPECT_TRUE(gotFlag);
    EXPECT_EQ(ran, 1);
}

TEST_F(TaskManagerTest, SecondsDelayUsesWholeMillisecondsOfScaledTime) {
    bool ran = false;
    // 0.0015 s is 1.5 ms and is cut to 1, so a single 1 ms frame is enough; rounded up to 2 ms it
    // would still be waiting.
    TaskManager::DelaySecondsActionAsync(0.0015f, [&] { ran = true; });  // 1 ms
    Step(1, 0.001f);
    EXPECT_TRUE(ran);

    ran = false;
    TaskManager::DelaySecondsActionAsync(0.5f, [&] { ran = true; });
    // 29 frames come to about 0.483 s, just short of 0.5. The 60 frames at time scale 0 add
    // nothing, and two more bring the total to about 0.517 s, clear of any rounding at exactly 30
    // frames.
    Step(29, kFrame);
    EXPECT_FALSE(ran);
    engine::Time::SetTimeScale(0.0f);  // paused game time holds the wait
    Step(60, kFrame);
    EXPECT_FALSE(ran);
    engine::Time::SetTimeScale(1.0f);
    Step(2, kFrame);
    EXPECT_TRUE(ran);
}

TEST_F(TaskManagerTest, RequestsEndWithTheManager) {
    bool ran = false;
    TaskManager::DelayFrameActionAsync(2, [&] { ran = true; });
    engine::Object::Destroy(managerObject);
    // One frame more than the delay, so the action would have run had its request survived.
    Step(3);
    EXPECT_FALSE(ran);
    EXPECT_EQ(TaskManager::Instance(), nullptr);

    // Starts listening only now, so the single line counted belongs to the dropped request.
    engine::LogCapture log;
    TaskManager::DelayFrameActionAsync(1, [&] { ran = true; });  // no manager: dropped at once
    Step(2);
    EXPECT_FALSE(ran);
    EXPECT_EQ(log.Count(), 1u);
}

TEST_F(TaskManagerTest, ASecondManagerDestroysItsOwnObject) {
    // Held weakly because the object is destroyed during the test and is then asked whether it is
    // alive.
    engine::WeakRef<engine::GameObject> later = engine::GameObject::Create("Later");
    later->AddComponent<TaskManager>();
    bool ran = false;
    // Queued while both components exist; it must still run once the second one has gone.
    TaskManager::DelayFrameActionAsync(1, [&] { ran = true; });
    Step();
    EXPECT_FALSE(later.alive());
    EXPECT_EQ(TaskManager::Instance(), manager);
    EXPECT_TRUE(ran);
}

TEST_F(TaskManagerTest, AThrowingActionIsContained) {
    engine::LogCapture log;
    int ran = 0;
    // Queued first, so that ran reaching 1 proves an exception does not stop the other actions due
    // in the same frame.
    TaskManager::DelayFrameActionAsync(1, [] { throw std::runtime_error("boom"); });
    TaskManager::DelayFrameActionAsync(1, [&] { ++ran; });
    TaskManager::DelayFrameActionAsync(1, std::function<void()>{});  // a missing action is skipped
    Step();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
}

TEST_F(TaskManagerTest, ActionsMayQueueFurtherRequests) {
    int ran = 0;
    // The inner request is added while due actions are being run. It waits for the next frame, so
    // one step gives 1 and not 2.
    TaskManager::DelayFrameActionAsync(1, [&] {
        ++ran;
        TaskManager::DelayFrameActionAsync(1, [&] { ++ran; });
    });
    Step();
    EXPECT_EQ(ran, 1);
    Step();
    EXPECT_EQ(ran, 2);
}

TEST(MySequenceActionTest, StepsRunInOrderAndAFailStopsTheChain) {
    std::vector<std::string> trace;
    MySequenceAction sequence;
    sequence.OnEndUpdate = [&] { trace.push_back("tick"); };
    sequence.OnFinished = [&] { trace.push_back("done"); };
    std::shared_ptr<MyAction> pendingStep;
    sequence.Add(std::make_shared<MyAction>([&](MyAction& a) {
        trace.push_back("a");
        // Finishing inside the step moves straight on to the next one, so the whole chain runs
        // within Start().
        a.Finished();
    }));
    sequence.Add(std::make_shared<MyAction>([&](MyAction& a) {
        trace.push_back("b");
        a.Fail();
    }));
    sequence.Add(std::make_shared<MyAction>([&](MyAction&) { trace.push_back("c"); }));
    EXPECT_EQ(sequence.Length(), 3);
    sequence.Start();
    // OnEndUpdate comes before each step that runs. After the failure there is no further tick, no
    // "c" and no "done".
    EXPECT_EQ(trace, (std::vector<std::string>{"tick", "a", "tick", "b"}));
}

TEST(MySequenceActionTest, EmptySequenceFinishesAtStart) {
    std::vector<std::string> trace;
    MySequenceAction sequence;
    sequence.OnEndUpdate = [&] { trace.push_back("tick"); };
    sequence.OnFinished = [&] { trace.push_back("done"); };
    sequence.Start();
    // Even with no steps there is one tick before the end is reported.
    EXPECT_EQ(trace, (std::vector<std::string>{"tick", "done"}));
}

TEST(MySequenceActionTest, AStepMayFinishLater) {
    MyAction* waiting = nullptr;
    bool done = false;
    MySequenceAction sequence;
    sequence.OnFinished = [&] { done = true; };
    // Keeps only the address, so the sequence must hold on to the step until it finishes. Until
    // then the sequence stays open.
    sequence.Add(std::make_shared<MyAction>([&](MyAction& a) { waiting = &a; }));
    sequence.Start();
    EXPECT_FALSE(done);
    ASSERT_NE(waiting, nullptr);
    waiting->Finished();
    EXPECT_TRUE(done);
}

}  // namespace
