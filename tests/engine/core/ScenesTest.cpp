/*
 * Checks how SceneManager swaps scenes: directly, through an async operation whose activation is
 * held back, and on request from a running Update. Each registered builder creates one object
 * named after its scene, so finding "in_a" or "in_b" in the World tells which builder has run. The
 * fixture resets the engine around each test, so no scene or object carries over.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class ScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the registrations: a reset forgets the registered scenes.
        Engine::Get().Reset();
        SceneManager::RegisterScene("scene_a", [](Scene&) { GameObject::Create("in_a"); });
        SceneManager::RegisterScene("scene_b", [](Scene&) { GameObject::Create("in_b"); });
    }
    void TearDown() override { Engine::Get().Reset(); }
    static void Frame() { Engine::Get().StepFrame(1.0f / 60.0f); }
};

}  // namespace

TEST_F(ScenesTest, LoadReplacesTheSceneAndKeepsPersistentObjects) {
    SceneManager::LoadScene("scene_a");
    auto* kept = GameObject::Create("kept");
    SceneManager::DontDestroyOnLoad(kept);
    // A weak reference, because the load below destroys the object and a raw pointer could not be
    // asked about it afterwards.
    WeakRef<GameObject> inA(World::Get().Find("in_a"));
    ASSERT_TRUE(inA.alive());
    SceneManager::LoadScene("scene_b");
    EXPECT_FALSE(inA.alive());
    EXPECT_NE(World::Get().Find("kept"), nullptr);
    EXPECT_NE(World::Get().Find("in_b"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "scene_b");
}

TEST_F(ScenesTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    SceneManager::LoadScene("scene_a");
    auto op = SceneManager::LoadSceneAsync("scene_b");
    ASSERT_NE(op, nullptr);
    op->allowSceneActivation = false;
    // Still at 0.9 after 30 frames, with the old scene active: only the flag holds the load back,
    // and one frame after it is set finishes the job.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "scene_a");
    bool completed = false;
    op->OnCompleted([&](AsyncOperation&) { completed = true; });
    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "scene_b");
    bool late = false;
    op->OnCompleted([&](AsyncOperation&) { late = true; });  // already done: runs at once
    EXPECT_TRUE(late);
}

TEST_F(ScenesTest, UnknownSceneIsAnError) {
    EXPECT_FALSE(SceneManager::LoadScene("nope"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("nope"), nullptr);
}

// A reset starts a new run: the scenes of the run before are not there to be loaded by
// mistake, and a run registers its own again.
TEST_F(ScenesTest, AResetForgetsTheRegisteredScenes) {
    Engine::Get().Reset();
    EXPECT_FALSE(SceneManager::HasScene("scene_a"));
    EXPECT_FALSE(SceneManager::LoadScene("scene_a"));
    // The refused load ran no builder.
    EXPECT_EQ(World::Get().Find("in_a"), nullptr);
    SceneManager::RegisterScene("scene_a", [](Scene&) { GameObject::Create("in_a"); });
    EXPECT_TRUE(SceneManager::LoadScene("scene_a"));
    EXPECT_NE(World::Get().Find("in_a"), nullptr);
}

TEST_F(ScenesTest, LoadRequestedInsideAFrameHappensAtTheFrameEnd) {
    SceneManager::LoadScene("scene_a");
    struct Loader : Component {
        void Update() override {
            // Asks once only: the keeper survives the load, so its Update would ask again in later
            // frames.
            if (!done) SceneManager::LoadScene("scene_b");
            done = true;
        }
        bool done = false;
    };
    auto* keeper = GameObject::Create("keeper");
    SceneManager::DontDestroyOnLoad(keeper);
    keeper->AddComponent<Loader>();
    Frame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "scene_b");
}
