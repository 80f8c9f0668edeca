/*
 * Sends clips to a pool of audio sources through class-wide calls, which act on whichever pool is
 * live at the time. That live pool is state shared by the whole process, so the fixture resets the
 * engine before and after each test to keep one test's pool out of the next. MakePool builds a
 * configured pool and Playing counts its busy sources, which shows whether a call started, dropped
 * or stopped a sound.
 */
#include <gtest/gtest.h>

#include "base/pools/AudioSourcePool.h"
#include "base/quality/AudioOnPcBestExperience.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using engine::Engine;

namespace {

class AudioSourcePoolTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Get().Reset(); }
    void TearDown() override { Engine::Get().Reset(); }

    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
        return engine::AudioClip::Create(name, 44100 * 5, 1, 44100);  // long enough to keep playing
    }
    AudioSourcePool* MakePool(std::vector<std::shared_ptr<engine::AudioClip>> clips, int size = 5) {
        auto* go = engine::GameObject::Create("Sfx");
        // The object stays inactive while the size and clips are set, so that activation, the last
        // step, starts the pool with these values and not with its defaults.
        go->SetActive(false);
        auto* pool = go->AddComponent<AudioSourcePool>();
        pool->_poolSize = size;
        pool->_sfxClips = std::move(clips);
        go->SetActive(true);
        return pool;
    }
    static int Playing(AudioSourcePool* pool) {
        int n = 0;
        // && binds tighter than ?:, so a null source counts as 0 and isPlaying is not called on
        // it.
        for (const auto& s : pool->Sources()) n += s && s->isPlaying() ? 1 : 0;
        return n;
    }
};

TEST_F(AudioSourcePoolTest, ClassWideCallsWithoutAPoolDoNothing) {
    AudioSourcePool::Play(Clip("a"), 1.0f);
    AudioSourcePool::PlayLoopByName("a", 1.0f);
    AudioSourcePool::StopAllLoops();
    EXPECT_EQ(AudioSourcePool::Live(), nullptr);
}

TEST_F(AudioSourcePoolTest, ASixthSoundWhileFiveStillPlayIsDropped) {
    auto* pool = MakePool({});
    ASSERT_EQ(pool->Sources().size(), 5u);
    EXPECT_EQ(pool->Sources()[0]->gameObject()->name(), "AudioSource_0");
    // hit0 to hit4 take the five sources; hit5 finds none free and must not cut off a sound
    // already playing.
    for (int i = 0; i < 6; ++i) AudioSourcePool::Play(Clip("hit" + std::to_string(i)), 0.8f);
    EXPECT_EQ(Playing(pool), 5);
    for (const auto& s : pool->Sources()) EXPECT_NE(s->clip()->name(), "hit5");
}

TEST_F(AudioSourcePoolTest, LoopsByNameKeepOneAndStopAllEmptiesTheRecords) {
    // The null entry and the second "wind" are deliberate: a lookup by name has to get past both.
    auto* pool = MakePool({Clip("wind"), Clip("rain"), nullptr, Clip("wind")});
    engine::LogCapture log;
    AudioSourcePool::PlayLoopByName("wind", 1.0f);
    // Asking again for a loop that is already running must neither take a second source nor add a
    // second record.
    AudioSourcePool::PlayLoopByName("wind", 1.0f);
    EXPECT_EQ(Playing(pool), 1);
    EXPECT_EQ(pool->LoopCount(), 1u);
    AudioSourcePool::PlayLoopByName("rain", 1.0f);
    AudioSourcePool::PlayByName("thunder", 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SFX clip 'thunder' not found in pool."));
    AudioSourcePool::StopAllLoops();
    EXPECT_EQ(Playing(pool), 0);
    EXPECT_EQ(pool->LoopCount(), 0u);
}

TEST_F(AudioSourcePoolTest, ASecondPoolRemovesItself) {
    auto* first = MakePool({});
    auto* second = MakePool({});
    // The raw pointer dangles once the frame removes the second pool, so its end is observed
    // through a weak reference.
    engine::WeakRef<AudioSourcePool> ref(second);
    Engine::Get().StepFrame(0.016f);
    EXPECT_FALSE(ref.alive());
    EXPECT_EQ(AudioSourcePool::Live(), first);
}

TEST(AudioOnPcBestExperienceTest, FirstCreationClearsTheFlag) {
    Engine::Get().Reset();
    engine::GameObject::Create("Audio")->AddComponent<AudioOnPcBestExperience>();
    EXPECT_FALSE(AudioOnPcBestExperience::IsFirstAwake());
    Engine::Get().Reset();
}

}  // namespace
