#pragma once
// Clips and encoded files made on the spot for the audio tests.
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::testing_audio {

// A clip whose every frame holds `value` on every channel.
inline std::shared_ptr<AudioClip> ConstantClip(const std::string& name, int frames, float value, int channels = 1,
                                               int frequency = 48000) {
    auto clip = AudioClip::Create(name, frames, channels, frequency);
    std::vector<float> v(static_cast<size_t>(frames) * channels, value);
    clip->SetData(v, 0);
    return clip;
}

// A sine tone, mono or stereo (the same on both channels).
inline std::vector<float> Sine(int frames, int channels, int frequency, double hz, float amplitude) {
    std::vector<float> v(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        float s = amplitude * static_cast<float>(std::sin(2.0 * M_PI * hz * i / frequency));
        for (int c = 0; c < channels; ++c) v[static_cast<size_t>(i) * channels + c] = s;
    }
    return v;
}

inline std::shared_ptr<AudioClip> ToneClip(const std::string& name, float seconds, double hz = 440.0,
                                           int frequency = 48000, int channels = 1, float amplitude = 0.5f) {
    int frames = static_cast<int>(seconds * frequency);
    auto clip = AudioClip::Create(name, frames, channels, frequency);
    clip->SetData(Sine(frames, channels, frequency, hz, amplitude), 0);
    return clip;
}

// Writes interleaved samples with libsndfile; false when the format cannot be written here.
inline bool WriteSoundFile(const std::filesystem::path& path, int format, const std::vector<float>& samples,
                           int channels, int frequency) {
    SF_INFO info{};
    info.samplerate = frequency;
    info.channels = channels;
    info.format = format;
    if (!sf_format_check(&info)) return false;
    SNDFILE* f = sf_open(path.string().c_str(), SFM_WRITE, &info);
    if (!f) return false;
    sf_count_t frames = static_cast<sf_count_t>(samples.size() / channels);
    bool ok = sf_writef_float(f, samples.data(), frames) == frames;
    sf_close(f);
    return ok;
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::vector<uint8_t> bytes(std::filesystem::file_size(path));
    FILE* f = std::fopen(path.string().c_str(), "rb");
    if (f) {
        size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
        bytes.resize(got);
        std::fclose(f);
    }
    return bytes;
}

}  // namespace engine::testing_audio
