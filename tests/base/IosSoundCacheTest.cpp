/*
 * Checks the cache that keeps audio clips under a name and builds fresh clips from them on
 * request. Clips made from one constant sample value go in through BackupAudioClip and come back
 * through RestoreAudioClip, so one value is enough to tell which backup was returned. The cache is
 * reached through static calls, with the engine reset around each test. The last test also calls
 * the iOS settings, which must do nothing here.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/quality/IOSSettings.h"
#include "base/quality/IOSSilentModeSoundCache.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace {

// A frame holds one sample per channel, so the buffer needs frames * channels values: the default
// 4 frames of stereo take 8.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float value, int frames = 4, int channels = 2) {
    auto clip = engine::AudioClip::Create(name, frames, channels, 44100);
    std::vector<float> data(static_cast<size_t>(frames * channels), value);
    clip->SetData(data, 0);
    return clip;
}

class SoundCacheTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Get().Reset(); }
    void TearDown() override { engine::Engine::Get().Reset(); }
};

TEST_F(SoundCacheTest, RestoredClipIsANewCopyUnderTheCacheName) {
    auto original = Clip("Song_42", 0.5f);
    IOSSilentModeSoundCache::BackupAudioClip(original, "song");
    EXPECT_TRUE(IOSSilentModeSoundCache::Contains("song"));
    auto restored = IOSSilentModeSoundCache::RestoreAudioClip("song");
    ASSERT_NE(restored, nullptr);
    // Compares pointers: restoring must build a new clip, not hand back the one that was backed
    // up.
    EXPECT_NE(restored, original);
    EXPECT_EQ(restored->name(), "song");
    EXPECT_EQ(restored->samples(), 4);
    EXPECT_EQ(restored->channels(), 2);
    EXPECT_EQ(restored->frequency(), 44100);
    // 4 frames times 2 channels, the whole clip.
    std::vector<float> out(8);
    ASSERT_TRUE(restored->GetData(out, 0));
    EXPECT_EQ(out, std::vector<float>(8, 0.5f));
    EXPECT_TRUE(IOSSilentModeSoundCache::Contains("song"));  // the entry stays
}

TEST_F(SoundCacheTest, EmptyNameUsesTheClipsNameAndASecondBackupReplacesTheFirst) {
    IOSSilentModeSoundCache::BackupAudioClip(Clip("preview", 0.1f), "");
    // Differs from the first clip in value, length and channel count, so a leftover of the older
    // entry would show in the checks below.
    IOSSilentModeSoundCache::BackupAudioClip(Clip("preview", 0.9f, 2, 1), "");
    auto restored = IOSSilentModeSoundCache::RestoreAudioClip("preview");
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->samples(), 2);
    std::vector<float> out(2);
    restored->GetData(out, 0);
    EXPECT_FLOAT_EQ(out[0], 0.9f);
}

TEST_F(SoundCacheTest, UnknownOrReleasedNamesGiveNothing) {
    EXPECT_EQ(IOSSilentModeSoundCache::RestoreAudioClip("never"), nullptr);
    // A null clip is ignored and creates no entry, even though a name is given.
    IOSSilentModeSoundCache::BackupAudioClip(nullptr, "tutorial");
    EXPECT_FALSE(IOSSilentModeSoundCache::Contains("tutorial"));
    IOSSilentModeSoundCache::BackupAudioClip(Clip("t", 0.2f), "tutorial");
    IOSSilentModeSoundCache::ReleaseAudioClip("tutorial");
    EXPECT_EQ(IOSSilentModeSoundCache::RestoreAudioClip("tutorial"), nullptr);
    IOSSilentModeSoundCache::ReleaseAll();  // empty: nothing happens
    // The iOS settings calls are no-ops on this build.
    IOSSettings::FixAudioSound();
    IOSSettings::PlaySoundInSilentMode();
    IOSSettings::SetAdvertiserTrackingEnabled(true);
}

}  // namespace
