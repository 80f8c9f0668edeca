#include "engine/audio/AudioDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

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

// An Ogg Vorbis file's facts without setting up the decoder: channels and rate from the
// identification header on the first page, the length from the granule position (the number
// of frames decoded so far) on the stream's last page, which counts from frame 0 as the
// encoders of our songs write it. Only a plain single-stream file whose first page and
// end-of-stream page check out is read this way; for anything else this answers false and
// libsndfile reads the header as before.
constexpr uint32_t kOggCrcPolynomial = 0x04c11db7u;

constexpr std::array<uint32_t, 256> MakeOggCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ kOggCrcPolynomial : r << 1;
        table[i] = r;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kOggCrcTable = MakeOggCrcTable();

uint32_t ReadLe32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

int64_t ReadLe64(const uint8_t* p) {
    return static_cast<int64_t>(uint64_t{ReadLe32(p)} | uint64_t{ReadLe32(p + 4)} << 32);
}

constexpr size_t kOggHeaderSize = 27;
constexpr uint8_t kOggBeginsStream = 0x02;
constexpr uint8_t kOggEndsStream = 0x04;
// The largest page: its header, 255 lacing values and 255 segments of 255 bytes.
constexpr size_t kOggMaxPage = kOggHeaderSize + 255 + 255 * 255;

// The length of the page that starts at `page` (header and body), or 0 when the bytes up to
// `end` do not hold a whole version-0 page.
size_t OggPageLength(const uint8_t* page, const uint8_t* end) {
    if (end - page < static_cast<std::ptrdiff_t>(kOggHeaderSize)) return 0;
    if (std::memcmp(page, "OggS", 4) != 0 || page[4] != 0) return 0;
    const size_t segments = page[26];
    if (static_cast<size_t>(end - page) < kOggHeaderSize + segments) return 0;
    size_t length = kOggHeaderSize + segments;
    for (size_t i = 0; i < segments; ++i) length += page[kOggHeaderSize + i];
    return static_cast<size_t>(end - page) < length ? 0 : length;
}

bool OggPageCrcMatches(const uint8_t* page, size_t length) {
    uint32_t crc = 0;
    for (size_t i = 0; i < length; ++i) {
        const uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];
        crc = (crc << 8) ^ kOggCrcTable[((crc >> 24) ^ byte) & 0xff];
    }
    return crc == ReadLe32(page + 22);
}

bool OggVorbisInfo(FILE* file, const std::vector<uint8_t>& head, long size, DecodedAudio& out) {
    // First page: begins the stream and holds the 30-byte identification header alone.
    const uint8_t* headEnd = head.data() + head.size();
    const size_t firstLength = OggPageLength(head.data(), headEnd);
    if (size <= 0 || firstLength == 0 || (head[5] & kOggBeginsStream) == 0 || ReadLe64(head.data() + 6) != 0 ||
        head[26] != 1 || head[27] != 30 || !OggPageCrcMatches(head.data(), firstLength)) {
        return false;
    }
    const uint8_t* id = head.data() + kOggHeaderSize + 1;
    if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0 || ReadLe32(id + 7) != 0 || (id[29] & 1) == 0) {
        return false;
    }
    const int channels = id[11];
    const uint32_t rate = ReadLe32(id + 12);
    const uint32_t serial = ReadLe32(head.data() + 14);
    // A second stream multiplexed in would begin on the next page.
    const uint8_t* second = head.data() + firstLength;
    if (channels < 1 || rate < 1 || headEnd - second < static_cast<std::ptrdiff_t>(kOggHeaderSize) ||
        std::memcmp(second, "OggS", 4) != 0 || (second[5] & kOggBeginsStream) != 0 || ReadLe32(second + 14) != serial) {
        return false;
    }

    // Last page: the one that ends exactly at the end of the file, found nearest the end. It is
    // usually a few kilobytes, so the file's last 16 KiB are looked at first and its last
    // largest page only when no page ending the file starts within them: the bytes nearest the
    // end are the same either way, so is the page found. The bytes are read into an unzeroed
    // buffer.
    std::unique_ptr<uint8_t[]> tail;
    for (const size_t window : {size_t{16384}, kOggMaxPage}) {
        const long start = std::max<long>(0, size - static_cast<long>(window));
        if (std::fseek(file, start, SEEK_SET) != 0) break;
        tail = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(size - start));
        const size_t length = std::fread(tail.get(), 1, static_cast<size_t>(size - start), file);
        const uint8_t* tailEnd = tail.get() + length;
        for (size_t back = kOggHeaderSize; back <= length; ++back) {
            const uint8_t* page = tailEnd - back;
            if (page[0] != 'O' || OggPageLength(page, tailEnd) != back) continue;
            if ((page[5] & kOggEndsStream) == 0 || ReadLe32(page + 14) != serial || !OggPageCrcMatches(page, back))
                return false;
            const int64_t frames = ReadLe64(page + 6);
            if (frames <= 0) return false;
            out.frames = frames > INT32_MAX ? INT32_MAX : static_cast<int>(frames);
            out.channels = channels;
            out.frequency = rate > static_cast<uint32_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(rate);
            return true;
        }
        // The whole file was in the window: no page ends it.
        if (start == 0) break;
    }
    return false;
}

// A plain WAV file's facts from its first bytes: a RIFF/WAVE file whose 16- or 18-byte "fmt "
// chunk describes integer PCM of 8, 16, 24 or 32 bits or float of 32 or 64 bits with a
// consistent block size, followed (past other chunks) by a "data" chunk that starts within
// `head` and fits in the file. The length is the data's whole blocks, as libsndfile counts it.
// Anything else (extensible or compressed formats, RF64, a data chunk of unknown or too large
// a size, a chunk of odd length before the data) answers false and is left to libsndfile.
bool WaveInfo(const std::vector<uint8_t>& head, long size, DecodedAudio& out) {
    const auto le16 = [&](size_t at) { return static_cast<uint32_t>(head[at] | head[at + 1] << 8); };
    if (size <= 0 || head.size() < 12 || std::memcmp(head.data(), "RIFF", 4) != 0 ||
        std::memcmp(head.data() + 8, "WAVE", 4) != 0)
        return false;
    uint32_t channels = 0, rate = 0, block = 0;
    for (size_t at = 12; at + 8 <= head.size();) {
        const uint32_t length = ReadLe32(head.data() + at + 4);
        const size_t body = at + 8;
        if (std::memcmp(head.data() + at, "fmt ", 4) == 0) {
            if (channels != 0 || (length != 16 && length != 18) || body + length > head.size()) return false;
            const uint32_t tag = le16(body), bits = le16(body + 14);
            channels = le16(body + 2);
            rate = ReadLe32(head.data() + body + 4);
            block = le16(body + 12);
            const bool pcm = tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool floats = tag == 3 && (bits == 32 || bits == 64);
            if ((!pcm && !floats) || (length == 18 && le16(body + 16) != 0) || channels < 1 ||
                block != channels * (bits / 8) || rate < 1)
                return false;
        } else if (std::memcmp(head.data() + at, "data", 4) == 0) {
            if (channels == 0 || length == 0 || length == UINT32_MAX ||
                static_cast<int64_t>(body) + length > static_cast<int64_t>(size))
                return false;
            const int64_t frames = length / block;
            if (frames <= 0) return false;
            out.frames = frames > INT32_MAX ? INT32_MAX : static_cast<int>(frames);
            out.channels = static_cast<int>(channels);
            out.frequency = rate > static_cast<uint32_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(rate);
            return true;
        }
        if (length & 1) return false;  // a padded chunk: left to libsndfile's rules
        at = body + length;
    }
    return false;
}

// The file's first bytes and its size, for the quick reads; null when it does not open.
std::unique_ptr<FILE, int (*)(FILE*)> OpenHead(const std::string& path, std::vector<uint8_t>& head, long& size) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    size = -1;
    if (!file) return file;
    head.resize(512);
    head.resize(std::fread(head.data(), 1, head.size(), file.get()));
    if (std::fseek(file.get(), 0, SEEK_END) == 0) size = std::ftell(file.get());
    return file;
}

}  // namespace

bool AudioDecoder::ReadOggVorbisInfo(const std::string& path, DecodedAudio& out) {
    std::vector<uint8_t> head;
    long size = -1;
    const auto file = OpenHead(path, head, size);
    return file && OggVorbisInfo(file.get(), head, size, out);
}

bool AudioDecoder::ReadWaveInfo(const std::string& path, DecodedAudio& out) {
    std::vector<uint8_t> head;
    long size = -1;
    const auto file = OpenHead(path, head, size);
    return file && WaveInfo(head, size, out);
}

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
    DecodedAudio quick;
    std::vector<uint8_t> head;
    long size = -1;
    bool known = false;
    if (const auto file = OpenHead(path, head, size)) {
        if (OggVorbisInfo(file.get(), head, size, quick)) {
            info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
            known = true;
        } else if (WaveInfo(head, size, quick)) {
            info.format = SF_FORMAT_WAV;
            known = true;
        }
    }
    if (known) {
        info.frames = quick.frames;
        info.channels = quick.channels;
        info.samplerate = quick.frequency;
    } else {
        SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
        if (!file) {
            std::ifstream probe(path, std::ios::binary);
            error = probe ? sf_strerror(nullptr) : "cannot open the file";
            return false;
        }
        sf_close(file);
    }
    if (info.channels < 1 || info.channels > kMaxChannels) {
        error = "unsupported channel count " + std::to_string(info.channels);
        return false;
    }
    if (info.samplerate < 1 || info.samplerate > kMaxFrequency) {
        error = "unsupported sample rate " + std::to_string(info.samplerate);
        return false;
    }
    // libsndfile answers the largest count when it cannot tell a damaged file's length.
    if (info.frames <= 0 || info.frames > kMaxValues / info.channels) {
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
