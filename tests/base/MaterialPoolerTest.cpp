/*
 * Checks a pool of cloned materials that are handed out by tag and returned by name. Make fills
 * the item list and steps one frame so that the pool gets built. The tests then take and return
 * materials and read the pool's own in-use flags. The engine is reset around each test.
 */
#include <gtest/gtest.h>

#include "base/pools/MaterialPooler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using engine::Engine;

namespace {

class MaterialPoolerTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Get().Reset(); }
    void TearDown() override { Engine::Get().Reset(); }

    // The items must be set before the frame is stepped, because Start reads them then. The engine
    // owns the pooler; the returned pointer is only borrowed.
    MaterialPooler* Make(std::vector<MaterialPoolItem> items) {
        auto* pooler = engine::GameObject::Create("Materials")->AddComponent<MaterialPooler>();
        pooler->itemsToPool = std::move(items);
        Engine::Get().StepFrame(1.0f / 60.0f);  // Start builds the pool
        return pooler;
    }
};

TEST_F(MaterialPoolerTest, ClonesAreNumberedAndGrowOnDemandFrom1000) {
    auto tail = engine::Material::Create("Default", "Tail");
    // Two clones are made in advance, numbered 0 and 1. The third and fourth requests find none
    // free, so new clones are added, numbered from 1000.
    auto* pooler = Make({{tail, 2, "SwitchHoldTail"}});
    ASSERT_EQ(pooler->pooledObjects().size(), 2u);
    auto a = pooler->GetPooledMaterial("SwitchHoldTail");
    auto b = pooler->GetPooledMaterial("SwitchHoldTail");
    auto c = pooler->GetPooledMaterial("SwitchHoldTail");
    auto d = pooler->GetPooledMaterial("SwitchHoldTail");
    EXPECT_EQ(a->name(), "Tail-Clone-0");
    EXPECT_EQ(b->name(), "Tail-Clone-1");
    EXPECT_EQ(c->name(), "Tail-Clone-1000");
    EXPECT_EQ(d->name(), "Tail-Clone-1001");
    EXPECT_NE(a, tail);  // a clone, not the template
    for (const auto& m : {a, b, c, d}) pooler->ReturnPooledMaterial(m);
    // With all four returned, the search starts at the front again and finds the first clone, not
    // the one returned last.
    EXPECT_EQ(pooler->GetPooledMaterial("SwitchHoldTail"), a);
    EXPECT_EQ(pooler->GetPooledMaterial("Unknown"), nullptr);
}

TEST_F(MaterialPoolerTest, ReturnMatchesByNameAndIgnoresStrangers) {
    auto* pooler = Make({{engine::Material::Create("Default", "Tail"), 1, "Tail"}});
    auto taken = pooler->GetPooledMaterial("Tail");
    // Neither a material the pool has never seen nor null may free an entry, so the one taken
    // above stays in use.
    pooler->ReturnPooledMaterial(engine::Material::Create("Default", "Other"));
    pooler->ReturnPooledMaterial(nullptr);
    EXPECT_TRUE(pooler->pooledObjects()[0].inUse);
    // A renderer hands back its own copy of the material: the name is what counts.
    pooler->ReturnPooledMaterial(engine::Material::Instantiate(*taken, taken->name()));
    EXPECT_FALSE(pooler->pooledObjects()[0].inUse);
}

TEST_F(MaterialPoolerTest, EmptyTagIsLoggedWithItsIndexAndSkipped) {
    // The capture has to exist before Make, since the message is written while the pool is being
    // built.
    engine::LogCapture log;
    auto* pooler =
        Make({{engine::Material::Create("Default", "A"), 1, "A"}, {engine::Material::Create("Default", "B"), 3, ""}});
    EXPECT_TRUE(log.Contains("Empty poolName for Materials - item index = 1"));
    // Only the clone for "A" exists: the item with the empty tag adds none of its 3, and asking
    // for an empty tag gives null.
    EXPECT_EQ(pooler->pooledObjects().size(), 1u);
    EXPECT_EQ(pooler->GetPooledMaterial(""), nullptr);
}

}  // namespace
