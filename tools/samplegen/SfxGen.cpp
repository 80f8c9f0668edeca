// tolva-sfxgen OUT_DIR
//
// Writes the play scene's sound effects to OUT_DIR/Sounds/<name>.wav (48 kHz mono, 16-bit,
// the mixer's own rate). Each effect is a short bell-like tone with a main pitch of its own,
// well above the sample songs' bass and lead, so that it stands out over the music (and can
// be found in the mixed output by its pitch).
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/samplegen/SfxTones.h"

namespace {

constexpr float PI = 3.14159265358979f;

// One tone: a 4 ms attack, an exponential decay, a little of its octave for brightness. A
// looped tone pulses twice per second and ends where it begins, so its loop has no click.
std::vector<float> Tone(const SfxTone& tone) {
    const int rate = SfxTone::RATE;
    const size_t frames = static_cast<size_t>(tone.seconds * rate);
    std::vector<float> out(frames, 0.0f);
    for (size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / rate;
        float env = 0.0f;
        if (tone.looped) {
            const float inPulse = std::fmod(t, 0.5f);
            env =
                std::min(1.0f, inPulse / 0.004f) * std::exp(-inPulse * 9.0f) * std::min(1.0f, (0.5f - inPulse) / 0.02f);
        } else {
            env = std::min(1.0f, t / 0.004f) * std::exp(-t * tone.decay) * std::min(1.0f, (tone.seconds - t) / 0.01f);
        }
        const float s = std::sin(2 * PI * tone.hz * t) + 0.25f * std::sin(4 * PI * tone.hz * t);
        out[i] = std::clamp(tone.volume * env * s / 1.25f, -1.0f, 1.0f);
    }
    return out;
}

bool Write(const std::filesystem::path& path, const std::vector<float>& samples) {
    SF_INFO info{};
    info.samplerate = SfxTone::RATE;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
    if (!file) {
        std::cerr << "tolva-sfxgen: cannot write " << path << ": " << sf_strerror(nullptr) << "\n";
        return false;
    }
    const sf_count_t written = sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
    return written == static_cast<sf_count_t>(samples.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tolva-sfxgen OUT_DIR\n";
        return 1;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / SfxTone::FOLDER;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::cerr << "tolva-sfxgen: cannot make " << dir << ": " << ec.message() << "\n";
        return 1;
    }
    for (const SfxTone& tone : SfxTone::All())
        if (!Write(dir / (std::string(tone.name) + ".wav"), Tone(tone))) return 1;
    return 0;
}
