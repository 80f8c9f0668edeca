#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/pools/SimpleObjectPooler.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

using engine::Engine;
using engine::GameObject;

namespace {

// Counts the wake-ups of the copies it sits on.
struct Waker : engine::Component {
    static inline int awakes = 0, enables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
};

class PoolerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        engine::Templates::Register("Note",
                                    [](engine::Transform* parent) { return GameObject::Create("Note", parent); });
        engine::Templates::Register("Fx", [](engine::Transform* parent) { return GameObject::Create("Fx", parent); });
    }
    void TearDown() override { Engine::Get().Reset(); }

    SimpleObjectPooler* MakePooler(std::vector<ObjectPoolItem> items, bool manual = true, bool forceHide = false) {
        auto* go = GameObject::Create("Pooler");
        auto* pooler = go->AddComponent<SimpleObjectPooler>();
        pooler->_manualInit = manual;
        pooler->forceHide = forceHide;
        pooler->itemsToPool = std::move(items);
        return pooler;
    }
    static void Frame() { Engine::Get().StepFrame(1.0f / 60.0f); }
};

}  // namespace

TEST_F(PoolerTest, EmptyTagIsLoggedWithItsIndexAndOthersArePooled) {
    engine::LogCapture log;
    auto* pooler = MakePooler(
        {{{"Note"}, 2, false, "StandardNote", ""}, {{"Fx"}, 1, false, "", ""}, {{"Fx"}, 3, false, "Burst", ""}});
    pooler->Initialize();
    EXPECT_TRUE(log.Contains("Empty poolName for Pooler - item index = 1"));
    EXPECT_EQ(pooler->CountOf("StandardNote"), 2u);
    EXPECT_EQ(pooler->CountOf("Burst"), 3u);
    EXPECT_EQ(pooler->pooledObjects()[0].gameObject->name(), "Note-Clone-0");
    EXPECT_EQ(pooler->pooledObjects()[1].gameObject->name(), "Note-Clone-1");
    EXPECT_FALSE(pooler->pooledObjects()[0].gameObject->activeSelf());
    EXPECT_EQ(pooler->pooledObjects()[0].gameObject->transform()->parent(), pooler->transform());
}

TEST_F(PoolerTest, GroupedInitialisationSkipsOtherGroupsButCanStillExpand) {
    auto* pooler = MakePooler(
        {{{"Note"}, 2, true, "Hold", "Hold"}, {{"Note"}, 2, false, "Stage", "Stage"}, {{"Note"}, 1, false, "Tap", ""}});
    pooler->Initialize(std::set<std::string>{"Tap"});
    EXPECT_EQ(pooler->CountOf("Hold"), 0u);
    EXPECT_EQ(pooler->CountOf("Tap"), 1u);  // no group: always made
    GameObject* made = pooler->GetPooledObject("Hold");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Note");  // made on demand: no number
    EXPECT_EQ(pooler->GetPooledObject("Stage"), nullptr);
    EXPECT_EQ(pooler->GetPooledObject("Unknown"), nullptr);
}

TEST_F(PoolerTest, FullPoolGivesNullOrGrows) {
    auto* pooler = MakePooler({{{"Note"}, 1, false, "Fixed", ""}, {{"Note"}, 1, true, "Growing", ""}});
    pooler->Initialize();
    pooler->GetPooledObject("Fixed")->SetActive(true);
    EXPECT_EQ(pooler->GetPooledObject("Fixed"), nullptr);
    pooler->GetPooledObject("Growing")->SetActive(true);
    GameObject* extra = pooler->GetPooledObject("Growing");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(pooler->CountOf("Growing"), 2u);
    // Returned by deactivating: handed out again in a later frame, first in order of making.
    extra->SetActive(true);
    pooler->pooledObjects()[1].gameObject->SetActive(false);
    Frame();
    EXPECT_EQ(pooler->GetPooledObject("Growing"), pooler->pooledObjects()[1].gameObject.get());
}

TEST_F(PoolerTest, ACopyIsNeverHandedToTwoTakersInOneFrame) {
    auto* pooler = MakePooler({{{"Note"}, 2, false, "Tap", ""}});
    pooler->Initialize();
    GameObject* first = pooler->GetPooledObject("Tap");
    GameObject* second = pooler->GetPooledObject("Tap");  // the first was not activated yet
    EXPECT_NE(first, second);
    EXPECT_EQ(pooler->GetPooledObject("Tap"), nullptr);
    Frame();  // never activated: free again in the next frame
    EXPECT_NE(pooler->GetPooledObject("Tap"), nullptr);
}

TEST_F(PoolerTest, ForcedHideHidesUntakenCopiesFiveFramesAfterInitialisation) {
    auto* pooler = MakePooler({{{"Note"}, 3, true, "Tap", ""}}, /*manual=*/false, /*forceHide=*/true);
    Frame();  // Start initialises; copies are active
    ASSERT_EQ(pooler->CountOf("Tap"), 3u);
    EXPECT_TRUE(pooler->pooledObjects()[0].gameObject->activeSelf());
    GameObject* taken = pooler->GetPooledObject("Tap");  // all busy: a new copy
    ASSERT_NE(taken, nullptr);
    taken->SetActive(true);
    for (int i = 0; i < 4; ++i) Frame();  // frames 2 to 5
    EXPECT_TRUE(pooler->pooledObjects()[0].gameObject->activeSelf());
    Frame();
    EXPECT_FALSE(pooler->pooledObjects()[0].gameObject->activeSelf());
    EXPECT_FALSE(pooler->pooledObjects()[2].gameObject->activeSelf());
    EXPECT_TRUE(taken->activeSelf());  // in use: left to its taker
}

// Free copies are built asleep and wake when their taker activates them; copies made active
// for a forced hide wake at once.
TEST_F(PoolerTest, FreeCopiesWakeWhenTakenAndForcedHideCopiesAtOnce) {
    engine::Templates::Register("Woken", [](engine::Transform* parent) {
        GameObject* go = GameObject::Create("Woken", parent);
        go->AddComponent<Waker>();
        GameObject::Create("Part", go->transform())->AddComponent<Waker>();
        return go;
    });
    for (bool forceHide : {false, true}) {
        SCOPED_TRACE(forceHide ? "forced hide" : "free copies");
        Waker::awakes = Waker::enables = 0;
        auto* pooler = MakePooler({{{"Woken"}, 3, true, "W", ""}}, /*manual=*/false, forceHide);
        Frame();  // Start initialises
        ASSERT_EQ(pooler->CountOf("W"), 3u);
        EXPECT_EQ(Waker::awakes, forceHide ? 6 : 0);
        EXPECT_EQ(Waker::enables, forceHide ? 6 : 0);
        EXPECT_EQ(pooler->pooledObjects()[0].gameObject->activeSelf(), forceHide);
        Engine::Get().Reset();
    }
    // Three made in advance, then one made when asked for: each wakes (object and part) when
    // activated, not before.
    Waker::awakes = Waker::enables = 0;
    auto* pooler = MakePooler({{{"Woken"}, 3, true, "W", ""}}, /*manual=*/false);
    Frame();
    for (int n = 0; n < 4; ++n) {
        GameObject* taken = pooler->GetPooledObject("W");
        ASSERT_NE(taken, nullptr);
        EXPECT_FALSE(taken->activeSelf());
        EXPECT_EQ(Waker::awakes, 2 * n);
        taken->SetActive(true);
        EXPECT_EQ(Waker::awakes, 2 * (n + 1));
        EXPECT_EQ(Waker::enables, 2 * (n + 1));
    }
    EXPECT_EQ(pooler->CountOf("W"), 4u);
}

TEST_F(PoolerTest, AtMostLimitsTheCopiesMadeInAdvanceAndLeavesGrowingOnDemand) {
    struct Case {
        const char* tag;
        int amount;
        bool expands;
        size_t made;  // by Initialize({{"Tap", 2}, {"Hold", 9}, {"Stage", 0}, {"Negative", -3}})
    };
    const Case cases[] = {
        {"Tap", 5, true, 2},        // fewer than its amount
        {"Hold", 3, true, 3},       // more: its amount
        {"Stage", 4, true, 0},      // none
        {"Negative", 2, false, 0},  // a negative limit is none
        {"Swipe", 4, true, 0},      // not named: none
        {"Fixed", 1, false, 0},     // not named and never grows
    };
    std::vector<ObjectPoolItem> items;
    for (const Case& c : cases) items.push_back({{"Note"}, c.amount, c.expands, c.tag, ""});
    auto* pooler = MakePooler(items);
    pooler->Initialize(
        std::map<std::string, int, std::less<>>{{"Tap", 2}, {"Hold", 9}, {"Stage", 0}, {"Negative", -3}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(pooler->CountOf(c.tag), c.made);
        // Every copy made in advance is handed out first; then the pool grows if it may.
        for (size_t n = 0; n < c.made; ++n) {
            GameObject* go = pooler->GetPooledObject(c.tag);
            ASSERT_NE(go, nullptr);
            go->SetActive(true);
        }
        GameObject* extra = pooler->GetPooledObject(c.tag);
        EXPECT_EQ(extra != nullptr, c.expands);
        if (extra) {
            EXPECT_EQ(extra->name(), "Note");
        }
    }
}
