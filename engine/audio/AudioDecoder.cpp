#include "engine/audio/AudioDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

// libsndfile reads from memory through a small virtual file.
struct MemoryFile {
    std::span<const uint8_t> bytes;
    sf_count_t pos = 0;
};

sf_count_t VioLength(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

sf_count_t VioSeek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t size = static_cast<sf_count_t>(f->bytes.size());
    sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->pos : size;
    f->pos = std::clamp<sf_count_t>(base + offset, 0, size);
    return f->pos;
}

sf_count_t VioRead(void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t size = static_cast<sf_count_t>(f->bytes.size());
    sf_count_t n = std::clamp<sf_count_t>(size - f->pos, 0, std::max<sf_count_t>(count, 0));
    if (n > 0) std::memcpy(ptr, f->bytes.data() + f->pos, static_cast<size_t>(n));
    f->pos += n;
    return n;
}

sf_count_t VioWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t VioTell(void* user) {
    return static_cast<MemoryFile*>(user)->pos;
}

bool ReadAll(SNDFILE* file, const SF_INFO& info, DecodedAudio& out, std::string& error) {
    if (info.channels < 1 || info.channels > AudioDecoder::kMaxChannels) {
        error = "unsupported channel count " + std::to_string(info.channels);
        return false;
    }
    if (info.samplerate < 1 || info.samplerate > AudioDecoder::kMaxFrequency) {
        error = "unsupported sample rate " + std::to_string(info.samplerate);
        return false;
    }
    // The frame count in the header is a hint (MP3 gives an estimate); the read decides. Reading
    // straight into the clip's buffer keeps the peak memory near the decoded size.
    const int64_t ch = info.channels;
    const int64_t maxFrames = AudioDecoder::kMaxValues / ch;
    int64_t capacity = std::clamp<int64_t>(info.frames > 0 ? info.frames : 0, 4096, maxFrames);
    out.data.assign(static_cast<size_t>(capacity * ch), 0.0f);
    int64_t frames = 0;
    std::vector<float> probe;
    for (;;) {
        if (frames == capacity) {
            // Full: when the hint was right the file ends here, so look before growing (a
            // growth copies the whole buffer and would double the peak).
            probe.resize(static_cast<size_t>(4096 * ch));
            sf_count_t extra = sf_readf_float(file, probe.data(), 4096);
            if (extra <= 0) break;
            if (capacity + extra > maxFrames) {
                error = "the file is too long";
                return false;
            }
            capacity = std::min(maxFrames, std::max(capacity + extra, capacity + capacity / 2));
            out.data.resize(static_cast<size_t>(capacity * ch));
            std::copy(probe.begin(), probe.begin() + extra * ch, out.data.begin() + frames * ch);
            frames += extra;
            continue;
        }
        sf_count_t got = sf_readf_float(file, out.data.data() + frames * ch, capacity - frames);
        if (got <= 0) break;
        frames += got;
    }
    if (sf_error(file) != SF_ERR_NO_ERROR) {
        error = sf_strerror(file);
        return false;
    }
    if (frames == 0) {
        error = "no audio frames";
        return false;
    }
    out.data.resize(static_cast<size_t>(frames * ch));
    // Give back a large overshoot of the estimate; a small one is not worth a copy.
    if (out.data.capacity() > out.data.size() + out.data.size() / 16) out.data.shrink_to_fit();
    out.frames = static_cast<int>(frames);
    out.channels = info.channels;
    out.frequency = info.samplerate;
    return true;
}

}  // namespace

bool AudioDecoder::DecodeMemory(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error) {
    if (bytes.empty()) {
        error = "no data";
        return false;
    }
    MemoryFile mem{bytes, 0};
    SF_VIRTUAL_IO io{VioLength, VioSeek, VioRead, VioWrite, VioTell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &mem);
    if (!file) {
        error = sf_strerror(nullptr);
        return false;
    }
    bool ok = ReadAll(file, info, out, error);
    sf_close(file);
    return ok;
}

bool AudioDecoder::DecodeFile(const std::string& path, DecodedAudio& out, std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        std::ifstream probe(path, std::ios::binary);
        error = probe ? sf_strerror(nullptr) : "cannot open the file";
        return false;
    }
    bool ok = ReadAll(file, info, out, error);
    sf_close(file);
    return ok;
}

bool AudioDecoder::ReadInfoFile(const std::string& path, DecodedAudio& out, bool& exactLength, std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        std::ifstream probe(path, std::ios::binary);
        error = probe ? sf_strerror(nullptr) : "cannot open the file";
        return false;
    }
    sf_close(file);
    if (info.channels < 1 || info.channels > kMaxChannels) {
        error = "unsupported channel count " + std::to_string(info.channels);
        return false;
    }
    if (info.samplerate < 1 || info.samplerate > kMaxFrequency) {
        error = "unsupported sample rate " + std::to_string(info.samplerate);
        return false;
    }
    if (info.frames <= 0 || info.frames * info.channels > kMaxValues) {
        error = info.frames <= 0 ? "no audio frames" : "the file is too long";
        return false;
    }
    // MP3 headers carry an estimate; the container formats libsndfile reads know the length.
    exactLength = (info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_MPEG;
    out.data.clear();
    out.frames = static_cast<int>(info.frames);
    out.channels = info.channels;
    out.frequency = info.samplerate;
    return true;
}

}  // namespace engine
