#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/assets/AddressableDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "tests/base/FakeAddressableStore.h"

using engine::Engine;
using engine::GameObject;

namespace {

struct Atlas {
    std::string name;
};
struct OtherAsset {};

constexpr float FRAME = 0.1f;

// Keeps what a task gave back, so that a test can read it once the task is done.
template <typename T>
engine::Task<void> Capture(engine::Task<T> task, std::optional<T>* out) {
    *out = co_await task;
}

struct Events {
    std::vector<std::pair<std::string, bool>> loaded;
    std::vector<std::string> released;
};

class AddressableDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        store = std::make_shared<FakeAddressableStore>();
        AddressableStore::SetCurrent(store);
        driver = GameObject::Create("Driver")->AddComponent<AddressableDriver>();
        driver->OnAssetLoaded.Subscribe([this](AddressableDriver* sender, const AddressableEventArgs& e) {
            EXPECT_EQ(sender, driver);
            events.loaded.emplace_back(e.Address, e.Success);
        });
        driver->OnAssetReleased.Subscribe([this](AddressableDriver*, const AddressableEventArgs& e) {
            EXPECT_TRUE(e.Success);
            events.released.push_back(e.Address);
        });
    }
    void TearDown() override { Engine::Get().Reset(); }

    static void Frames(int n) { Engine::Get().StepFrames(n, FRAME); }
    template <typename T>
    static void RunUntilDone(const engine::Task<T>& task, int maxFrames = 200) {
        for (int i = 0; i < maxFrames && !task.IsDone(); ++i) Frames(1);
    }

    template <typename T>
    std::shared_ptr<T> Load(const std::string& address, int maxRetries = 1, float delay = 1.0f,
                            AddressableDriver::Progress progress = {}) {
        std::optional<std::shared_ptr<T>> out;
        auto task = Capture(driver->LoadAssetAsync<T>(address, maxRetries, delay, std::move(progress)), &out);
        RunUntilDone(task);
        EXPECT_TRUE(task.IsDone() && !task.IsCanceled() && !task.IsFaulted());
        return out.value_or(nullptr);
    }

    std::shared_ptr<FakeAddressableStore> store;
    AddressableDriver* driver = nullptr;
    Events events;
};

TEST_F(AddressableDriverTest, MissingAddressIsTriedTwiceOneSecondApartAndEndsWithOneFailureEvent) {
    auto atlas = Load<Atlas>("song_covers");
    EXPECT_EQ(atlas, nullptr);
    ASSERT_EQ(store->LoadsOf("song_covers"), 2u);
    EXPECT_NEAR(store->loads[1].time - store->loads[0].time, 1.0 + FRAME, FRAME + 1e-6);
    ASSERT_EQ(events.loaded.size(), 1u);
    EXPECT_EQ(events.loaded[0], std::make_pair(std::string("song_covers"), false));
    EXPECT_FALSE(driver->HasCachedHandle("song_covers"));
    // Both failed attempts gave their handles back.
    EXPECT_EQ(store->Outstanding(), 0u);
}

TEST_F(AddressableDriverTest, RetryWaitIsOnScaledTime) {
    std::optional<std::shared_ptr<Atlas>> out;
    auto task = Capture(driver->LoadAssetAsync<Atlas>("missing"), &out);
    Frames(3);
    ASSERT_EQ(store->LoadsOf("missing"), 1u);
    engine::Time::SetTimeScale(0.0f);
    Frames(50);
    EXPECT_EQ(store->LoadsOf("missing"), 1u);
    engine::Time::SetTimeScale(1.0f);
    RunUntilDone(task);
    EXPECT_EQ(store->LoadsOf("missing"), 2u);
}

TEST_F(AddressableDriverTest, AttemptCountFollowsMaxRetries) {
    struct Case {
        int maxRetries;
        size_t loads;
        size_t events;
    };
    for (Case c : {Case{-1, 0, 0}, Case{0, 1, 1}, Case{2, 3, 1}}) {
        store->loads.clear();
        events.loaded.clear();
        EXPECT_EQ(Load<Atlas>("missing", c.maxRetries, 0.2f), nullptr);
        EXPECT_EQ(store->LoadsOf("missing"), c.loads) << "maxRetries " << c.maxRetries;
        EXPECT_EQ(events.loaded.size(), c.events) << "maxRetries " << c.maxRetries;
    }
    EXPECT_EQ(store->Outstanding(), 0u);
}

TEST_F(AddressableDriverTest, LoadThatEndsWithoutErrorIsNotRetriedAndGivesItsHandleBack) {
    store->entries["broken"] = {
        std::make_shared<Atlas>(), std::type_index(typeid(Atlas)), FakeAddressableStore::Outcome::NotSucceeded, 2, {}};
    EXPECT_EQ(Load<Atlas>("broken"), nullptr);
    EXPECT_EQ(store->LoadsOf("broken"), 1u);
    EXPECT_EQ(events.loaded, (std::vector<std::pair<std::string, bool>>{{"broken", false}}));
    EXPECT_EQ(store->Outstanding(), 0u);
}

TEST_F(AddressableDriverTest, SecondLoadComesFromTheCacheAtOnce) {
    auto atlas = std::make_shared<Atlas>(Atlas{"covers"});
    store->Add("song_covers", atlas);
    EXPECT_EQ(Load<Atlas>("song_covers"), atlas);
    EXPECT_TRUE(driver->HasCachedHandle("song_covers"));
    events.loaded.clear();

    int reports = 0;
    std::optional<std::shared_ptr<Atlas>> out;
    auto task = Capture(driver->LoadAssetAsync<Atlas>("song_covers", 1, 1.0f, [&](float) { ++reports; }), &out);
    EXPECT_TRUE(task.IsDone());  // no frame needed
    EXPECT_EQ(out.value(), atlas);
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(events.loaded.empty());
    EXPECT_EQ(store->LoadsOf("song_covers"), 1u);

    // The same key asked for as another type gives null without a new load.
    EXPECT_EQ(Load<OtherAsset>("song_covers"), nullptr);
    EXPECT_EQ(store->LoadsOf("song_covers"), 1u);
}

TEST_F(AddressableDriverTest, ProgressIsReportedOncePerFrameWhileLoading) {
    store->Add("big", std::make_shared<Atlas>(), 4);
    std::vector<float> reports;
    auto atlas = Load<Atlas>("big", 1, 1.0f, [&](float p) { reports.push_back(p); });
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(reports, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f}));  // no final report of 1
}

TEST_F(AddressableDriverTest, OverlappingLoadsOfOneKeyBothGetTheAssetAndOnlyOneHandleIsKept) {
    auto atlas = std::make_shared<Atlas>();
    store->Add("covers", atlas, 3);
    std::optional<std::shared_ptr<Atlas>> a, b;
    auto first = Capture(driver->LoadAssetAsync<Atlas>("covers"), &a);
    auto second = Capture(driver->LoadAssetAsync<Atlas>("covers"), &b);
    RunUntilDone(second);
    ASSERT_TRUE(first.IsDone());
    EXPECT_EQ(a.value(), atlas);
    EXPECT_EQ(b.value(), atlas);
    EXPECT_EQ(store->LoadsOf("covers"), 2u);
    EXPECT_EQ(driver->CachedHandleCount(), 1u);
    EXPECT_EQ(store->Outstanding(), 1u);  // the cached one
    driver->ReleaseAsset("covers");
    EXPECT_EQ(store->Outstanding(), 0u);
}

TEST_F(AddressableDriverTest, StaleEntryReleasedOutsideTheDriverIsReplacedByTheNextLoad) {
    auto atlas = std::make_shared<Atlas>();
    store->Add("covers", atlas);
    Load<Atlas>("covers");
    store->handles.back()->Release();  // someone else gave the cached handle back
    EXPECT_EQ(Load<Atlas>("covers"), atlas);
    EXPECT_EQ(store->LoadsOf("covers"), 2u);
    // The fresh handle took the stale one's place: cached, so the next load costs nothing.
    EXPECT_EQ(Load<Atlas>("covers"), atlas);
    EXPECT_EQ(store->LoadsOf("covers"), 2u);
    EXPECT_EQ(store->Outstanding(), 1u);
    driver->CleanupInvalidHandles();
    EXPECT_TRUE(driver->HasCachedHandle("covers"));
    store->handles.back()->Release();
    driver->CleanupInvalidHandles();
    EXPECT_FALSE(driver->HasCachedHandle("covers"));
    EXPECT_TRUE(events.released.empty());
}

TEST_F(AddressableDriverTest, BatchKeepsPositionsAndReportsOverallProgress) {
    auto a = std::make_shared<Atlas>(Atlas{"a"});
    auto c = std::make_shared<Atlas>(Atlas{"c"});
    store->Add("a", a, 2);
    store->Add("c", c, 4);
    std::vector<float> reports;
    std::optional<std::vector<std::shared_ptr<Atlas>>> out;
    auto task = Capture(driver->LoadAssetsAsync<Atlas>(std::vector<std::string>{"a", "missing", "c"}, 0, 1.0f,
                                                       [&](float p) { reports.push_back(p); }),
                        &out);
    RunUntilDone(task);
    ASSERT_TRUE(out.has_value());
    ASSERT_EQ(out->size(), 3u);
    EXPECT_EQ((*out)[0], a);
    EXPECT_EQ((*out)[1], nullptr);
    EXPECT_EQ((*out)[2], c);
    ASSERT_FALSE(reports.empty());
    EXPECT_FLOAT_EQ(reports.back(), (2.0f + 0.75f) / 3.0f);
    for (float p : reports) EXPECT_LT(p, 1.0f);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_TRUE(driver->LoadAssetsAsync<Atlas>(std::vector<std::string>{}).IsDone());
}

TEST_F(AddressableDriverTest, CancellationDuringAnAttemptGivesNullAndAFailureEvent) {
    store->Add("slow", std::make_shared<Atlas>(), 10);
    engine::CancellationSource source;
    std::optional<std::shared_ptr<Atlas>> out;
    auto task = Capture(driver->LoadAssetAsync<Atlas>("slow", 1, 1.0f, {}, source.Token()), &out);
    Frames(2);
    source.Cancel();
    RunUntilDone(task);
    EXPECT_FALSE(task.IsCanceled());
    EXPECT_EQ(out.value(), nullptr);
    EXPECT_EQ(events.loaded, (std::vector<std::pair<std::string, bool>>{{"slow", false}}));
    EXPECT_EQ(store->Outstanding(), 0u);
    EXPECT_FALSE(driver->HasCachedHandle("slow"));
}

TEST_F(AddressableDriverTest, CancellationDuringARetryWaitEndsTheTaskCancelledWithoutEvent) {
    engine::CancellationSource source;
    std::optional<std::shared_ptr<Atlas>> out;
    auto task = Capture(driver->LoadAssetAsync<Atlas>("missing", 1, 1.0f, {}, source.Token()), &out);
    Frames(3);  // the first attempt failed; waiting to retry
    source.Cancel();
    RunUntilDone(task);
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(out.has_value());
    EXPECT_TRUE(events.loaded.empty());
    EXPECT_EQ(store->LoadsOf("missing"), 1u);
}

TEST_F(AddressableDriverTest, BatchCancelledDuringAnItemStopsBeforeTheNextOne) {
    store->Add("a", std::make_shared<Atlas>(), 5);
    store->Add("b", std::make_shared<Atlas>(), 5);
    engine::CancellationSource source;
    std::optional<std::vector<std::shared_ptr<Atlas>>> out;
    auto task =
        Capture(driver->LoadAssetsAsync<Atlas>(std::vector<std::string>{"a", "b"}, 1, 1.0f, {}, source.Token()), &out);
    Frames(2);
    source.Cancel();
    RunUntilDone(task);
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(store->LoadsOf("b"), 0u);
    EXPECT_EQ(events.loaded, (std::vector<std::pair<std::string, bool>>{{"a", false}}));

    // Cancelled during the last item, the batch completes with null in the last place.
    engine::CancellationSource last;
    std::optional<std::vector<std::shared_ptr<Atlas>>> out2;
    auto task2 =
        Capture(driver->LoadAssetsAsync<Atlas>(std::vector<std::string>{"b"}, 1, 1.0f, {}, last.Token()), &out2);
    Frames(2);
    last.Cancel();
    RunUntilDone(task2);
    ASSERT_FALSE(task2.IsCanceled());
    EXPECT_EQ(out2.value(), (std::vector<std::shared_ptr<Atlas>>{nullptr}));
}

TEST_F(AddressableDriverTest, LabelLoadsAreKeyedByLabelAndASecondLoadGivesItsHandleBack) {
    auto x = std::make_shared<Atlas>(Atlas{"x"});
    auto y = std::make_shared<Atlas>(Atlas{"y"});
    store->AddLabel<Atlas>("covers", {x, y});
    std::optional<std::vector<std::shared_ptr<Atlas>>> first, second, failed;
    auto t1 = Capture(driver->LoadAssetsByLabelAsync<Atlas>("covers"), &first);
    RunUntilDone(t1);
    auto t2 = Capture(driver->LoadAssetsByLabelAsync<Atlas>("covers"), &second);
    RunUntilDone(t2);
    auto t3 = Capture(driver->LoadAssetsByLabelAsync<Atlas>("nothing"), &failed);
    RunUntilDone(t3);
    EXPECT_EQ(first.value(), (std::vector<std::shared_ptr<Atlas>>{x, y}));
    EXPECT_EQ(second.value(), first.value());
    EXPECT_TRUE(failed.value().empty());
    EXPECT_EQ(store->LoadsOf("label/covers"), 2u);  // no cache look-up for labels
    EXPECT_EQ(events.loaded, (std::vector<std::pair<std::string, bool>>{
                                 {"Label:covers", true}, {"Label:covers", true}, {"nothing", false}}));
    EXPECT_EQ(store->Outstanding(), 1u);
    driver->ReleaseAsset("Label:covers");
    EXPECT_EQ(store->Outstanding(), 0u);
}

TEST_F(AddressableDriverTest, ReleaseByReferenceNeedsTheReferencesOwnLoad) {
    store->Add("hero", std::make_shared<Atlas>());
    AssetReference ref{"hero", nullptr};
    std::optional<std::shared_ptr<Atlas>> out;
    auto task = Capture(driver->LoadAssetAsync<Atlas>(ref), &out);
    RunUntilDone(task);
    ASSERT_NE(out.value(), nullptr);
    driver->ReleaseAsset(ref);
    EXPECT_TRUE(events.released.empty());
    EXPECT_TRUE(driver->HasCachedHandle("hero"));
    driver->ReleaseAsset(std::string("hero"));
    EXPECT_EQ(events.released, (std::vector<std::string>{"hero"}));
    EXPECT_EQ(store->Outstanding(), 0u);

    // A reference that did load itself releases its key.
    Load<Atlas>("hero");
    AssetReference loaded{"hero", store->handles.back()};
    driver->ReleaseAsset(std::vector<AssetReference>{AssetReference{}, loaded});
    EXPECT_EQ(events.released, (std::vector<std::string>{"hero", "hero"}));
    // An empty key loads nothing and raises nothing.
    std::optional<std::shared_ptr<Atlas>> none;
    auto empty = Capture(driver->LoadAssetAsync<Atlas>(AssetReference{}), &none);
    EXPECT_TRUE(empty.IsDone());
    EXPECT_EQ(none.value(), nullptr);
}

TEST_F(AddressableDriverTest, ReleaseOfAnUnknownAddressStillRaisesTheEvent) {
    driver->ReleaseAsset("never-loaded");
    driver->ReleaseAsset("");
    EXPECT_EQ(events.released, (std::vector<std::string>{"never-loaded"}));
}

class AddressablePoolTest : public AddressableDriverTest {
protected:
    void SetUp() override {
        AddressableDriverTest::SetUp();
        engine::Templates::Register("Coin",
                                    [](engine::Transform* parent) { return GameObject::Create("Coin", parent); });
        store->Add("coin", std::make_shared<engine::Prefab>(engine::Prefab{"Coin"}), 1);
    }
    GameObject* Get(engine::Transform* parent = nullptr) {
        std::optional<GameObject*> out;
        auto task = Capture(driver->GetPooledInstanceAsync("coin", parent), &out);
        RunUntilDone(task);
        return out.value_or(nullptr);
    }
};

TEST_F(AddressablePoolTest, PooledInstancesComeBackLastInFirstOut) {
    GameObject* a = Get();
    GameObject* b = Get();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), "Coin-address");
    EXPECT_EQ(store->LoadsOf("coin"), 1u);  // the second came from the cached template
    driver->ReturnToPool("coin", a);
    driver->ReturnToPool("coin", b);
    driver->ReturnToPool("coin", b);  // not pooled twice
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(driver->PooledCount("coin"), 2u);

    auto* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalPosition({5, 0, 0});
    EXPECT_EQ(Get(parent->transform()), b);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(b->transform()->parent(), parent->transform());
    EXPECT_FLOAT_EQ(b->transform()->position().x, 0.0f);  // world placement kept
    EXPECT_EQ(Get(), a);
    GameObject* c = Get();
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(store->LoadsOf("coin"), 1u);
}

TEST_F(AddressablePoolTest, DestroyedPooledInstanceIsNeverHandedOut) {
    GameObject* a = Get();
    GameObject* b = Get();
    driver->ReturnToPool("coin", a);
    driver->ReturnToPool("coin", b);
    engine::Object::Destroy(b);
    Frames(1);
    EXPECT_EQ(Get(), a);
}

TEST_F(AddressablePoolTest, ReleaseAllRaisesOncePerKeyAndDestroysPooledInstances) {
    store->AddLabel<Atlas>("covers", {std::make_shared<Atlas>()});
    GameObject* a = Get();
    driver->ReturnToPool("coin", a);
    std::optional<std::vector<std::shared_ptr<Atlas>>> out;
    auto task = Capture(driver->LoadAssetsByLabelAsync<Atlas>("covers"), &out);
    RunUntilDone(task);
    engine::WeakRef<GameObject> pooled(a);
    driver->ReleaseAllAssets();
    Frames(1);
    EXPECT_FALSE(pooled.alive());
    std::sort(events.released.begin(), events.released.end());
    EXPECT_EQ(events.released, (std::vector<std::string>{"Label:covers", "coin"}));
    EXPECT_EQ(store->Outstanding(), 0u);
    EXPECT_EQ(driver->PooledCount("coin"), 0u);
}

TEST_F(AddressableDriverTest, DestroyingTheDriverReleasesEverythingAndStopsItsLoads) {
    store->Add("covers", std::make_shared<Atlas>(), 1);
    store->Add("slow", std::make_shared<Atlas>(), 10);
    Load<Atlas>("covers");
    std::optional<std::shared_ptr<Atlas>> out;
    auto task = Capture(driver->LoadAssetAsync<Atlas>("slow"), &out);
    engine::Object::Destroy(driver->gameObject());
    RunUntilDone(task);
    EXPECT_EQ(out.value(), nullptr);
    EXPECT_EQ(events.released, (std::vector<std::string>{"covers"}));
    EXPECT_EQ(store->Outstanding(), 0u);
}

TEST_F(AddressableDriverTest, AvailabilityAndPreloadUseTheLocationsAndGiveTheLookupBack) {
    store->entries["song"] = {std::make_shared<Atlas>(),
                              std::type_index(typeid(Atlas)),
                              FakeAddressableStore::Outcome::Succeed,
                              1,
                              {"song/a", "song/b"}};
    std::optional<bool> known, unknown;
    auto t1 = Capture(driver->CheckIfAssetIsAvailable("song"), &known);
    auto t2 = Capture(driver->CheckIfAssetIsAvailable("nothing"), &unknown);
    RunUntilDone(t1);
    RunUntilDone(t2);
    EXPECT_TRUE(known.value());
    EXPECT_FALSE(unknown.value());
    EXPECT_TRUE(driver->CheckIfAssetIsAvailable("").IsDone());

    auto preload = driver->PreloadDependenciesAsync("song");
    RunUntilDone(preload);
    EXPECT_EQ(store->locationLoads, (std::vector<std::string>{"song/a", "song/b"}));
    EXPECT_EQ(driver->CachedHandleCount(), 0u);
    EXPECT_TRUE(events.loaded.empty());
    // Only the preloaded assets stay held: every lookup was given back.
    EXPECT_EQ(store->Outstanding(), 2u);
}

TEST_F(AddressableDriverTest, HandlersRunInOrderAndCanBeRemoved) {
    std::vector<int> order;
    auto first =
        driver->OnAssetReleased.Subscribe([&](AddressableDriver*, const AddressableEventArgs&) { order.push_back(1); });
    driver->OnAssetReleased.Subscribe([&](AddressableDriver*, const AddressableEventArgs&) { order.push_back(2); });
    driver->ReleaseAsset("a");
    EXPECT_TRUE(driver->OnAssetReleased.Unsubscribe(first));
    EXPECT_FALSE(driver->OnAssetReleased.Unsubscribe(first));
    driver->ReleaseAsset("b");
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
}

TEST_F(AddressableDriverTest, NoStoreMeansNullAfterTheAttempts) {
    AddressableStore::SetCurrent(nullptr);
    EXPECT_EQ(Load<Atlas>("covers", 1, 0.1f), nullptr);
    EXPECT_EQ(events.loaded, (std::vector<std::pair<std::string, bool>>{{"covers", false}}));
}

}  // namespace
