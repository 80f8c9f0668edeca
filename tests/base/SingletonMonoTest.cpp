/*
 * Puts a SingletonMono-derived component through the shared engine and checks when asking for the
 * instance makes one, finds one already placed, or gives null. The fixture resets the engine
 * before and after each of its tests, so an instance made by one test cannot leak into the next.
 * The last test runs without the fixture and checks the type-name helpers, whose short form
 * matches the text inside the object name expected by the first test.
 */
#include <gtest/gtest.h>

#include "base/core/SingletonMono.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace sample::inner {
// The nested namespace matters: the object name and SimpleTypeName must drop it, while
// FullTypeName must keep it.
class ScoreKeeper : public SingletonMono<ScoreKeeper> {
public:
    // Tells the tests which instance they were given; a newly made one reads 0.
    int value = 0;
};
}  // namespace sample::inner

namespace {

using sample::inner::ScoreKeeper;

class SingletonMonoTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Get().Reset(); }
    void TearDown() override { engine::Engine::Get().Reset(); }
};

TEST_F(SingletonMonoTest, CreatesOneObjectNamedAfterTheClass) {
    // Has to come before the first Instance() call, because that call creates the object.
    EXPECT_FALSE(ScoreKeeper::IsInstanceValid());
    ScoreKeeper* first = ScoreKeeper::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "[@ScoreKeeper]");
    EXPECT_TRUE(ScoreKeeper::IsInstanceValid());
    EXPECT_EQ(ScoreKeeper::Instance(), first);
    EXPECT_EQ(engine::World::Get().FindObjectsOfType<ScoreKeeper>().size(), 1u);
}

TEST_F(SingletonMonoTest, FindsAnActiveOnePlacedInTheScene) {
    auto* inactive = engine::GameObject::Create("inactive");
    inactive->AddComponent<ScoreKeeper>()->value = 1;
    // Leaves an inactive candidate holding 1, so reading 2 below proves that the lookup passed
    // over it.
    inactive->SetActive(false);
    auto* placed = engine::GameObject::Create("placed");
    placed->AddComponent<ScoreKeeper>()->value = 2;

    EXPECT_FALSE(ScoreKeeper::IsInstanceValid());  // never searches
    ASSERT_NE(ScoreKeeper::Instance(), nullptr);
    EXPECT_EQ(ScoreKeeper::Instance()->value, 2);
}

TEST_F(SingletonMonoTest, AfterDestructionTheNextReadMakesANewOne) {
    ScoreKeeper* first = ScoreKeeper::Instance();
    first->value = 7;
    engine::Object::Destroy(first->gameObject());
    // The frame lets the requested destruction be carried out before validity is checked.
    engine::Engine::Get().StepFrame(1.0f / 60.0f);
    EXPECT_FALSE(ScoreKeeper::IsInstanceValid());
    ScoreKeeper* second = ScoreKeeper::Instance();
    ASSERT_NE(second, nullptr);
    // 0 rather than 7 shows that the second instance inherits nothing from the first.
    EXPECT_EQ(second->value, 0);
    EXPECT_TRUE(ScoreKeeper::IsInstanceValid());
}

TEST_F(SingletonMonoTest, NothingIsCreatedWhileShuttingDown) {
    engine::Engine::Get().RequestQuit();
    EXPECT_EQ(ScoreKeeper::Instance(), nullptr);
    EXPECT_EQ(engine::World::Get().ObjectCount(), 0u);
}

TEST_F(SingletonMonoTest, WhileShuttingDownTheLiveOneIsNeitherValidNorGiven) {
    ScoreKeeper* live = ScoreKeeper::Instance();
    ASSERT_NE(live, nullptr);
    engine::Engine::Get().RequestQuit();
    EXPECT_FALSE(ScoreKeeper::IsInstanceValid());
    EXPECT_EQ(ScoreKeeper::Instance(), nullptr);
    EXPECT_EQ(engine::World::Get().FindObjectsOfType<ScoreKeeper>().size(), 1u);  // still there, not handed out
}

template <typename T>
struct Holder {};

TEST(TypeNameTest, SimpleNamesDropNamespaces) {
    EXPECT_EQ(SimpleTypeName<ScoreKeeper>(), "ScoreKeeper");
    EXPECT_EQ(FullTypeName<ScoreKeeper>(), "sample::inner::ScoreKeeper");
    EXPECT_EQ(SimpleTypeName<int>(), "int");
    // Only the outer name is shortened; the template argument keeps its namespaces.
    EXPECT_EQ(SimpleTypeName<Holder<ScoreKeeper>>(), "Holder<sample::inner::ScoreKeeper>");
}

}  // namespace
