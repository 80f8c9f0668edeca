#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

std::vector<std::string> g_events;

// Records every hook it receives, tagged with its object's name.
class Recorder : public Component {
public:
    explicit Recorder(bool updates = true) : updates_(updates) {}
    int updates = 0;
    int lateUpdates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (!updates_) return Component::Update();
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { ++lateUpdates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { g_events.push_back(name() + "." + hook); }
    bool updates_;
};

class Derived : public Recorder {
protected:
    void Start() override { g_events.push_back("Derived.Start"); }
};

// Writes its name into `out` at each Update, and runs `act` once at the next one: a hook that
// changes the world while the walk goes on.
struct Actor : Component {
    std::vector<std::string>* out = nullptr;
    std::function<void()> act;
    void Update() override {
        out->push_back(name());
        if (act) std::exchange(act, nullptr)();
    }
};

class ObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        g_events.clear();
    }
    void TearDown() override { Engine::Get().Reset(); }
    static void Frame() { Engine::Get().StepFrame(1.0f / 60.0f); }
};

}  // namespace

TEST_F(ObjectsTest, HooksRunInOrderAndStartPrecedesFirstUpdate) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(ObjectsTest, DerivedHookReplacesBase) {
    GameObject::Create("d")->AddComponent<Derived>();
    Frame();
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "Derived.Start"), g_events.end());
    EXPECT_EQ(std::find(g_events.begin(), g_events.end(), "d.Start"), g_events.end());
}

TEST_F(ObjectsTest, DestructionIsDeferredToTheEndOfTheFrameAndWeakHandlesSeeIt) {
    auto* go = GameObject::Create("a");
    auto* rec = go->AddComponent<Recorder>();
    WeakRef<GameObject> weakGo(go);
    WeakRef<Recorder> weakRec(rec);
    Object::Destroy(go);
    EXPECT_TRUE(weakGo.alive());  // still there until the frame ends
    EXPECT_TRUE(go->IsDestroyPending());
    Frame();
    EXPECT_FALSE(weakGo.alive());
    EXPECT_FALSE(weakRec.alive());
    EXPECT_EQ(weakRec.get(), nullptr);
    EXPECT_EQ(g_events.back(), "a.OnDestroy");
    // A component that was destroyed before its first frame never updates.
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "a.Update"), 0);
    EXPECT_EQ(World::Get().ObjectCount(), 0u);
}

TEST_F(ObjectsTest, DelayedDestroyWaitsForScaledTime) {
    auto* go = GameObject::Create("a");
    WeakRef<GameObject> weak(go);
    Object::Destroy(go, 0.5f);
    Engine::Get().StepSeconds(0.4f, 0.1f);
    EXPECT_TRUE(weak.alive());
    Engine::Get().StepSeconds(0.2f, 0.1f);
    EXPECT_FALSE(weak.alive());
}

TEST_F(ObjectsTest, DeactivatingAParentDisablesChildrenAndReactivatingEnablesThem) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent->transform());
    auto* grandchild = GameObject::Create("g", child->transform());
    parent->AddComponent<Recorder>();
    auto* childRec = child->AddComponent<Recorder>();
    grandchild->AddComponent<Recorder>();
    Frame();
    g_events.clear();

    parent->SetActive(false);
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "g.OnDisable"}));
    EXPECT_FALSE(grandchild->activeInHierarchy());
    EXPECT_TRUE(grandchild->activeSelf());
    int updatesBefore = childRec->updates;
    Frame();
    EXPECT_EQ(childRec->updates, updatesBefore);

    g_events.clear();
    child->SetActive(false);  // own flag off while the parent is off: no hook
    parent->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.OnEnable"}));
    child->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.OnEnable", "c.OnEnable", "g.OnEnable"}));
}

TEST_F(ObjectsTest, InactiveObjectAwakesOnFirstActivation) {
    auto* parent = GameObject::Create("p");
    parent->SetActive(false);
    auto* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>();
    EXPECT_TRUE(g_events.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(ObjectsTest, UpdateOrderFollowsOrderValueThenCreation) {
    std::vector<std::string> order;
    struct Ordered : Component {
        Ordered(std::vector<std::string>* o, std::string n, int value) : out(o), tag(std::move(n)) {
            SetExecutionOrder(value);
        }
        void Update() override { out->push_back(tag); }
        std::vector<std::string>* out;
        std::string tag;
    };
    GameObject::Create("x")->AddComponent<Ordered>(&order, "late", 10);
    GameObject::Create("y")->AddComponent<Ordered>(&order, "first", -5);
    GameObject::Create("z")->AddComponent<Ordered>(&order, "plain1", 0);
    GameObject::Create("w")->AddComponent<Ordered>(&order, "plain2", 0);
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "plain1", "plain2", "late"}));
}

TEST_F(ObjectsTest, ComponentsWithoutUpdateLeaveTheUpdateList) {
    for (int i = 0; i < 10; ++i) GameObject::Create("n")->AddComponent<Recorder>(false);
    Frame();
    Frame();
    EXPECT_EQ(World::Get().UpdateListSize(), 0u);
}

TEST_F(ObjectsTest, DisablingAComponentStopsItsUpdates) {
    auto* rec = GameObject::Create("a")->AddComponent<Recorder>();
    Frame();
    rec->SetEnabled(false);
    Frame();
    EXPECT_EQ(rec->updates, 1);
    rec->SetEnabled(true);
    Frame();
    EXPECT_EQ(rec->updates, 2);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "a.Start"), 1);
}

TEST_F(ObjectsTest, ComponentsThatLeaveDuringAWalkAreSkippedAndComeBackThroughThePendingList) {
    // One component's hook switches others around while the walk goes on: one already walked
    // and one still to come disabled, one destroyed at once, one disabled and enabled again,
    // one object and one component of another whose destruction is asked for (at the frame's end).
    // Those out of the list are not called; the one enabled again runs from the next frame,
    // as do the disabled ones once enabled, each at its place; nothing freed is touched.
    std::vector<std::string> calls;
    auto make = [&](const char* name) {
        auto* a = GameObject::Create(name)->AddComponent<Actor>();
        a->out = &calls;
        return a;
    };
    Actor* before = make("before");
    Actor* first = make("first");
    Actor* disabled = make("disabled");
    Actor* destroyed = make("destroyed");
    Actor* toggled = make("toggled");
    Actor* doomed = make("doomed");
    auto* doomedPart = GameObject::Create("doomedPart")->AddComponent<Actor>();
    doomedPart->out = &calls;
    make("last");
    Frame();
    calls.clear();
    first->act = [&] {
        disabled->SetEnabled(false);
        Object::DestroyImmediate(destroyed->gameObject());
        toggled->SetEnabled(false);
        toggled->SetEnabled(true);
        before->SetEnabled(false);
        Object::Destroy(doomed->gameObject());
        Object::Destroy(doomedPart);
        EXPECT_TRUE(doomed->IsAlive());
    };
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "first", "last"}));
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "toggled", "last"}));
    calls.clear();
    disabled->SetEnabled(true);
    before->SetEnabled(true);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "first", "disabled", "toggled", "last"}));
    EXPECT_EQ(World::Get().UpdateListSize(), 5u);
}

TEST_F(ObjectsTest, AHookThatEmptiesTheWorldOrStepsAFrameLeavesTheWalkSound) {
    // The walk keeps pointers into its list; a hook that empties the world or steps a whole
    // frame of its own changes that list under it.
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> calls;
        size_t listAfter;
    };
    const Case cases[] = {
        {"world emptied", [] { World::Get().DestroyAll(); }, {"a", "b"}, 0},
        {"frame stepped", [] { Engine::Get().StepFrame(1.0f / 60.0f); }, {"a", "b", "a", "b", "c", "c"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Get().Reset();
        std::vector<std::string> calls;
        std::vector<Actor*> actors;
        for (const char* name : {"a", "b", "c"}) {
            actors.push_back(GameObject::Create(name)->AddComponent<Actor>());
            actors.back()->out = &calls;
        }
        Frame();
        calls.clear();
        actors[1]->act = c.act;
        Frame();
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(World::Get().UpdateListSize(), c.listAfter);
    }
}

TEST_F(ObjectsTest, ASleepingUpdateIsPassedOverAndAWokenOneRunsWhenItWouldHaveFoundItsWork) {
    // The same frames are played twice: once with an idle component whose Update returns at
    // once while it has no work, once with one that sleeps meanwhile. Work is given from
    // before its place in the walk, after it, from a late update, between frames, from a new
    // component's Start, while another entry leaves (its entry moves), and around a disable.
    // Each piece of work must be done in the same frame and at the same place in the walk.
    struct Idler : Component {
        bool sleeps = false;
        int work = 0, calls = 0;
        std::vector<std::string>* log = nullptr;
        void Give() {
            ++work;
            if (sleeps) WakeUpdate();
        }
        void Update() override {
            ++calls;
            if (work == 0) {
                if (sleeps) SleepUpdate();
                return;
            }
            --work;
            log->push_back("work@" + std::to_string(Time::frameCount()));
        }
    };
    struct Actor : Component {
        std::vector<std::string>* log = nullptr;
        std::function<void()> act, lateAct, startAct;
        void Start() override {
            if (startAct) startAct();
        }
        void Update() override {
            log->push_back(name());
            if (act) std::exchange(act, nullptr)();
        }
        void LateUpdate() override {
            if (lateAct) std::exchange(lateAct, nullptr)();
        }
    };
    auto play = [](bool sleeps, int* idleCalls) {
        Engine::Get().Reset();
        std::vector<std::string> log;
        auto make = [&](const char* name, int order) {
            auto* a = GameObject::Create(name)->AddComponent<Actor>();
            a->SetExecutionOrder(order);
            a->log = &log;
            return a;
        };
        Actor* early = make("early", -1);
        Actor* leaving = make("leaving", 0);
        auto* idler = GameObject::Create("idler")->AddComponent<Idler>();
        idler->sleeps = sleeps;
        idler->log = &log;
        Actor* late = make("late", 1);
        auto frame = [&] {
            log.push_back("frame " + std::to_string(Time::frameCount() + 1));
            Engine::Get().StepFrame(1.0f / 60.0f);
        };
        frame();
        frame();
        early->act = [&] { idler->Give(); };
        frame();
        late->act = [&] { idler->Give(); };
        frame();
        late->lateAct = [&] { idler->Give(); };
        frame();
        idler->Give();
        frame();
        early->act = [&] {
            idler->Give();
            idler->Give();
        };
        frame();
        frame();
        make("starter", 5)->startAct = [&] { idler->Give(); };
        frame();
        early->act = [&] {
            Object::DestroyImmediate(leaving->gameObject());
            idler->Give();
        };
        frame();
        frame();
        idler->SetEnabled(false);
        idler->SetEnabled(true);
        frame();
        idler->Give();
        idler->SetEnabled(false);
        frame();
        idler->SetEnabled(true);
        frame();
        frame();
        *idleCalls = idler->calls;
        return log;
    };
    int returnedAtOnce = 0, slept = 0;
    const std::vector<std::string> reference = play(false, &returnedAtOnce);
    const std::vector<std::string> sleeping = play(true, &slept);
    EXPECT_EQ(sleeping, reference);
    EXPECT_EQ(
        std::count_if(reference.begin(), reference.end(), [](const std::string& e) { return e.starts_with("work@"); }),
        9);
    // Returning at once, it is called in every frame it is enabled (14 of 15); sleeping, only
    // when it has work and once after each stretch of work or an enable.
    EXPECT_EQ(returnedAtOnce, 14);
    EXPECT_LT(slept, returnedAtOnce);
}

TEST_F(ObjectsTest, TransformHierarchyComposesAndKeepsWorldPosition) {
    auto* parent = GameObject::Create("p");
    parent->transform()->SetPosition({1, 2, 3});
    parent->transform()->SetLocalScale({2, 2, 2});
    auto* child = GameObject::Create("c", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    Vector3 w = child->transform()->position();
    EXPECT_FLOAT_EQ(w.x, 3);
    EXPECT_FLOAT_EQ(w.y, 2);
    parent->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    w = child->transform()->position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 4, 1e-5);
    child->transform()->SetParent(nullptr, true);
    Vector3 after = child->transform()->position();
    EXPECT_NEAR(after.x, 1, 1e-5);
    EXPECT_NEAR(after.y, 4, 1e-5);
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST_F(ObjectsTest, RepeatedMovesOfAParentReachEveryDescendant) {
    // A parent moved again before anything read its matrix still moves its children, and a
    // child read in between is brought up to date by the next move.
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root->transform());
    auto* leaf = GameObject::Create("leaf", mid->transform());
    leaf->transform()->SetLocalPosition({1, 0, 0});
    root->transform()->SetLocalPosition({10, 0, 0});
    root->transform()->SetLocalPosition({20, 0, 0});
    EXPECT_FLOAT_EQ(leaf->transform()->position().x, 21);
    mid->transform()->SetLocalPosition({0, 5, 0});
    root->transform()->SetLocalPosition({30, 0, 0});
    EXPECT_FLOAT_EQ(root->transform()->position().x, 30);
    root->transform()->SetLocalPosition({40, 0, 0});
    const Vector3 w = leaf->transform()->position();
    EXPECT_FLOAT_EQ(w.x, 41);
    EXPECT_FLOAT_EQ(w.y, 5);
    // A child moved under a parent that waits for its matrix.
    auto* other = GameObject::Create("other");
    other->transform()->SetLocalPosition({100, 0, 0});
    EXPECT_FLOAT_EQ(other->transform()->position().x, 100);
    root->transform()->SetLocalPosition({50, 0, 0});
    other->transform()->SetParent(mid->transform(), false);
    EXPECT_FLOAT_EQ(other->transform()->position().x, 150);
    const uint64_t version = other->transform()->worldVersion();
    EXPECT_EQ(other->transform()->worldVersion(), version);
    root->transform()->SetLocalPosition({60, 0, 0});
    EXPECT_NE(other->transform()->worldVersion(), version);
}

TEST_F(ObjectsTest, SiblingIndexAndFind) {
    auto* p = GameObject::Create("p");
    auto* a = GameObject::Create("a", p->transform());
    auto* b = GameObject::Create("b", p->transform());
    b->transform()->SetSiblingIndex(0);
    EXPECT_EQ(p->transform()->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(p->transform()->Find("a"), a->transform());
    EXPECT_EQ(World::Get().Find("b"), b);
}

TEST_F(ObjectsTest, FindObjectOfTypeSkipsInactiveObjects) {
    auto* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Recorder>();
    hidden->SetActive(false);
    auto* shown = GameObject::Create("shown")->AddComponent<Recorder>();
    EXPECT_EQ(World::Get().FindObjectOfType<Recorder>(), shown);
    EXPECT_NE(World::Get().FindObjectOfType<Recorder>(true), nullptr);
}

TEST_F(ObjectsTest, TemplatesBuildUnderAParentAndUnknownNamesFailCleanly) {
    Templates::Register("Prefabs/Thing", [](Transform* parent) {
        auto* go = GameObject::Create("Thing", parent);
        go->AddComponent<Recorder>();
        return go;
    });
    auto* root = GameObject::Create("root");
    auto* made = Templates::Instantiate("Prefabs/Thing", root->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform()->parent(), root->transform());
    EXPECT_EQ(Templates::Instantiate("Prefabs/Missing"), nullptr);
}

// A copy made inactive is built without waking; at its first activation its components wake
// in hierarchy order and go on exactly as those of a copy made active and switched off at once
// do at their next activation, with Awake before each OnEnable. A builder that makes another
// object under the parent before its root keeps that object active.
TEST_F(ObjectsTest, ACopyMadeInactiveWakesAtItsFirstActivationAsACopySwitchedOffWould) {
    Templates::Register("Prefabs/Leafy", [](Transform* parent) {
        auto* go = GameObject::Create("Leafy", parent);
        go->AddComponent<Recorder>();
        return go;
    });
    Templates::Register("Prefabs/Tree", [](Transform* parent) {
        auto* go = GameObject::Create("Tree", parent);
        go->AddComponent<Recorder>();
        GameObject::Create("Leaf", go->transform())->AddComponent<Recorder>();
        Templates::Instantiate("Prefabs/Leafy", go->transform());  // a template inside a template
        go->AddComponent<Recorder>();
        return go;
    });
    Templates::Register("Prefabs/HelperFirst", [](Transform* parent) {
        GameObject::Create("Helper", parent)->AddComponent<Recorder>();
        auto* go = GameObject::Create("Late", parent);
        go->AddComponent<Recorder>();
        return go;
    });
    auto* root = GameObject::Create("root");

    // The hooks from the first activation on, over two frames.
    auto wake = [](GameObject* copy) {
        g_events.clear();
        copy->SetActive(true);
        Frame();
        Frame();
        return g_events;
    };
    auto* switchedOff = Templates::Instantiate("Prefabs/Tree", root->transform());
    switchedOff->SetActive(false);
    Frame();
    const std::vector<std::string> afterSwitchedOff = wake(switchedOff);
    switchedOff->SetActive(false);

    g_events.clear();
    auto* inactive = Templates::Instantiate("Prefabs/Tree", root->transform(), false);
    ASSERT_NE(inactive, nullptr);
    Frame();
    EXPECT_TRUE(g_events.empty());
    EXPECT_FALSE(inactive->activeSelf());
    EXPECT_EQ(inactive->transform()->parent(), root->transform());
    for (Transform* child : inactive->transform()->children()) {
        EXPECT_TRUE(child->gameObject()->activeSelf()) << child->gameObject()->name();
        EXPECT_FALSE(child->gameObject()->activeInHierarchy()) << child->gameObject()->name();
    }
    const std::vector<std::string> afterInactive = wake(inactive);
    std::vector<std::string> awakes, rest;
    for (const std::string& e : afterInactive) (e.ends_with(".Awake") ? awakes : rest).push_back(e);
    EXPECT_EQ(awakes, (std::vector<std::string>{"Tree.Awake", "Tree.Awake", "Leaf.Awake", "Leafy.Awake"}));
    EXPECT_EQ(rest, afterSwitchedOff);
    ASSERT_GE(afterInactive.size(), 2u);
    EXPECT_EQ(afterInactive[0], "Tree.Awake");
    EXPECT_EQ(afterInactive[1], "Tree.OnEnable");

    g_events.clear();
    auto* late = Templates::Instantiate("Prefabs/HelperFirst", root->transform(), false);
    ASSERT_NE(late, nullptr);
    EXPECT_FALSE(late->activeSelf());
    GameObject* helper = root->transform()->children().at(root->transform()->children().size() - 2)->gameObject();
    EXPECT_EQ(helper->name(), "Helper");
    EXPECT_TRUE(helper->activeInHierarchy());
    EXPECT_EQ(g_events, (std::vector<std::string>{"Late.Awake", "Late.OnEnable", "Helper.Awake", "Helper.OnEnable",
                                                  "Late.OnDisable"}));
    // Nothing is left armed: the next object made under the parent is active.
    EXPECT_TRUE(GameObject::Create("after", root->transform())->activeSelf());
    for (const char* name : {"Prefabs/Leafy", "Prefabs/Tree", "Prefabs/HelperFirst"}) Templates::Unregister(name);
}

TEST_F(ObjectsTest, TimeScaleScalesGameTimeOnly) {
    Time::SetTimeScale(0.5f);
    Engine::Get().StepFrames(10, 0.1f);
    EXPECT_NEAR(Time::time(), 0.5, 1e-5);
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-5);
    EXPECT_EQ(Time::frameCount(), 10);
}

// The lives of objects are handed out again once their last handle is gone; a handle kept past
// its object never sees the object made after it, and handles dropped on other threads while
// objects are made and destroyed leave every handle right.
TEST_F(ObjectsTest, WeakHandlesOutliveTheirObjectsWhileLivesAreReusedOnAnyThread) {
    constexpr int ROUNDS = 40, PER_ROUND = 300, THREADS = 4;
    std::vector<WeakRef<GameObject>> kept;
    std::vector<std::vector<LifeToken>> handed(THREADS);
    std::vector<std::thread> droppers;
    std::atomic<bool> done{false};
    std::mutex m;
    for (int t = 0; t < THREADS; ++t)
        droppers.emplace_back([&, t] {
            // Takes the tokens given to it and drops them on this thread.
            while (!done.load()) {
                std::vector<LifeToken> mine;
                {
                    std::lock_guard<std::mutex> lock(m);
                    mine.swap(handed[static_cast<size_t>(t)]);
                }
                for (const LifeToken& token : mine) EXPECT_TRUE(token.IsBound());
                std::this_thread::yield();
            }
        });
    for (int round = 0; round < ROUNDS; ++round) {
        std::vector<GameObject*> made;
        for (int i = 0; i < PER_ROUND; ++i) {
            GameObject* go = GameObject::Create("o" + std::to_string(i));
            go->AddComponent<Recorder>(false);
            made.push_back(go);
            if (i % 10 == 0) kept.emplace_back(go);
            std::lock_guard<std::mutex> lock(m);
            handed[static_cast<size_t>(i % THREADS)].emplace_back(go->transform());
        }
        for (GameObject* go : made) {
            EXPECT_TRUE(go->IsAlive());
            Object::DestroyImmediate(go);
        }
    }
    done = true;
    for (std::thread& t : droppers) t.join();
    for (const auto& weak : kept) EXPECT_EQ(weak.get(), nullptr);
    // Made after all of that, in reused lives: alive, and only through their own handles.
    GameObject* fresh = GameObject::Create("fresh");
    WeakRef<GameObject> weakFresh(fresh);
    LifeToken token(fresh);
    EXPECT_EQ(weakFresh.get(), fresh);
    EXPECT_FALSE(token.IsCancelled());
    for (const auto& weak : kept) EXPECT_EQ(weak.get(), nullptr);
    Object::DestroyImmediate(fresh);
    EXPECT_TRUE(token.IsCancelled());
    EXPECT_EQ(weakFresh.get(), nullptr);
}
