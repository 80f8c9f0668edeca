#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

std::shared_ptr<AudioClip> Tone(int frequency, int channels, float seconds, double hz) {
    int frames = static_cast<int>(seconds * frequency);
    auto clip = AudioClip::Create("tone", frames, channels, frequency);
    std::vector<float> v(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            v[size_t(i) * channels + c] = 0.1f * std::sin(6.2831853 * hz * i / frequency);
    clip->SetData(v, 0);
    return clip;
}

// One device callback's work: one 256-frame block of 8 looping stereo sources, half of them at
// 44.1 kHz so that they go through the resampler. buffer_percent is the callback's time as a
// share of the 5.3 ms of audio it produces (the goal is under 5).
void BM_MixerCallback8Sources(benchmark::State& state) {
    Engine::Get().Reset();
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 8; ++i) {
        auto* s = GameObject::Create("s" + std::to_string(i))->AddComponent<AudioSource>();
        s->SetClip(Tone(i % 2 ? 44100 : 48000, 2, 10.0f, 220.0 * (i + 1)));
        s->SetLoop(true);
        s->SetVolume(0.5f);
        s->Play();
        sources.push_back(s);
    }
    std::vector<float> out(AudioMixer::kBlockFrames * AudioMixer::kChannels);
    for (auto _ : state) {
        AudioMixer::Get().Mix(out.data(), AudioMixer::kBlockFrames);
        benchmark::DoNotOptimize(out.data());
    }
    const double bufferSeconds = double(AudioMixer::kBlockFrames) / AudioMixer::kSampleRate;
    // Inverted rate of (audio seconds / 100): the callback's share of the buffer's duration in %.
    state.counters["buffer_percent"] = benchmark::Counter(double(state.iterations()) * bufferSeconds / 100.0,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Get().Reset();
}
BENCHMARK(BM_MixerCallback8Sources);

long ReadStatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return 0;
}

// Resets the peak resident size to the current one (Linux 4.0+), so the peak of one decode
// can be read afterwards.
void ResetPeakRss() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A 4-minute stereo 44.1 kHz MP3, written once with libsndfile (its MPEG writer).
std::string FourMinuteMp3() {
    auto path = std::filesystem::temp_directory_path() / "tolva-bench-4min.mp3";
    if (std::filesystem::exists(path) && std::filesystem::file_size(path) > 1000000) return path.string();
    const int rate = 44100, channels = 2, seconds = 240;
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    SNDFILE* f = sf_open(path.string().c_str(), SFM_WRITE, &info);
    if (!f) return {};
    std::vector<float> block(size_t(rate) * channels);
    for (int s = 0; s < seconds; ++s) {
        for (int i = 0; i < rate; ++i) {
            double t = s + double(i) / rate;
            // A chord with a beat on it, so the encoder has real work.
            float v = 0.2f * std::sin(6.2831853 * 220 * t) + 0.1f * std::sin(6.2831853 * 277.2 * t) +
                      0.1f * std::sin(6.2831853 * 329.6 * t) * float(std::fmod(t * 2, 1.0) < 0.1);
            block[size_t(i) * 2] = v;
            block[size_t(i) * 2 + 1] = 0.8f * v;
        }
        sf_writef_float(f, block.data(), rate);
    }
    sf_close(f);
    return path.string();
}

void BM_Decode4MinuteStereoMp3(benchmark::State& state) {
    std::string path = FourMinuteMp3();
    if (path.empty()) {
        state.SkipWithError("libsndfile cannot write MP3 here");
        return;
    }
    long peakKb = 0;
    for (auto _ : state) {
        ResetPeakRss();
        long before = ReadStatusKb("VmRSS:");
        auto clip = AudioClip::Load(path);
        benchmark::DoNotOptimize(clip);
        peakKb = std::max(peakKb, ReadStatusKb("VmHWM:") - before);
        if (!clip) state.SkipWithError("decode failed");
    }
    state.counters["peak_MiB"] = double(peakKb) / 1024.0;
    state.counters["decoded_MiB"] = 240.0 * 44100 * 2 * sizeof(float) / (1024.0 * 1024.0);
    state.counters["file_MiB"] = double(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_Decode4MinuteStereoMp3)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace engine
