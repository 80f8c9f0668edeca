// tolva-samplegen SONGLIST.csv CHARTS_DIR OUT_DIR [PART/PARTS]
//
// Writes the sample media of every song of the embedded song list (with PART/PARTS, of every
// PARTS-th song from the one at place PART, counting from 0, so that the build can make the
// parts side by side):
//   OUT_DIR/Songs/<name of linkMP3>       a beat-matched track at the song's tempo, 60 to 120 s
//   OUT_DIR/Songs/<name of linkShortMP3>  a 15 s preview cut from the track
//   OUT_DIR/Covers/<name of linkSongCover> a 256 x 256 cover image (24-bit BMP)
// Audio is mono 22.05 kHz Ogg Vorbis (WAV when the address ends in .wav) so the build stays small.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "content/CsvCfgSongListMapping.h"
#include "content/DataHelper.h"

namespace {

constexpr int RATE = 22050;
constexpr float PI = 3.14159265358979f;

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The last segment of an address, or empty when it has none that is a plain file name.
std::string FileName(const std::string& address) {
    const std::string name = address.substr(address.rfind('/') + 1);
    if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string::npos) return {};
    return name;
}

// End of the last note of a chart CSV, in seconds.
float ChartLength(const std::filesystem::path& csv) {
    float end = 0.0f;
    for (const BinNote& n : DataHelper::Parse(ReadText(csv))) {
        float d = std::max({n.Duration1, n.Duration2, n.Duration3, 0.0f});
        if (n.Switch && n.Switch->size() >= 3) d = std::max(d, n.Switch->back() - n.AppearTime);
        if (std::isfinite(n.AppearTime + d)) end = std::max(end, n.AppearTime + d);
    }
    return end;
}

// Kick on every beat, hats between, a bass line and a little lead that change every bar.
std::vector<float> Synthesise(int32_t id, int32_t bpm, float seconds) {
    const float beat = 60.0f / static_cast<float>(bpm);
    const size_t frames = static_cast<size_t>(seconds * RATE);
    std::vector<float> out(frames, 0.0f);
    std::mt19937 rng(static_cast<uint32_t>(id) * 2654435761u);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    const float roots[] = {55.0f, 61.74f, 65.41f, 73.42f, 82.41f, 49.0f};
    const int scale[] = {0, 3, 5, 7, 10, 12};
    std::vector<int> progression(4), melody(16);
    for (int& p : progression) p = static_cast<int>(rng() % 6);
    for (int& m : melody) m = scale[rng() % 6];
    for (size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / RATE;
        const float inBeat = std::fmod(t, beat);
        const int beatIndex = static_cast<int>(t / beat);
        const int bar = beatIndex / 4;
        float s = 0.0f;
        // Kick: a falling sine with a short decay.
        const float kf = 50.0f + 90.0f * std::exp(-inBeat * 30.0f);
        s += 0.6f * std::sin(2 * PI * kf * inBeat) * std::exp(-inBeat * 9.0f);
        // Hat on the off-beat.
        const float off = std::fmod(t + beat / 2, beat);
        s += 0.12f * noise(rng) * std::exp(-off * 60.0f);
        // Bass: root of the bar's chord in eighths.
        const float root = roots[progression[static_cast<size_t>(bar % 4)]];
        const float eighth = std::fmod(t, beat / 2);
        s += 0.22f * std::sin(2 * PI * root * t) * std::exp(-eighth * 4.0f);
        // Lead: one note per beat.
        const float f = root * 4.0f * std::pow(2.0f, melody[static_cast<size_t>(beatIndex % 16)] / 12.0f);
        s += 0.10f * (std::sin(2 * PI * f * t) + 0.3f * std::sin(4 * PI * f * t)) * std::exp(-inBeat * 3.0f);
        // Fade the first and last second.
        const float fade = std::min({1.0f, t, seconds - t});
        out[i] = std::clamp(s * fade, -1.0f, 1.0f);
    }
    return out;
}

bool WriteAudio(const std::filesystem::path& path, const std::vector<float>& samples) {
    SF_INFO info{};
    info.samplerate = RATE;
    info.channels = 1;
    info.format = path.extension() == ".wav" ? (SF_FORMAT_WAV | SF_FORMAT_PCM_16) : (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
    if (!file) {
        std::cerr << "tolva-samplegen: cannot write " << path << ": " << sf_strerror(nullptr) << "\n";
        return false;
    }
    if (info.format & SF_FORMAT_VORBIS) {
        double quality = 0.2;
        sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    }
    const sf_count_t written = sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
    return written == static_cast<sf_count_t>(samples.size());
}

void Put16(std::ofstream& o, uint16_t v) {
    o.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8));
}
void Put32(std::ofstream& o, uint32_t v) {
    Put16(o, static_cast<uint16_t>(v & 0xFFFF));
    Put16(o, static_cast<uint16_t>(v >> 16));
}

// A diagonal gradient between two colours of the song, with rings around a centre.
bool WriteCover(const std::filesystem::path& path, int32_t id) {
    constexpr int SIZE = 256;
    std::mt19937 rng(static_cast<uint32_t>(id) * 40503u + 7u);
    auto colour = [&]() {
        return std::array<float, 3>{rng() % 256 / 255.0f, rng() % 256 / 255.0f, rng() % 256 / 255.0f};
    };
    const auto a = colour();
    const auto b = colour();
    const float cx = static_cast<float>(rng() % SIZE), cy = static_cast<float>(rng() % SIZE);
    const float rings = 8.0f + static_cast<float>(rng() % 24);
    std::ofstream o(path, std::ios::binary | std::ios::trunc);
    const uint32_t row = SIZE * 3;
    o.put('B').put('M');
    Put32(o, 54 + row * SIZE);
    Put32(o, 0);
    Put32(o, 54);
    Put32(o, 40);
    Put32(o, SIZE);
    Put32(o, SIZE);
    Put16(o, 1);
    Put16(o, 24);
    Put32(o, 0);
    Put32(o, row * SIZE);
    Put32(o, 2835);
    Put32(o, 2835);
    Put32(o, 0);
    Put32(o, 0);
    for (int y = SIZE - 1; y >= 0; --y) {
        for (int x = 0; x < SIZE; ++x) {
            const float g = static_cast<float>(x + y) / (2.0f * SIZE);
            const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
            const float ring = 0.85f + 0.15f * std::sin(d / rings * 2 * PI);
            for (int c = 2; c >= 0; --c) {
                const float v = (a[static_cast<size_t>(c)] * (1 - g) + b[static_cast<size_t>(c)] * g) * ring;
                o.put(static_cast<char>(std::clamp(static_cast<int>(v * 255.0f), 0, 255)));
            }
        }
    }
    return static_cast<bool>(o);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: tolva-samplegen SONGLIST.csv CHARTS_DIR OUT_DIR [PART/PARTS]\n";
        return 1;
    }
    int part = 0, parts = 1;
    if (argc == 5) {
        char slash = 0;
        std::istringstream in(argv[4]);
        if (!(in >> part >> slash >> parts) || slash != '/' || parts < 1 || part < 0 || part >= parts ||
            in.peek() != std::char_traits<char>::eof()) {
            std::cerr << "tolva-samplegen: " << argv[4] << " is no PART/PARTS (such as 0/4)\n";
            return 1;
        }
    }
    const std::filesystem::path charts = argv[2];
    const std::filesystem::path out = argv[3];
    std::filesystem::create_directories(out / "Songs");
    std::filesystem::create_directories(out / "Covers");
    const auto songs = CsvCfgSongListMapping::Parse(ReadText(argv[1]));
    if (songs.empty()) {
        std::cerr << "tolva-samplegen: no songs in " << argv[1] << "\n";
        return 1;
    }
    for (size_t place = 0; place < songs.size(); ++place) {
        if (static_cast<int>(place % static_cast<size_t>(parts)) != part) continue;
        const auto& song = songs[place];
        const std::string audio = FileName(song->linkMP3);
        const std::string preview = FileName(song->linkShortMP3);
        const std::string cover = FileName(song->linkSongCover);
        if (audio.empty() || preview.empty() || cover.empty()) {
            std::cerr << "tolva-samplegen: song " << song->ID << " lacks an audio, preview or cover address\n";
            return 1;
        }
        // A tempo of 0 or less has no beat to match: such a row plays at 120.
        const int32_t bpm = song->Bpm > 0 ? song->Bpm : 120;
        const float length =
            std::clamp(ChartLength(charts / (std::to_string(song->ID) + ".csv")) + 4.0f, 60.0f, 120.0f);
        const std::vector<float> track = Synthesise(song->ID, bpm, length);
        const size_t from = static_cast<size_t>(length * 0.3f * RATE);
        std::vector<float> clip(track.begin() + static_cast<long>(from),
                                track.begin() + static_cast<long>(std::min(track.size(), from + 15 * RATE)));
        for (size_t i = 0; i < clip.size(); ++i) {
            const float t = static_cast<float>(i) / RATE;
            clip[i] *= std::min({1.0f, t * 2, (static_cast<float>(clip.size()) / RATE - t) * 2});
        }
        if (!WriteAudio(out / "Songs" / audio, track) || !WriteAudio(out / "Songs" / preview, clip) ||
            !WriteCover(out / "Covers" / cover, song->ID))
            return 1;
    }
    return 0;
}
