// The play's sound effects are heard: an autoplay of a sample song with a tap on the mixed
// output finds each effect's pitch in the mix where the play made it sound (the looped start
// sound before the start tap, the two-thumb start at the tap, the finished-stage sound at each
// stage note, the streak sound where the streak levels rose), and nowhere near as strong in
// between. The effects that an autoplay never makes (a miss, the prompts' taps, a lower streak)
// are sounded through the play scene's own sound component and found in the mix the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/ConfigNote.h"
#include "content/ConfigNotes.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "gameplay/effects/ActionPhaseSoundFXManager.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/play/PlayingSong.h"
#include "gameplay/play/rules/StreakFormula.h"
#include "gameplay/scene/AutoplayRun.h"
#include "gameplay/scene/NBLiteManager.h"
#include "tests/gameplay/AutoplayTestKit.h"
#include "tests/gameplay/PlaySceneTestKit.h"
#include "tools/samplegen/SfxTones.h"

namespace {

constexpr int RATE = engine::AudioMixer::kSampleRate;
constexpr int WINDOW = RATE / 50;  // 20 ms

const SfxTone& Tone(const std::string& name) {
    static const auto all = SfxTone::All();
    for (const SfxTone& t : all)
        if (name == t.name) return t;
    ADD_FAILURE() << "no tone " << name;
    return all[0];
}

// A tone's pitch stands out when its power is this many times that of its neighbours.
constexpr double STANDS_OUT = 10.0;

// The mixed output, down to one channel, and how strongly one pitch stands out in each 20 ms
// window: its power against the power a tenth below and above it. Music and noise spread over
// neighbouring pitches alike; a tone stands far above its neighbours.
struct Mix {
    std::vector<float> mono;
    std::map<float, std::vector<double>> powers, tonality;

    std::vector<double> PowerOf(double hz) const {
        std::vector<double> out(mono.size() / WINDOW, 0.0);
        const double coeff = 2.0 * std::cos(2.0 * M_PI * hz / RATE);
        for (size_t k = 0; k < out.size(); ++k) {
            double s1 = 0, s2 = 0;
            for (int i = 0; i < WINDOW; ++i) {
                const double hann = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / (WINDOW - 1));
                const double s = hann * mono[k * WINDOW + static_cast<size_t>(i)] + coeff * s1 - s2;
                s2 = s1;
                s1 = s;
            }
            out[k] = s1 * s1 + s2 * s2 - coeff * s1 * s2;
        }
        return out;
    }
    const std::vector<double>& PowersOf(float hz) {
        auto it = powers.find(hz);
        return it != powers.end() ? it->second : (powers[hz] = PowerOf(hz));
    }
    const std::vector<double>& TonalityOf(float hz) {
        auto it = tonality.find(hz);
        if (it != tonality.end()) return it->second;
        std::vector<double> on = PowersOf(hz), below = PowerOf(hz * 0.9), above = PowerOf(hz * 1.1);
        for (size_t k = 0; k < on.size(); ++k) on[k] /= (below[k] + above[k]) / 2 + 1e-12;
        return tonality[hz] = std::move(on);
    }
    // Whether the tone sounds in some window of [from, to) seconds of the mix: its pitch there
    // holds at least a tenth of the power the clip has at its loudest, and stands out from its
    // neighbours.
    bool Sounds(const SfxTone& tone, double from, double to) {
        const double amplitude = tone.volume / 1.25 * WINDOW / 4;
        const double loud = 0.1 * amplitude * amplitude;
        const auto& power = PowersOf(tone.hz);
        const auto& tonal = TonalityOf(tone.hz);
        const size_t a = static_cast<size_t>(std::max(0.0, from) * RATE / WINDOW);
        const size_t b = std::min(power.size(), static_cast<size_t>(std::max(0.0, to) * RATE / WINDOW));
        for (size_t k = a; k < b; ++k)
            if (power[k] > loud && tonal[k] > STANDS_OUT) return true;
        return false;
    }
    double Seconds() const { return static_cast<double>(mono.size()) / RATE; }
};

void Record(Mix& mix, const float* samples, int frames, int channels) {
    for (int f = 0; f < frames; ++f) {
        float s = 0;
        for (int c = 0; c < channels; ++c) s += samples[f * channels + c];
        mix.mono.push_back(s / static_cast<float>(channels));
    }
}

TEST(PlaySoundEffectsTest, AnAutoplayMixesEachEffectWhereThePlayMadeIt) {
    engine::Engine::Get().Reset();
    Mix mix;
    engine::AudioListener::AddSampleTap(
        [&mix](const float* s, int frames, int channels) { Record(mix, s, frames, channels); });
    // Song time against mixer time at every frame, the chart the play used, and the mixer
    // times of the frames where the streak level rose (or first went over the top level).
    std::vector<std::pair<float, double>> clock;
    std::vector<double> streakRises;
    std::shared_ptr<ConfigNotes> chart;
    int32_t level = 1;
    bool overHit = false;
    AutoplayOptions options = playtest::TestSongOptions(101);
    options.onProgress = [&](float time, float) {
        const double now = engine::AudioMixer::Get().dspTime();
        clock.emplace_back(time, now);
        if (!chart && GlobalSharedData::PlayingSong) chart = GlobalSharedData::PlayingSong->CsvNotes;
        const NBLiteManager* manager = engine::World::Get().FindObjectOfType<NBLiteManager>(true);
        if (!manager || !manager->Session()) return;
        const StreakFormula& streak = manager->Session()->streakFormula;
        if (streak.level > level || (streak.isOverHit && !overHit)) streakRises.push_back(now);
        level = streak.level;
        overHit = streak.isOverHit;
    };
    const AutoplayReport report = AutoplayRun::Play(options);
    engine::Engine::Get().Reset();
    ASSERT_TRUE(report.ok) << report.error;
    ASSERT_TRUE(chart);
    ASSERT_FALSE(clock.empty());
    ASSERT_GT(mix.Seconds(), 30.0);

    // Mixer seconds of a song time: the first frame that reached it.
    auto mixerTime = [&](float songTime) {
        for (const auto& [t, dsp] : clock)
            if (t >= songTime) return dsp;
        return clock.back().second;
    };
    auto expectSounds = [&](const char* name, double from, double to) {
        EXPECT_TRUE(mix.Sounds(Tone(name), from, to)) << name << " between " << from << " and " << to << " s";
    };

    // The song starts a moment after the start tap; the looped start sound plays until then.
    double songStart = 0;
    for (const auto& [t, dsp] : clock)
        if (t > 0.0f) {
            songStart = dsp;
            break;
        }
    ASSERT_GT(songStart, 0.0);
    expectSounds("TapToStart", 0.0, songStart);
    expectSounds("TwoThumbStart", songStart - 0.5, songStart + 0.1);
    EXPECT_FALSE(mix.Sounds(Tone("TapToStart"), songStart + 0.5, mix.Seconds())) << "the start loop went on";

    // Each stage note, tapped at its perfect time.
    int stages = 0;
    for (const ConfigNote& note : chart->Records) {
        if (note.Skipped || note.Type != NoteType::Stage) continue;
        ++stages;
        const double at = mixerTime(note.PerfectTime);
        expectSounds("FinishedStage", at - 0.1, at + 0.3);
    }
    EXPECT_GT(stages, 0);
    // Each rise of the streak: this Normal song rises to its top level 3 and goes over it.
    EXPECT_EQ(streakRises.size(), 3u);
    for (double at : streakRises) expectSounds("StreakGet", at - 0.1, at + 0.3);
    // Between the rises the streak sound is silent, and nothing was missed.
    for (size_t i = 0; i + 1 < streakRises.size(); ++i)
        EXPECT_FALSE(mix.Sounds(Tone("StreakGet"), streakRises[i] + 0.5, streakRises[i + 1] - 0.1));
    EXPECT_FALSE(mix.Sounds(Tone("Miss"), 0.0, mix.Seconds()));
    EXPECT_FALSE(mix.Sounds(Tone("StreakLost"), 0.0, mix.Seconds()));
}

// The effects an autoplay never makes, sounded one after another through the play scene's own
// sound component (the scene loads their clips from the generated resources): each is found in
// the mix from the frame it was asked for on, and not before.
class PlaySceneSoundsTest : public playscene::PlaySceneFixture {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        engine::Resources::SetFolders({TOLVA_TEST_RESOURCES, TOLVA_GENERATED_RESOURCES});
    }
    void TearDown() override {
        engine::Engine::Get().Reset();
        engine::Resources::SetFolders({});
    }
};

TEST_F(PlaySceneSoundsTest, EachEffectOfTheSceneIsHeardWhenItIsPlayed) {
    Mix mix;
    engine::AudioListener::AddSampleTap(
        [&mix](const float* s, int frames, int channels) { Record(mix, s, frames, channels); });
    // A silent song with one note far away.
    ASSERT_NO_FATAL_FAILURE(LoadPlayScene(Song(5, 120, Difficulty::Normal),
                                          engine::AudioClip::Create("song", 30 * 8000, 1, 8000),
                                          Chart("1,,25,0,0,0,O,,,\n")));
    ActionPhaseSoundFXManager* sfx = engine::World::Get().FindObjectOfType<ActionPhaseSoundFXManager>();
    ASSERT_NE(sfx, nullptr);
    StepSeconds(1.0f);
    struct Case {
        const char* tone;
        void (ActionPhaseSoundFXManager::*play)();
    };
    const Case cases[] = {
        {"Miss", &ActionPhaseSoundFXManager::Play_Miss},
        {"StreakLost", &ActionPhaseSoundFXManager::Play_StreakLost},
        {"TapNow", &ActionPhaseSoundFXManager::Play_TapNow},
        {"TapPerfect", &ActionPhaseSoundFXManager::Play_TapPerfect},
        {"ReturnNote", &ActionPhaseSoundFXManager::Play_ReturnNote},
        {"StreakGet", &ActionPhaseSoundFXManager::Play_StreakGet},
        {"FinishedStage", &ActionPhaseSoundFXManager::Play_FinishedStage},
        {"TwoThumbStart", &ActionPhaseSoundFXManager::Play_ThumbStart},
    };
    std::vector<double> asked;
    for (const Case& c : cases) {
        asked.push_back(engine::AudioMixer::Get().dspTime());
        (sfx->*c.play)();
        StepSeconds(0.8f);
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].tone);
        const SfxTone& tone = Tone(cases[i].tone);
        EXPECT_FALSE(mix.Sounds(tone, 0.0, asked[i] - 0.05));
        EXPECT_TRUE(mix.Sounds(tone, asked[i], asked[i] + 0.3));
    }
}

}  // namespace
