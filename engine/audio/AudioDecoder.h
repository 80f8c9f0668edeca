#pragma once
// Decoding of compressed and uncompressed audio (WAV, Ogg Vorbis, MP3 and whatever else the
// installed libsndfile reads) into interleaved float samples. Thread-safe: it touches no
// engine state, so clips can be decoded on a worker thread.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct DecodedAudio {
    std::vector<float> data;  // frames × channels values, interleaved
    int frames = 0;
    int channels = 0;
    int frequency = 0;
};

class AudioDecoder {
public:
    // Limits on what we accept: anything beyond them is treated as a corrupt file.
    static constexpr int kMaxChannels = 8;
    static constexpr int kMaxFrequency = 384000;
    static constexpr int64_t kMaxValues = int64_t{1} << 29;  // 2 GiB of floats

    // False with a reason in `error` when the bytes are not audio we can read.
    static bool DecodeMemory(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error);
    static bool DecodeFile(const std::string& path, DecodedAudio& out, std::string& error);
    // Reads only the header: frames, channels and rate into `out` (no samples). `exactLength`
    // tells whether the header's frame count is what a decode gives (not an estimate).
    static bool ReadInfoFile(const std::string& path, DecodedAudio& out, bool& exactLength, std::string& error);
    // The header read's quick way for a plain Ogg Vorbis file: frames, channels and rate from
    // its first and last pages. False (and `out` untouched) for any file it does not read so.
    static bool ReadOggVorbisInfo(const std::string& path, DecodedAudio& out);
    // The same for a plain PCM or float WAV file: frames, channels and rate from its first
    // chunks, without libsndfile.
    static bool ReadWaveInfo(const std::string& path, DecodedAudio& out);
};

}  // namespace engine
