// A headless autoplay mixes nothing while nobody listens and decodes no song it never plays to
// a sound card; with a sample tap attached it mixes every block. Both runs must be the same
// play: the same song time at every frame, the same DSP clock, the same judgements and score.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "gameplay/AutoplayRun.h"
#include "tests/gameplay/AutoplayTestKit.h"

namespace {

struct Play {
    AutoplayReport report;
    std::vector<float> songTimes;  // the controller's audio time at every frame
    int64_t dspFrame = 0;
    bool mixed = false;
};

Play PlaySong(int32_t songId, bool listen) {
    engine::Engine::Get().Reset();
    int64_t tapped = 0;
    if (listen) engine::AudioListener::AddSampleTap([&tapped](const float*, int frames, int) { tapped += frames; });
    Play play;
    AutoplayOptions options = playtest::TestSongOptions(songId);
    options.onProgress = [&play](float time, float) { play.songTimes.push_back(time); };
    play.report = AutoplayRun::Play(options);
    play.dspFrame = engine::AudioMixer::Get().dspFrame();
    play.mixed = tapped > 0;
    EXPECT_EQ(tapped, listen ? play.dspFrame : 0);
    engine::Engine::Get().Reset();
    return play;
}

TEST(AutoplayAudioShortcutTest, ThePlayIsTheSameWithAndWithoutMixing) {
    // The longest sample song, and one with lane-switch notes and holds.
    for (int32_t id : {103, 104}) {
        SCOPED_TRACE("song " + std::to_string(id));
        const Play advanced = PlaySong(id, false);
        const Play mixed = PlaySong(id, true);
        ASSERT_TRUE(advanced.report.ok) << advanced.report.error;
        ASSERT_TRUE(mixed.report.ok) << mixed.report.error;
        EXPECT_FALSE(advanced.mixed);
        EXPECT_TRUE(mixed.mixed);
        EXPECT_EQ(AutoplayRun::ToJson(advanced.report), AutoplayRun::ToJson(mixed.report));
        EXPECT_EQ(advanced.report.frames, mixed.report.frames);
        EXPECT_EQ(advanced.report.notPerfectPlusIds, mixed.report.notPerfectPlusIds);
        EXPECT_EQ(advanced.dspFrame, mixed.dspFrame);
        ASSERT_EQ(advanced.songTimes.size(), mixed.songTimes.size());
        EXPECT_EQ(advanced.songTimes, mixed.songTimes);
        EXPECT_GT(advanced.songTimes.back(), 30.0f);
    }
}

}  // namespace
