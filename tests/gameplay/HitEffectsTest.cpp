// The hit effects: the frame-delayed queues, the type-to-tag tables, the pooled effects'
// lifetimes and the fixed scene effects with their shared cooldowns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/core/RandomHelper.h"
#include "base/pools/SimpleObjectPooler.h"
#include "common/PoolName.h"
#include "content/ConfigNote.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "gameplay/effects/BaseEffect.h"
#include "gameplay/effects/DynamicEffectManager.h"
#include "gameplay/effects/EffectName.h"
#include "gameplay/effects/EffectRequestQueue.h"
#include "gameplay/effects/EffectTemplates.h"
#include "gameplay/effects/NoteTapEffect.h"
#include "gameplay/effects/NoteTapEffectManager.h"
#include "gameplay/effects/StaticEffect.h"
#include "gameplay/effects/StaticEffectManager.h"
#include "gameplay/effects/SwipeNoteTapEffectTween.h"
#include "gameplay/play/SongData.h"

namespace {

// 1/60 has no exact float value, so the frame counts that tests derive from a duration are
// truncated and given a few frames of margin.
constexpr float FRAME = 1.0f / 60.0f;

// Request delays are counted in frames, so the queue tests advance with this; the cooldown tests
// advance by seconds through StepSeconds.
void Step(int frames = 1) {
    engine::Engine::Get().StepFrames(frames, FRAME);
}

class HitEffectsTest : public ::testing::Test {
protected:
    // The templates are registered after the reset, so the poolers and managers a test builds next
    // find them in a fresh engine.
    void SetUp() override {
        engine::Engine::Get().Reset();
        RegisterEffectTemplates();
    }
    void TearDown() override { engine::Engine::Get().Reset(); }

    // A pooler of the given tags, `amount` copies each, not growing.
    SimpleObjectPooler* Pooler(const std::vector<std::string>& tags, int amount) {
        auto* pooler = engine::GameObject::Create("pooler")->AddComponent<SimpleObjectPooler>();
        // Set before the list is filled, since Initialize is called by hand below once the last
        // item is in.
        pooler->_manualInit = true;
        // The tag serves twice, as the template to copy and as the pool's name; ActiveCount relies
        // on the second when it compares poolName.
        for (const auto& tag : tags) pooler->itemsToPool.push_back({{tag}, amount, false, tag, {}});
        pooler->Initialize();
        return pooler;
    }

    // Counts the copies in use, as a pooled object is active exactly while its effect is shown. A
    // copy whose object is gone counts as not active.
    static int ActiveCount(SimpleObjectPooler* pooler, const std::string& tag) {
        int n = 0;
        for (const auto& entry : pooler->pooledObjects())
            if (entry.templateItem->poolName == tag && entry.gameObject && entry.gameObject->activeSelf()) ++n;
        return n;
    }

    NoteTapEffectManager* TapManager(SimpleObjectPooler* pooler) {
        auto* manager = engine::GameObject::Create("tap effects")->AddComponent<NoteTapEffectManager>();
        manager->_pooler = pooler;
        return manager;
    }

    StaticEffectManager* StaticManager() {
        auto* manager = engine::GameObject::Create("static effects")->AddComponent<StaticEffectManager>();
        EffectTemplates::BuildStaticEffects(*manager, manager->transform());
        return manager;
    }

    // The static effect a queued request plays.
    static StaticEffect* Queued(StaticEffectManager* m, size_t index = 0) {
        // Returns null past the end of the list, so a comparison on a missing request fails as an
        // ordinary expectation instead of reading outside the vector.
        if (index >= m->PendingRequests().size()) return nullptr;
        return m->PendingRequests()[index].effect.get();
    }
};

// The smallest request RunEffectRequestPass can work on here: the delay, the elapsed count and the
// executed flag belong to the queue, while id only lets a test tell requests apart. The tests use
// brace initialisation, so the field order matters.
struct TestRequest {
    int numOfDelayFrames = 0;
    int numOfElapsedFrames = 0;
    bool executed = false;
    int id = 0;
};

// A request with delay n fires on pass n + 1. Requests 1 and 3 go on the first pass although 2
// sits between them, so a waiting request does not block later ones; 2 and 4 follow on the third
// pass, in the order they were queued. Fired requests have left the queue by the end.
TEST(EffectRequestQueue, RequestsFireOnThePassAfterTheirDelayInQueueOrder) {
    std::vector<TestRequest> queue = {{0, 0, false, 1}, {2, 0, false, 2}, {0, 0, false, 3}, {2, 0, false, 4}};
    std::vector<std::vector<int>> firedByPass;
    for (int pass = 0; pass < 4; ++pass) {
        firedByPass.emplace_back();
        RunEffectRequestPass(queue, [&](const TestRequest& r) { firedByPass.back().push_back(r.id); });
    }
    EXPECT_EQ(firedByPass[0], (std::vector<int>{1, 3}));  // delay 0: the first pass
    EXPECT_TRUE(firedByPass[1].empty());
    EXPECT_EQ(firedByPass[2], (std::vector<int>{2, 4}));  // delay 2: the third pass
    EXPECT_TRUE(firedByPass[3].empty());
    EXPECT_TRUE(queue.empty());
}

TEST(EffectRequestQueue, ARequestQueuedWhileFiringWaitsForTheNextPass) {
    std::vector<TestRequest> queue = {{0, 0, false, 1}};
    // Room for four means the push_back inside fire does not reallocate, so the reference r and
    // the element being processed stay valid during the pass.
    queue.reserve(4);
    std::vector<int> fired;
    auto fire = [&](const TestRequest& r) {
        fired.push_back(r.id);
        // Request 2 has delay 0 and would be due at once, yet the running pass must not reach it.
        // Only request 1 adds another, so the chain stops after the second pass.
        if (r.id == 1) queue.push_back({0, 0, false, 2});
    };
    RunEffectRequestPass(queue, fire);
    EXPECT_EQ(fired, (std::vector<int>{1}));
    RunEffectRequestPass(queue, fire);
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
}

// Pins both lookups for the listed types. A success name may be null, which means that no success
// effect is shown, but a fail name is expected in every row. Directional holds share the success
// tag of the plain swipe in that direction and take the hold fail tag instead of the swipe one.
// The last row uses a number outside the listed types to pin the fallback.
TEST(NoteTapEffectTables, SuccessAndFailTagsByNoteType) {
    struct Row {
        NoteType type;
        const char* success;  // null: no success effect
        const char* fail;
    };
    const Row rows[] = {
        {NoteType::None, nullptr, PoolName::HoldNoteTouchFail},
        {NoteType::Tap, PoolName::StandardNoteTouch, PoolName::StandardNoteTouchFail},
        {NoteType::Mini, PoolName::MiniNoteTouch, PoolName::MiniNoteTouchFail},
        {NoteType::Top, PoolName::SwipeTopNoteTouch, PoolName::SwipeTopFail},
        {NoteType::Bottom, PoolName::SwipeBottomNoteTouch, PoolName::SwipeBottomFail},
        {NoteType::Left, PoolName::SwipeLeftNoteTouch, PoolName::SwipeLeftFail},
        {NoteType::Right, PoolName::SwipeRightNoteTouch, PoolName::SwipeRightFail},
        {NoteType::Stage, PoolName::StageNoteTouch, PoolName::StandardNoteTouchFail},
        {NoteType::Hold, PoolName::HoldNoteTouch, PoolName::HoldNoteTouchFail},
        {NoteType::StageHold, nullptr, PoolName::HoldNoteTouchFail},
        {NoteType::TopHold, PoolName::SwipeTopNoteTouch, PoolName::HoldNoteTouchFail},
        {NoteType::BottomHold, PoolName::SwipeBottomNoteTouch, PoolName::HoldNoteTouchFail},
        {NoteType::LeftHold, PoolName::SwipeLeftNoteTouch, PoolName::HoldNoteTouchFail},
        {NoteType::RightHold, PoolName::SwipeRightNoteTouch, PoolName::HoldNoteTouchFail},
        {NoteType::Switch, nullptr, PoolName::SwitchNoteTouchFail},
        {NoteType::SwitchSwipeTop, PoolName::SwipeTopNoteTouch, PoolName::SwitchMultipleNoteTouchFail},
        {NoteType::SwitchSwipeBottom, PoolName::SwipeBottomNoteTouch, PoolName::SwitchMultipleNoteTouchFail},
        {NoteType::SwitchSwipeLeft, PoolName::SwipeLeftNoteTouch, PoolName::SwitchMultipleNoteTouchFail},
        {NoteType::SwitchSwipeRight, PoolName::SwipeRightNoteTouch, PoolName::SwitchMultipleNoteTouchFail},
        {NoteType::LeftTop, PoolName::SwipeLeftTopNoteTouch, PoolName::SwipeLeftTopNoteTouchFail},
        {NoteType::RightTop, PoolName::SwipeRightTopNoteTouch, PoolName::SwipeRightTopNoteTouchFail},
        {NoteType::LeftBottom, PoolName::SwipeLeftBottomNoteTouch, PoolName::SwipeLeftBottomNoteTouchFail},
        {NoteType::RightBottom, PoolName::SwipeRightBottomNoteTouch, PoolName::SwipeRightBottomNoteTouchFail},
        {static_cast<NoteType>(99), nullptr, PoolName::HoldNoteTouchFail},
    };
    for (const Row& row : rows) {
        // The rows share the same assertion lines, so the type's number is attached to tell which
        // row failed.
        SCOPED_TRACE(static_cast<int>(row.type));
        const char* success = NoteTapEffectManager::SuccessPoolName(row.type);
        if (row.success)
            EXPECT_STREQ(success, row.success);
        else
            EXPECT_EQ(success, nullptr);
        // With no note passed, a Switch cannot be checked for sub-segments and gets the single
        // fail tag; the next test covers the other outcome.
        EXPECT_STREQ(NoteTapEffectManager::FailPoolName(row.type, nullptr), row.fail);
    }
}

TEST(NoteTapEffectTables, ASwitchNoteWithSubSegmentsUsesTheMultipleFail) {
    ConfigNote single;
    single.Type = NoteType::Switch;
    single.Switch = {0, 1.0f, 1.0f, 1, 1.0f, 1.0f};
    // Copied from single, so the two notes differ in their Switch data alone: six values give no
    // sub-segment, three more give one. The assertions on HasSub confirm this before the tags are
    // compared, so a wrong tag points at the lookup and not at the test data.
    ConfigNote multiple = single;
    multiple.Switch = {0, 1.0f, 1.0f, 1, 1.0f, 1.0f, 2, 1.0f, 1.5f};
    ASSERT_FALSE(single.HasSub());
    ASSERT_TRUE(multiple.HasSub());
    EXPECT_STREQ(NoteTapEffectManager::FailPoolName(NoteType::Switch, &single), PoolName::SwitchNoteTouchFail);
    EXPECT_STREQ(NoteTapEffectManager::FailPoolName(NoteType::Switch, &multiple),
                 PoolName::SwitchMultipleNoteTouchFail);
}

TEST_F(HitEffectsTest, QueuedTapEffectShowsAfterItsDelayAndReturnsToThePoolAfterItsDuration) {
    SimpleObjectPooler* pooler = Pooler({PoolName::StandardNoteTouch}, 2);
    NoteTapEffectManager* manager = TapManager(pooler);
    Step();
    manager->Show_Delay(NoteType::Tap, {1.1f, 0, 0}, 2, 5.0f, false, 0.0f, false, nullptr);
    // With a delay of 2 the request is still waiting after two frames; the third frame shows it
    // and removes it from the pending list.
    Step(2);
    EXPECT_EQ(ActiveCount(pooler, PoolName::StandardNoteTouch), 0);
    Step();
    ASSERT_EQ(ActiveCount(pooler, PoolName::StandardNoteTouch), 1);
    EXPECT_TRUE(manager->PendingRequests().empty());

    NoteTapEffect* effect = nullptr;
    // Exactly one copy is active at this point, as asserted above, so the loop can only pick the
    // effect just shown.
    for (const auto& entry : pooler->pooledObjects())
        if (entry.gameObject->activeSelf()) effect = entry.gameObject->GetComponent<NoteTapEffect>();
    ASSERT_NE(effect, nullptr);
    // Compared exactly, without a tolerance: the position has to arrive as it was queued, with no
    // arithmetic applied on the way.
    EXPECT_EQ(effect->transform()->position(), (engine::Vector3{1.1f, 0, 0}));
    // Lifetimes move in steps of five frames, so the effect ends on the first fifth frame at
    // or past its duration.
    const int frames = static_cast<int>(effect->_duration / FRAME);
    // Checks on both sides of the end. If the duration is 32 frames, the effect ends at frame 35:
    // after 27 more frames it is still active, and after 37 it is back in the pool.
    Step(frames - 5);
    EXPECT_EQ(ActiveCount(pooler, PoolName::StandardNoteTouch), 1);
    Step(10);
    EXPECT_EQ(ActiveCount(pooler, PoolName::StandardNoteTouch), 0);
}

// Three requests fall due in the same frame with one copy for each tag. The second finds no free
// copy and is dropped, not kept for a retry, which is why the pending list ends empty. It does not
// hold up the Hold request behind it, which draws from its own pool.
TEST_F(HitEffectsTest, FailRequestsUseTheFailTagAndAnExhaustedPoolShowsNothing) {
    SimpleObjectPooler* pooler = Pooler({PoolName::StandardNoteTouchFail, PoolName::HoldNoteTouchFail}, 1);
    NoteTapEffectManager* manager = TapManager(pooler);
    manager->Show_Delay(NoteType::Tap, {}, 0, 0, true, 0, true, nullptr);
    manager->Show_Delay(NoteType::Tap, {}, 0, 0, true, 0, false, nullptr);  // the pool has one copy
    manager->Show_Delay(NoteType::Hold, {}, 0, 0, true, 2.0f, false, nullptr);
    Step();
    EXPECT_EQ(ActiveCount(pooler, PoolName::StandardNoteTouchFail), 1);
    EXPECT_EQ(ActiveCount(pooler, PoolName::HoldNoteTouchFail), 1);
    EXPECT_TRUE(manager->PendingRequests().empty());
}

TEST_F(HitEffectsTest, ShowByTypeWithoutAnEffectTakesNoPooledObject) {
    SimpleObjectPooler* pooler = Pooler({PoolName::StandardNoteTouch}, 1);
    NoteTapEffectManager* manager = TapManager(pooler);
    // These types have no success tag, so ShowEffect must return null without claiming a copy. The
    // pool holds just one, so a copy taken by mistake would make the Tap call after the loop fail.
    for (NoteType type : {NoteType::StageHold, NoteType::Switch, NoteType::None})
        EXPECT_EQ(manager->ShowEffect(type, {}, 1, 1, nullptr), nullptr);
    // The one copy is still free for a tap.
    EXPECT_NE(manager->ShowEffect(NoteType::Tap, {}, 0, 1, nullptr), nullptr);
    // A tag without a pool shows nothing either.
    EXPECT_EQ(manager->ShowEffect(NoteType::Mini, {}, 0, 1, nullptr), nullptr);
}

// The speed is passed first as 0 and then as 20, covering both sides of the minimum pace. Left and
// right are tested together because their distances have opposite signs, and a duration worked out
// from the signed value would go wrong for one of them.
TEST_F(HitEffectsTest, SwipeArrowFliesAtLeastOneAndAHalfTimesTheNoteSpeedInEveryDirection) {
    SimpleObjectPooler* pooler = Pooler({PoolName::SwipeLeftNoteTouch, PoolName::SwipeRightNoteTouch}, 1);
    NoteTapEffectManager* manager = TapManager(pooler);
    auto* left = dynamic_cast<SwipeNoteTapEffectTween*>(manager->ShowEffect(NoteType::Left, {}, 1, 0.0f, nullptr));
    auto* right = dynamic_cast<SwipeNoteTapEffectTween*>(manager->ShowEffect(NoteType::Right, {}, 1, 0.0f, nullptr));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // A still note: the arrow keeps its own pace, whichever way it flies.
    EXPECT_NEAR(left->ArrowMoveDuration(), left->_arrowMovingTime, 1e-5f);
    EXPECT_NEAR(right->ArrowMoveDuration(), right->_arrowMovingTime, 1e-5f);
    // A fast note: the arrow flies at 1.5 times its speed.
    right->Run({}, 1, false, 20.0f, nullptr);
    left->Run({}, 1, false, 20.0f, nullptr);
    // The minimum pace is 20 * 1.5 = 30 units per second, so a distance of 3 would take 0.1 s. The
    // absolute value is used because a duration has to be positive, and the same figure is
    // expected for left, whose distance must therefore have the same length.
    const float expected = std::fabs(right->_arrowMoveDistance.x) / (20.0f * 1.5f);
    EXPECT_NEAR(right->ArrowMoveDuration(), expected, 1e-5f);
    EXPECT_NEAR(left->ArrowMoveDuration(), expected, 1e-5f);
    // Half a second is enough for the fast flight to finish; the holder then rests at the full
    // signed distance from its local origin.
    Step(30);
    EXPECT_NEAR(left->_arrowSpriteHolder->localPosition().x, left->_arrowMoveDistance.x, 1e-4f);
}

// Follows one copy through waiting, playing and return. The second request names a tag the pooler
// was not given, and it has to pass without effect and without disturbing the first.
TEST_F(HitEffectsTest, DynamicEffectPlaysItsParticlesAndEndsAfterItsDuration) {
    SimpleObjectPooler* pooler = Pooler({EffectName::EndStageEffect}, 1);
    auto* manager = engine::GameObject::Create("dynamic")->AddComponent<DynamicEffectManager>();
    manager->_pooler = pooler;
    manager->Show_Delay(EffectName::EndStageEffect, {0, 0, 2}, 2);
    manager->Show_Delay(EffectName::NoteMiniEffect, {0, 0, 2}, 2);  // no pool for it: nothing
    Step(3);
    ASSERT_EQ(ActiveCount(pooler, EffectName::EndStageEffect), 1);
    // One tag with one copy makes a single entry, so index 0 is the effect that was just shown.
    auto* effect = pooler->pooledObjects()[0].gameObject->GetComponent<BaseEffect>();
    ASSERT_NE(effect->_particle.get(), nullptr);
    EXPECT_GT(effect->_particle->particleCount(), 0);
    EXPECT_EQ(manager->Show(EffectName::EndStageEffect, {}), nullptr);  // the one copy is busy
    // The division drops a fraction of a frame, so six extra frames carry the step past the end of
    // the effect.
    Step(static_cast<int>(effect->_duration / FRAME) + 6);
    EXPECT_EQ(ActiveCount(pooler, EffectName::EndStageEffect), 0);
}

TEST_F(HitEffectsTest, EveryIdSelectsItsFixedEffectAndUnknownIdsTheCentreOne) {
    StaticEffectManager* m = StaticManager();
    // The position in this array is the id, with a null at 0 because ids start at 1. The loop
    // below runs up to STATIC_EFFECT_COUNT, so a new id needs its entry here, in id order, or the
    // index would run past the end.
    const StaticEffect* byId[] = {nullptr,
                                  m->swipeUp_lightUp.get(),
                                  m->swipeDown_lightDown.get(),
                                  m->swipeRight_lightRight.get(),
                                  m->swipeLeft_lightRight.get(),
                                  m->hold_manyRingsLeft.get(),
                                  m->hold_manyRingsRight.get(),
                                  m->hold_3waves_center.get(),
                                  m->hold_manyRingsLight2_center.get(),
                                  m->hold_manyRingsLight1_center.get(),
                                  m->hold_fullRingsCenter.get(),
                                  m->normal_center.get(),
                                  m->finish_aRing_center.get(),
                                  m->finish_manyRings_center.get(),
                                  m->double_right.get(),
                                  m->double_left.get(),
                                  m->double_2Lights_2sides.get()};
    for (int id = 1; id <= EffectName::STATIC_EFFECT_COUNT; ++id) {
        ASSERT_NE(byId[id], nullptr) << id;
        EXPECT_EQ(m->GetStaticEffect(id), byId[id]) << id;
    }
    // Ids 0 and 17 lie just outside the valid range of 1 to 16 and fall back to normal_center,
    // which is also what id 11 selects. All three calls happen in the same frame and all are
    // queued, so CreateEffect itself applies no cooldown.
    m->CreateEffect(0, 1);
    m->CreateEffect(11, 1);
    m->CreateEffect(17, 1);
    ASSERT_EQ(m->PendingRequests().size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Queued(m, i), m->normal_center.get());
}

TEST_F(HitEffectsTest, AStaticEffectPlaysInPlaceAndIsNotRestartedWhilePlaying) {
    StaticEffectManager* m = StaticManager();
    StaticEffect* effect = m->normal_center.get();
    // Kept to show that a static effect plays where the scene put it; unlike the pooled effects,
    // it receives no position from the request.
    const engine::Vector3 place = effect->transform()->position();
    m->CreateEffect(EffectName::Normal_center, 0);
    Step();
    ASSERT_TRUE(effect->gameObject()->activeSelf());
    EXPECT_EQ(effect->transform()->position(), place);
    Step(20);
    // The effect is about twenty frames into its play here. A restart would send the particle time
    // back towards zero, so a larger value one frame after the second request shows that the
    // request was ignored.
    const float ageBefore = effect->_particle->time();
    m->CreateEffect(EffectName::Normal_center, 0);
    Step();
    EXPECT_GT(effect->_particle->time(), ageBefore);  // still the first play
    // Steps a whole duration plus five frames on top of those already played, so the first play is
    // over. The request after it must then start the effect again: only a playing effect refuses.
    Step(static_cast<int>(effect->_duration / FRAME) + 5);
    EXPECT_FALSE(effect->gameObject()->activeSelf());
    m->CreateEffect(EffectName::Normal_center, 0);
    Step();
    EXPECT_TRUE(effect->gameObject()->activeSelf());
}

// The answer is worked out anew on each call. A song whose notes have no VFX gives false, one note
// with a VFX is enough for true, and passing null afterwards clears the earlier true.
TEST_F(HitEffectsTest, CheckConfigVfxLooksForAnyChartEffect) {
    StaticEffectManager* m = StaticManager();
    m->CheckConfigVFX(nullptr);
    EXPECT_FALSE(m->IsConfigVFX());
    ConfigNote plain, withEffect;
    withEffect.VFX = 7;
    SongData song;
    // Notes holds pointers to the local notes, which live until the end of the test.
    song.Notes = {&plain};
    m->CheckConfigVFX(&song);
    EXPECT_FALSE(m->IsConfigVFX());
    song.Notes.push_back(&withEffect);
    m->CheckConfigVFX(&song);
    EXPECT_TRUE(m->IsConfigVFX());
    m->CheckConfigVFX(nullptr);
    EXPECT_FALSE(m->IsConfigVFX());
}

TEST_F(HitEffectsTest, SwipeEffectIsHeldOffForOnePointOneSecondsAfterAStageEffect) {
    StaticEffectManager* m = StaticManager();
    // Moves the clock well away from zero, so the cooldown stamps cannot hold off the first
    // effect.
    engine::Engine::Get().StepSeconds(2.0f, FRAME);
    m->CreateEffect_Stage(4);
    ASSERT_EQ(m->PendingRequests().size(), 1u);
    const StaticEffect* stage = Queued(m, 0);
    // Stage picks one of three effects, so the test accepts any of them and pins only the set and
    // the delay.
    EXPECT_TRUE(stage == m->normal_center.get() || stage == m->finish_aRing_center.get() ||
                stage == m->finish_manyRings_center.get());
    EXPECT_EQ(m->PendingRequests()[0].numOfDelayFrames, 4);

    // At 1.0 s after the stage effect the swipe is still inside the 1.1 s. By then the stage
    // request, with its delay of 4, has long fired, so an empty list means the swipe added
    // nothing.
    engine::Engine::Get().StepSeconds(1.0f, FRAME);
    m->CreateEffect_Swipe(NoteType::Top, 0);
    EXPECT_TRUE(m->PendingRequests().empty());  // the stage request fired meanwhile, none queued

    // Now 1.2 s after the stage effect, and the swipe is accepted. This also shows that the
    // refused call did not renew the stamp: had it done so, only 0.2 s would have passed and this
    // one would be refused too.
    engine::Engine::Get().StepSeconds(0.2f, FRAME);
    m->CreateEffect_Swipe(NoteType::Top, 1);
    ASSERT_EQ(m->PendingRequests().size(), 1u);
    EXPECT_EQ(Queued(m), m->swipeUp_lightUp.get());
    EXPECT_EQ(m->PendingRequests()[0].numOfDelayFrames, 3);  // swipes wait two frames more
}

TEST_F(HitEffectsTest, SwipeEffectsByDirectionAndOtherTypesOnlyTakeTheStamps) {
    StaticEffectManager* m = StaticManager();
    // A null effect stands for a type that queues nothing but still starts the cooldown, as
    // LeftTop and Tap do. The hold variants share the effect of their direction.
    const std::vector<std::pair<NoteType, const StaticEffect*>> cases = {
        {NoteType::Top, m->swipeUp_lightUp.get()},
        {NoteType::TopHold, m->swipeUp_lightUp.get()},
        {NoteType::Bottom, m->swipeDown_lightDown.get()},
        {NoteType::BottomHold, m->swipeDown_lightDown.get()},
        {NoteType::Left, m->swipeLeft_lightRight.get()},
        {NoteType::LeftHold, m->swipeLeft_lightRight.get()},
        {NoteType::Right, m->swipeRight_lightRight.get()},
        {NoteType::RightHold, m->swipeRight_lightRight.get()},
        {NoteType::LeftTop, nullptr},
        {NoteType::Tap, nullptr},
    };
    for (const auto& [type, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        // 1.2 s clears the 1.1 s cooldown left by the previous case; without it, later cases would
        // queue nothing and leave the stamp unchanged.
        engine::Engine::Get().StepSeconds(1.2f, FRAME);
        const float before = StaticEffectManager::LastCreateEffectAt();
        m->CreateEffect_Swipe(type, 0);
        EXPECT_GT(StaticEffectManager::LastCreateEffectAt(), before);  // stamped either way
        if (expected) {
            ASSERT_EQ(m->PendingRequests().size(), 1u);
            EXPECT_EQ(Queued(m), expected);
        } else {
            EXPECT_TRUE(m->PendingRequests().empty());
        }
        Step(3);  // let it fire
    }
}

TEST_F(HitEffectsTest, HoldEffectsBySideAndTheCentreLaneSometimesNone) {
    StaticEffectManager* m = StaticManager();
    const std::vector<const StaticEffect*> left = {m->hold_manyRingsLeft.get(), m->hold_manyRingsLight2_center.get(),
                                                   m->hold_manyRingsLight1_center.get()};
    const std::vector<const StaticEffect*> right = {m->hold_manyRingsRight.get(), m->hold_manyRingsLight2_center.get(),
                                                    m->hold_manyRingsLight1_center.get()};
    // A fixed seed makes the random picks repeat from run to run. The counts at the end need it,
    // since the centre lane must both show and skip its effect within its eight turns.
    RandomHelper::RANDOM().seed(7);
    int centreShown = 0, centreNone = 0;
    for (int i = 0; i < 24; ++i) {
        // 1.2 s, about 72 frames, lets the cooldown run out and also fires what the previous round
        // queued, so the pending list holds this round's request alone.
        engine::Engine::Get().StepSeconds(1.2f, FRAME);
        const int lane = i % 3;
        m->CreateEffect_Hold(lane, 3);
        // The side lanes always queue something and choose among three effects, two of which they
        // share. The centre lane queues hold_manyRingsLight2_center or nothing, and both outcomes
        // are counted.
        if (lane == 1) {
            if (m->PendingRequests().empty()) {
                ++centreNone;
            } else {
                ++centreShown;
                EXPECT_EQ(Queued(m), m->hold_manyRingsLight2_center.get());
            }
        } else {
            ASSERT_EQ(m->PendingRequests().size(), 1u);
            const auto& allowed = lane == 0 ? left : right;
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), Queued(m)), allowed.end());
        }
        Step(4);
    }
    EXPECT_GT(centreShown, 0);
    EXPECT_GT(centreNone, 0);
    // A second hold right after the first is held off.
    engine::Engine::Get().StepSeconds(1.2f, FRAME);
    // Both calls fall in the same frame, so the stamp from lane 0 holds off lane 2 even though the
    // lanes differ.
    m->CreateEffect_Hold(0, 0);
    m->CreateEffect_Hold(2, 0);
    EXPECT_EQ(m->PendingRequests().size(), 1u);
}

TEST_F(HitEffectsTest, DoubleTapByLanePairs) {
    struct Row {
        int lastLane, lane;
        // Takes the manager and returns the expected effect; null means the pair shows nothing.
        // The lambdas below capture nothing, which is what lets them convert to this plain
        // function pointer.
        StaticEffect* (*pick)(StaticEffectManager*);
    };
    StaticEffectManager* m = StaticManager();
    auto both = [](StaticEffectManager* s) { return s->double_2Lights_2sides.get(); };
    auto right = [](StaticEffectManager* s) { return s->double_right.get(); };
    auto left = [](StaticEffectManager* s) { return s->double_left.get(); };
    // The order within a pair makes no difference: 0 and 2 give both sides, 1 and 2 the right, 0
    // and 1 the left. Two taps on the same lane give nothing.
    const Row rows[] = {{0, 2, both}, {1, 2, right}, {0, 1, left},   {2, 1, right},
                        {2, 0, both}, {1, 0, left},  {1, 1, nullptr}};
    float appear = 10.0f;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.lastLane) + "->" + std::to_string(row.lane));
        engine::Engine::Get().StepSeconds(1.2f, FRAME);
        // Two taps form a pair when their appear times are equal. A new time for each row, 11, 12
        // and so on, keeps its first tap from pairing with the last tap of the row before.
        appear += 1.0f;
        m->CreateEffect_DoubleTap(appear, row.lastLane);
        EXPECT_TRUE(m->PendingRequests().empty());  // the first of a pair shows nothing
        m->CreateEffect_DoubleTap(appear, row.lane);
        if (row.pick) {
            ASSERT_EQ(m->PendingRequests().size(), 1u);
            EXPECT_EQ(Queued(m), row.pick(m));
            EXPECT_EQ(m->PendingRequests()[0].numOfDelayFrames, 3);
        } else {
            EXPECT_TRUE(m->PendingRequests().empty());
        }
        Step(5);
    }
}

TEST_F(HitEffectsTest, DoubleTapInsideTheCooldownGivesNothingAndKeepsTheRememberedLane) {
    StaticEffectManager* m = StaticManager();
    engine::Engine::Get().StepSeconds(2.0f, FRAME);
    m->CreateEffect_DoubleTap(5.0f, 0);
    m->CreateEffect_DoubleTap(5.0f, 2);
    ASSERT_EQ(m->PendingRequests().size(), 1u);
    // Five frames are enough to fire the queued request, whose delay is 3, but cover only about
    // 0.08 s of the 1.1 s cooldown.
    Step(5);
    // The same pair again inside 1.1 s of that effect: nothing, and lane and time stay.
    m->CreateEffect_DoubleTap(6.0f, 0);
    m->CreateEffect_DoubleTap(6.0f, 2);
    EXPECT_TRUE(m->PendingRequests().empty());
    EXPECT_EQ(StaticEffectManager::LastLane(), 2);
    // The refused pair also ended on lane 2, so the time is what tells the two apart: 5 means the
    // refused taps were not remembered, 6 would mean they were.
    EXPECT_EQ(StaticEffectManager::LastAppearTime(), 5.0f);
}

// The stamps are static members, so a stage effect from one manager starts the cooldown for the
// other in the same frame. The pending lists are separate: the first holds one request, the second
// none.
TEST_F(HitEffectsTest, CooldownStampsAreSharedByEveryManager) {
    StaticEffectManager* first = StaticManager();
    StaticEffectManager* second = StaticManager();
    engine::Engine::Get().StepSeconds(2.0f, FRAME);
    first->CreateEffect_Stage(0);
    second->CreateEffect_Stage(0);
    EXPECT_EQ(first->PendingRequests().size(), 1u);
    EXPECT_TRUE(second->PendingRequests().empty());
}

}  // namespace
