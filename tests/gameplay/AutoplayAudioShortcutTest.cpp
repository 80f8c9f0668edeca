// A headless autoplay that draws nothing reads no spectrum, mixes nothing while nobody listens
// and decodes no song it never plays to a sound card; the play's spectrum visuals read the
// mixed output, and a sample tap gets every block. All must be the same play: the same song
// time at every frame, the same DSP clock, the same judgements and score.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "gameplay/scene/AutoplayRun.h"
#include "tests/gameplay/AutoplayTestKit.h"

namespace {

struct Play {
    AutoplayReport report;
    std::vector<float> songTimes;  // the controller's audio time at every frame
    int64_t dspFrame = 0;
    bool mixed = false;
    bool read = false;  // something read the mixed output during the play
};

Play PlaySong(int32_t songId, bool listen, bool drawsNothing) {
    engine::Engine::Get().Reset();
    int64_t tapped = 0;
    if (listen) engine::AudioListener::AddSampleTap([&tapped](const float*, int frames, int) { tapped += frames; });
    Play play;
    AutoplayOptions options = playtest::TestSongOptions(songId);
    options.drawsNothing = drawsNothing;
    options.onProgress = [&play](float time, float) {
        play.songTimes.push_back(time);
        play.read = play.read || engine::AudioMixer::Get().HasReaders();
    };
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
        const Play advanced = PlaySong(id, false, true);
        EXPECT_FALSE(advanced.read);
        EXPECT_FALSE(advanced.mixed);
        EXPECT_GT(advanced.songTimes.back(), 30.0f);
        const Play spectrum = PlaySong(id, false, false);
        EXPECT_TRUE(spectrum.read);
        const Play mixed = PlaySong(id, true, false);
        EXPECT_TRUE(mixed.mixed);
        for (const Play* other : {&spectrum, &mixed}) {
            ASSERT_TRUE(advanced.report.ok) << advanced.report.error;
            ASSERT_TRUE(other->report.ok) << other->report.error;
            EXPECT_EQ(AutoplayRun::ToJson(advanced.report), AutoplayRun::ToJson(other->report));
            EXPECT_EQ(advanced.report.frames, other->report.frames);
            EXPECT_EQ(advanced.report.notPerfectPlusIds, other->report.notPerfectPlusIds);
            EXPECT_EQ(advanced.dspFrame, other->dspFrame);
            EXPECT_EQ(advanced.songTimes, other->songTimes);
        }
    }
}

}  // namespace
