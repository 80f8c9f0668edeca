/*
 * Checks how messages sent by id reach listeners: at once inside Send when the delay is zero or
 * less, otherwise from a later engine frame once enough scaled time has passed. The tests register
 * lambdas that write into local variables, send, step frames of a fixed length and compare what
 * was heard, in order. Much of the set is about the listener list changing while a delivery is
 * walking it, through adding, removing, throwing, a destroyed owner or a full reset. Messenger is
 * used through static calls, so its state is shared between tests and the fixture resets the
 * engine around each one.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr float kFrame = 0.1f;

// Several tests reuse the id "M" and expect exact listener counts, so nothing may remain from the
// test before. Listeners also hold references to locals of the test body, which are gone by
// TearDown; nothing may be sent to them after the body ends.
class MessengerTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Get().Reset(); }
    void TearDown() override { Engine::Get().Reset(); }
    // Built before SetUp and destroyed after TearDown, as a member of the fixture.
    LogCapture log;
};

TEST_F(MessengerTest, ZeroOrNegativeDelayReachesListenersInsideSend) {
    for (float delay : {0.0f, -1.0f}) {
        std::vector<int> heard;
        // The fallback -1 differs from the payload 7, so a payload of the wrong type would show up
        // in the result.
        auto token =
            Messenger::AddListener("SCORE", [&](const std::any& p) { heard.push_back(PayloadOr<int>(p, -1)); });
        Messenger::Send("SCORE", 7, delay);
        EXPECT_EQ(heard, std::vector<int>{7}) << "delay " << delay;
        EXPECT_EQ(Messenger::PendingCount(), 0u);
        // The listener refers to this round's vector, which dies at the end of the round; left
        // registered, it would be called by the next round's Send.
        Messenger::RemoveListener("SCORE", token);
    }
}

TEST_F(MessengerTest, DelayedMessageArrivesAfterItsDelayOfScaledTimeAndNotBefore) {
    std::vector<double> heardAt;
    Messenger::AddListener("END_GAME", [&](const std::any& p) {
        EXPECT_EQ(PayloadOr<bool>(p), true);
        heardAt.push_back(Time::timeAsDouble());
    });
    Messenger::Send("END_GAME", true, 0.5f);
    EXPECT_TRUE(heardAt.empty()) << "a delayed message is not delivered inside Send";
    // Four frames make 0.4, short of 0.5; the fifth, stepped below, reaches it.
    Engine::Get().StepFrames(4, kFrame);
    EXPECT_TRUE(heardAt.empty()) << "delivered before its delay";
    Engine::Get().StepFrame(kFrame);
    ASSERT_EQ(heardAt.size(), 1u);
    EXPECT_NEAR(heardAt[0], 0.5, 1e-4);
    Engine::Get().StepFrames(10, kFrame);
    EXPECT_EQ(heardAt.size(), 1u) << "delivered once";
}

TEST_F(MessengerTest, DelayedMessageWaitsWhileTimeIsFrozen) {
    int heard = 0;
    Messenger::AddListener("X", [&](const std::any&) { ++heard; });
    Messenger::Send("X", {}, 0.2f);
    Time::SetTimeScale(0.0f);
    // Twenty frames are 2 seconds unscaled, ten times the delay, yet add nothing to scaled time.
    // The two frames after the scale is restored supply the whole 0.2.
    Engine::Get().StepFrames(20, kFrame);
    EXPECT_EQ(heard, 0);
    Time::SetTimeScale(1.0f);
    Engine::Get().StepFrames(2, kFrame);
    EXPECT_EQ(heard, 1);
}

TEST_F(MessengerTest, DelayedMessagesGoByDueTimeThenSendingOrderToWhoeverListensThen) {
    // No listener exists yet when these are sent, so listeners must be looked up at delivery.
    // Payloads 2 and 3 share the due time 0.1 and keep their sending order; payload 1 follows at
    // 0.3.
    Messenger::Send("A", 1, 0.3f);
    Messenger::Send("A", 2, 0.1f);
    Messenger::Send("A", 3, 0.1f);
    std::vector<int> heard;
    Messenger::AddListener("A", [&](const std::any& p) { heard.push_back(PayloadOr<int>(p)); });
    Engine::Get().StepFrames(4, kFrame);
    EXPECT_EQ(heard, (std::vector<int>{2, 3, 1}));
}

TEST_F(MessengerTest, ListenerAddedDuringDeliveryHearsLaterAndNestedSendsOnly) {
    std::vector<std::string> heard;
    bool added = false;
    Messenger::AddListener("M", [&](const std::any& p) {
        heard.push_back("first:" + std::to_string(PayloadOr<int>(p)));
        // The nested Send calls this same listener again, so without the flag it would add
        // listeners and send without end. In the outer delivery the new listener is not called for
        // payload 1: it hears 2 from the nested send, then 3 from the next one.
        if (!added) {
            added = true;
            Messenger::AddListener(
                "M", [&](const std::any& q) { heard.push_back("late:" + std::to_string(PayloadOr<int>(q))); });
            Messenger::Send("M", 2);  // nested: the new listener hears it
        }
    });
    Messenger::Send("M", 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:1", "first:2", "late:2"}));
    heard.clear();
    Messenger::Send("M", 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:3", "late:3"}));
    EXPECT_EQ(Messenger::ListenerCount("M"), 2u);
}

TEST_F(MessengerTest, ListenerRemovedDuringDeliveryHearsNothingMore) {
    std::vector<std::string> heard;
    // Declared ahead of the listeners because the lambdas capture them by reference and read the
    // tokens only when called, after the assignments below.
    Messenger::Token second = 0;
    Messenger::Token self = 0;
    Messenger::AddListener("M", [&](const std::any&) {
        heard.push_back("a");
        Messenger::RemoveListener("M", second);  // not yet reached in this delivery
    });
    second = Messenger::AddListener("M", [&](const std::any&) { heard.push_back("b"); });
    self = Messenger::AddListener("M", [&](const std::any&) {
        heard.push_back("c");
        EXPECT_TRUE(Messenger::RemoveListener("M", self));  // a listener may remove itself
        Messenger::Send("M");                               // and is not called back for the nested send
    });
    // The outer delivery writes "a" and removes the second listener, skips that one, then writes
    // "c". The third listener has removed itself before its nested send, so that reaches only the
    // first, which writes the last "a".
    Messenger::Send("M");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "c", "a"}));
    EXPECT_EQ(Messenger::ListenerCount("M"), 1u);
    EXPECT_FALSE(Messenger::RemoveListener("M", second)) << "already removed";
}

TEST_F(MessengerTest, ThrowingListenerIsLoggedAndDeliveryGoesOn) {
    int after = 0;
    Messenger::AddListener("BOOM", [](const std::any&) { throw std::runtime_error("listener broke"); });
    // An int is not a std::exception, so delivery has to catch exceptions of any type to reach the
    // third listener.
    Messenger::AddListener("BOOM", [](const std::any&) { throw 42; });
    Messenger::AddListener("BOOM", [&](const std::any&) { ++after; });
    Messenger::Send("BOOM");
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "listener broke"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "BOOM"));
    EXPECT_EQ(log.Count(), 2u);
}

TEST_F(MessengerTest, ListenerOfAGoneOwnerIsSkippedAndDropped) {
    GameObject* owner = GameObject::Create("owner");
    int heard = 0;
    // The two listeners add 1 and 100, so the sum tells who was called: 101 is both, and 201 after
    // the second send is only the one without an owner.
    Messenger::AddListener("M", owner, [&](const std::any&) { ++heard; });
    Messenger::AddListener("M", [&](const std::any&) { heard += 100; });
    Messenger::Send("M");
    EXPECT_EQ(heard, 101);
    Object::DestroyImmediate(owner);
    // The count has already dropped before another message is sent, so it does not depend on a
    // delivery to clear out the dead owner's listener.
    EXPECT_EQ(Messenger::ListenerCount("M"), 1u);
    Messenger::Send("M");
    EXPECT_EQ(heard, 201);
}

TEST_F(MessengerTest, RemoveListenersOfAnOwnerCoversEveryId) {
    GameObject* owner = GameObject::Create("owner");
    GameObject* other = GameObject::Create("other");
    Messenger::AddListener("A", owner, [](const std::any&) {});
    Messenger::AddListener("B", owner, [](const std::any&) {});
    // Shares the id "B" with a listener of the removed owner, to show that removal goes by owner
    // and not by id.
    Messenger::AddListener("B", other, [](const std::any&) {});
    Messenger::RemoveListeners(owner);
    EXPECT_EQ(Messenger::ListenerCount("A"), 0u);
    EXPECT_EQ(Messenger::ListenerCount("B"), 1u);
}

TEST_F(MessengerTest, ResetInsideADeliveryStopsItSafely) {
    int later = 0;
    Messenger::AddListener("M", [](const std::any&) { Messenger::Reset(); });
    Messenger::AddListener("M", [&](const std::any&) { ++later; });
    // Both messages fall due in the same frame. The first delivery resets the messenger, which
    // must end that walk before the second listener and also discard the second message.
    Messenger::Send("M", {}, 0.1f);
    Messenger::Send("M", {}, 0.1f);
    Engine::Get().StepFrame(kFrame);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(Messenger::ListenerCount("M"), 0u);
    EXPECT_EQ(Messenger::PendingCount(), 0u);
}

enum class Phase { Begin = 0, Phase_1 = 1 };
struct StageRecord {
    int stage;
    std::string name;
};

// Types must match exactly, with no conversion: true is not read as the int 1, nor the int 3 as a
// Phase. On a mismatch PayloadOr gives the fallback, while PayloadAs gives a null pointer, as it
// does for an empty payload.
TEST_F(MessengerTest, PayloadHelpersReadOnlyTheTypeThePayloadHolds) {
    std::any boxedInt = 3, boxedBool = true, boxedEnum = Phase::Phase_1, record = StageRecord{2, "two"}, none;
    EXPECT_EQ(PayloadOr<int>(boxedInt), 3);
    EXPECT_EQ(PayloadOr<int>(boxedBool, -1), -1);
    EXPECT_EQ(PayloadOr<Phase>(boxedEnum), Phase::Phase_1);
    EXPECT_EQ(PayloadOr<Phase>(boxedInt, Phase::Begin), Phase::Begin);
    EXPECT_EQ(PayloadAs<int>(none), nullptr);
    EXPECT_EQ(PayloadAs<StageRecord>(boxedInt), nullptr);
    ASSERT_NE(PayloadAs<StageRecord>(record), nullptr);
    EXPECT_EQ(PayloadAs<StageRecord>(record)->name, "two");
}

}  // namespace
}  // namespace engine
