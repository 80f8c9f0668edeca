/*
 * Checks how audio clips are created, read, written and loaded, and whether header-only reads of
 * Ogg and WAV files agree with libsndfile. Most inputs are written to a temporary folder and read
 * back through AudioClip or AudioDecoder; sample songs and game sounds come from the resource
 * folders. The header tests reduce what a reader says to a HeaderFacts value, so the quick read,
 * the general read and libsndfile compare with one equality. Background loads are finished in two
 * ordered steps: the worker pool goes idle, then the engine steps a frame that delivers the
 * result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AudioTestUtil.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Worker.h"

namespace engine {
namespace {

using namespace testing_audio;
namespace fs = std::filesystem;

// Gives a test a freshly reset engine, an existing scratch folder and a log capture. The engine is
// a process-wide singleton, so it is reset on both sides of a test to keep objects and clips from
// leaking into the next one.
class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        // The process id keeps test processes running at the same time out of each other's folder,
        // which matters because TearDown deletes the whole tree.
        dir = fs::temp_directory_path() / ("tolva-audio-clip-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        Engine::Get().Reset();
        fs::remove_all(dir);
    }
    // Decoding runs on the shared worker pool; waiting for it to go idle is no wall-clock wait,
    // and the frame after it delivers the result.
    void FinishBackgroundLoads() {
        // The order matters: a frame stepped before the decode has finished would have nothing to
        // deliver, and the test would then fail or pass depending on thread timing.
        WorkerPool::Shared().WaitIdle();
        Engine::Get().StepFrame(1.0f / 60);
    }
    fs::path dir;
    // Tests that loop over several bad inputs clear this before each one, so that a line logged
    // for an earlier input cannot satisfy the check for a later one.
    LogCapture log;
};

TEST_F(AudioClipTest, CreateGivesSilentClipWithItsFacts) {
    auto clip = AudioClip::Create("beep", 24000, 2, 48000);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "beep");
    // The sample count is per channel, not the number of floats: 24000 frames at 48000 Hz last 0.5
    // s, whatever the channel count.
    EXPECT_EQ(clip->samples(), 24000);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 48000);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
    // Filled with ones so that the zeros checked below must have been written by GetData.
    std::vector<float> out(8, 1.0f);
    ASSERT_TRUE(clip->GetData(out, 0));
    for (float v : out) EXPECT_EQ(v, 0.0f);
}

TEST_F(AudioClipTest, CreateRefusesSizesOutOfRange) {
    struct Case {
        int samples, channels, frequency;
    };
    // One value is bad in each case while the other two stay acceptable: frame counts of 0 and -5,
    // channel counts of 0 and 9, rates of 0 and 400000.
    for (Case c : {Case{0, 1, 48000}, Case{-5, 1, 48000}, Case{100, 0, 48000}, Case{100, 9, 48000}, Case{100, 1, 0},
                   Case{100, 2, 400000}}) {
        log.Clear();
        EXPECT_EQ(AudioClip::Create("bad", c.samples, c.channels, c.frequency), nullptr)
            << c.samples << " " << c.channels << " " << c.frequency;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "invalid size"));
    }
}

TEST_F(AudioClipTest, GetAndSetDataWrapRoundTheClipEnd) {
    auto clip = AudioClip::Create("c", 4, 2, 48000);
    ASSERT_TRUE(clip->SetData(std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}, 0));
    // Three frames from frame 3: the last frame, then frames 0 and 1.
    std::vector<float> out(6);
    ASSERT_TRUE(clip->GetData(out, 3));
    EXPECT_EQ(out, (std::vector<float>{7, 8, 1, 2, 3, 4}));
    // Offsets count frames, so with two channels frame 3 starts at value 6. The pair -1, -2 lands
    // there, and -3, -4 wraps round to values 0 and 1.
    ASSERT_TRUE(clip->SetData(std::vector<float>{-1, -2, -3, -4}, 3));
    std::vector<float> all(8);
    clip->GetData(all, 0);
    EXPECT_EQ(all, (std::vector<float>{-3, -4, 3, 4, 5, 6, -1, -2}));
}

TEST_F(AudioClipTest, DataAccessOutsideTheClipFailsWithoutTouchingIt) {
    auto clip = ConstantClip("c", 10, 0.25f);
    // The same buffer is the target of the read and the source of the write. A stray read would
    // change its nines, and a stray write would put nines among the clip's 0.25 values.
    std::vector<float> out(4, 9.0f);
    // Offset 10 is the first one past a clip of 10 frames: wrapping applies to the length of an
    // access, not to where it starts.
    for (int offset : {-1, 10, 1000}) {
        log.Clear();
        EXPECT_FALSE(clip->GetData(out, offset));
        EXPECT_FALSE(clip->SetData(out, offset));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "outside the clip"));
    }
    EXPECT_EQ(out[0], 9.0f);
    std::vector<float> check(10);
    clip->GetData(check, 0);
    for (float v : check) EXPECT_EQ(v, 0.25f);
}

// One file format to write and decode again. The name ends up in the test's name, the extension in
// the file's, the format is a libsndfile mask of container and codec, and the lossy flag picks the
// wider tolerances.
struct FormatCase {
    const char* name;
    const char* extension;
    int format;
    bool lossy;
};

// Adds a parameter to the clip fixture, so the format tests get the same scratch folder and engine
// resets as the plain ones.
class AudioClipFormatTest : public AudioClipTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(AudioClipFormatTest, DecodesFileAndMemoryToFloatSamples) {
    const FormatCase& fc = GetParam();
    const int rate = 44100, frames = rate / 2;
    auto samples = Sine(frames, 2, rate, 441.0, 0.5f);
    fs::path path = dir / (std::string("tone.") + fc.extension);
    ASSERT_TRUE(WriteSoundFile(path, fc.format, samples, 2, rate)) << "libsndfile cannot write " << fc.name;

    auto fromFile = AudioClip::Load(path.string());
    auto fromMemory = AudioClip::LoadFromMemory(ReadBytes(path), "song");
    for (auto& clip : {fromFile, fromMemory}) {
        ASSERT_TRUE(clip) << fc.name;
        EXPECT_EQ(clip->channels(), 2);
        EXPECT_EQ(clip->frequency(), rate);
        // Lossy codecs pad the start and end with a few frames.
        EXPECT_NEAR(clip->samples(), frames, fc.lossy ? 3000 : 0);
        // The two lossy tolerances belong together: 3000 frames at 44100 Hz are about 0.068 s,
        // just inside 0.07. Change one and the other has to follow.
        EXPECT_NEAR(clip->length(), 0.5f, fc.lossy ? 0.07f : 1e-6f);
        std::vector<float> data(static_cast<size_t>(clip->samples()) * 2);
        clip->GetData(data, 0);
        float peak = 0;
        for (float v : data) peak = std::max(peak, std::fabs(v));
        // A 441 Hz cycle spans 100 frames at this rate, so some sample lies within half a step of
        // the crest and reaches at least 0.5 × cos(π / 100), about 0.49975. That is why 1e-3 is
        // enough for the lossless case.
        EXPECT_NEAR(peak, 0.5f, fc.lossy ? 0.08f : 1e-3f);
    }
    // A clip loaded from a path is named after the file without folder or extension; one loaded
    // from memory carries the name passed in.
    EXPECT_EQ(fromFile->name(), "tone");
    EXPECT_EQ(fromMemory->name(), "song");
}

// The last argument names the instances after the format instead of an index. GoogleTest needs
// these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, AudioClipFormatTest,
                         ::testing::Values(FormatCase{"wav", "wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, false},
                                           FormatCase{"ogg", "ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, true},
                                           FormatCase{"mp3", "mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// What libsndfile's own header read says about a file: the reference the header read must equal.
struct HeaderFacts {
    // The helpers below return a default value on failure, so two failed reads compare equal.
    // Tests use this to require that the header read refuses exactly what libsndfile refuses;
    // where success itself matters, this flag has to be checked as well.
    bool ok = false;
    int64_t frames = 0;
    int channels = 0;
    int rate = 0;
    bool operator==(const HeaderFacts&) const = default;
};

HeaderFacts LibsndfileFacts(const fs::path& path) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.string().c_str(), SFM_READ, &info);
    if (!f) return {};
    // Dividing the limit by the channel count avoids overflow in frames × channels. The channel
    // test must stay in front of the division, since a count of 0 would otherwise divide by zero.
    sf_close(f);
    // The header read refuses what libsndfile cannot give a length for (it answers the largest count).
    if (info.frames <= 0 || info.channels < 1 || info.frames > AudioDecoder::kMaxValues / info.channels) return {};
    return {true, info.frames, info.channels, info.samplerate};
}

// What the quick Ogg read alone says; not ok when it leaves the file to libsndfile.
HeaderFacts QuickOggFacts(const fs::path& path) {
    DecodedAudio out;
    if (!AudioDecoder::ReadOggVorbisInfo(path.string(), out)) return {};
    return {true, out.frames, out.channels, out.frequency};
}

HeaderFacts HeaderReadFacts(const fs::path& path) {
    DecodedAudio out;
    bool exact = false;
    std::string error;
    if (!AudioDecoder::ReadInfoFile(path.string(), out, exact, error)) return {};
    // A successful header read must also report its length as exact. A miss is recorded against
    // the running test without stopping it, and the facts are still returned.
    EXPECT_TRUE(exact) << path;
    return {true, out.frames, out.channels, out.frequency};
}

TEST_F(AudioClipTest, OggHeaderReadGivesWhatLibsndfileAndADecodeGiveForWholeAndDamagedFiles) {
    struct Case {
        int channels, rate, frames;
    };
    // The lengths run from a single frame to several seconds, with 3 × 44100 + 17 = 132317 frames
    // as a count that is not a whole number of seconds.
    const Case cases[] = {{1, 22050, 100}, {2, 44100, 3 * 44100 + 17}, {1, 48000, 5 * 48000}, {2, 8000, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.channels) + " ch " + std::to_string(c.rate) + " Hz " + std::to_string(c.frames));
        fs::path path = dir / "song.ogg";
        ASSERT_TRUE(WriteSoundFile(path, SF_FORMAT_OGG | SF_FORMAT_VORBIS,
                                   Sine(c.frames, c.channels, c.rate, 440.0, 0.5f), c.channels, c.rate));
        const HeaderFacts whole = HeaderReadFacts(path);
        EXPECT_EQ(whole, LibsndfileFacts(path));
        EXPECT_EQ(QuickOggFacts(path), whole);
        DecodedAudio decoded;
        std::string error;
        ASSERT_TRUE(AudioDecoder::DecodeFile(path.string(), decoded, error)) << error;
        EXPECT_EQ(whole.frames, decoded.frames);

        // Damaged files: the last page's checksum wrong, the file cut inside its last page,
        // and a second stream chained after the first. Whatever libsndfile makes of them.
        const std::vector<uint8_t> bytes = ReadBytes(path);
        std::vector<uint8_t> badSum = bytes;
        // The last byte of the file belongs to the last page's body. Flipping bits there leaves
        // the stored checksum as it was, so the two no longer match.
        badSum[badSum.size() - 1] ^= 0x5a;
        const std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 7);
        std::vector<uint8_t> chained = bytes;
        // The second stream is a byte-for-byte copy, so it repeats the serial number of the first.
        chained.insert(chained.end(), bytes.begin(), bytes.end());
        for (const auto& damaged : {badSum, cut, chained}) {
            fs::path other = dir / "damaged.ogg";
            // The temporary stream closes at the end of this statement, so the bytes are on disk
            // before the reads below open the file. Opening it again truncates what the previous
            // damage left there.
            std::ofstream(other, std::ios::binary)
                .write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
            EXPECT_EQ(HeaderReadFacts(other), LibsndfileFacts(other));
        }
    }
}

// One Ogg page (version 0) of stream `serial`, its body laced into segments, with its checksum.
std::vector<uint8_t> OggPage(uint8_t flags, int64_t granule, uint32_t serial, uint32_t sequence,
                             const std::vector<uint8_t>& body) {
    // The fixed header comes first: capture pattern, version, flags, granule position, serial,
    // sequence and checksum, with numbers stored least significant byte first. The checksum goes
    // in as zero because it is computed over the page with that field zeroed.
    std::vector<uint8_t> page = {'O', 'g', 'g', 'S', 0, flags};
    for (int i = 0; i < 8; ++i) page.push_back(static_cast<uint8_t>(static_cast<uint64_t>(granule) >> (8 * i)));
    for (uint32_t word : {serial, sequence, 0u})
        for (int i = 0; i < 4; ++i) page.push_back(static_cast<uint8_t>(word >> (8 * i)));
    // A segment shorter than 255 ends a packet, so a last one is added even when it is 0. A body
    // of 200 bytes gives {200}; 65000 bytes give 254 full segments and one of 230, which is 255 in
    // total and the most the count byte can hold. Bodies must therefore stay below 65025 bytes.
    std::vector<uint8_t> lacing(body.size() / 255, 255);
    lacing.push_back(static_cast<uint8_t>(body.size() % 255));
    page.push_back(static_cast<uint8_t>(lacing.size()));
    page.insert(page.end(), lacing.begin(), lacing.end());
    page.insert(page.end(), body.begin(), body.end());
    uint32_t crc = 0;
    for (uint8_t byte : page) {
        crc ^= uint32_t{byte} << 24;
        // Ogg's CRC-32 starts from 0, takes the top bit first and has no final inversion, so the
        // more common reflected CRC-32 would not match.
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    // The checksum sits at byte 22: 4 for the pattern, 1 version, 1 flags, 8 granule, 4 serial and
    // 4 sequence come before it.
    for (int i = 0; i < 4; ++i) page[22 + i] = static_cast<uint8_t>(crc >> (8 * i));
    return page;
}

TEST_F(AudioClipTest, OggHeaderReadFindsALastPageOfAnyLength) {
    // The stream's facts come from its first pages and from the page that ends the file,
    // however far from the end that page begins (a page holds up to 65,307 bytes).
    std::vector<uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2, 0x44, 0xac, 0, 0};
    id.resize(30, 0);
    id[29] = 1;
    const uint32_t serial = 0x1234567;
    // With headers, bodies of 16000 and 16400 bytes make pages of 16090 and 16492 bytes, one on
    // each side of 16 KiB. The 65000-byte body comes close to the largest page.
    for (const size_t lastBody : {size_t{3000}, size_t{16000}, size_t{16400}, size_t{40000}, size_t{65000}}) {
        SCOPED_TRACE(std::to_string(lastBody) + " bytes in the last page");
        std::vector<uint8_t> file = OggPage(0x02, 0, serial, 0, id);
        const std::vector<uint8_t> second = OggPage(0, 0, serial, 1, std::vector<uint8_t>(200, 7));
        file.insert(file.end(), second.begin(), second.end());
        // A page ending the stream early on, as a lookalike of the last one, then the last.
        const std::vector<uint8_t> audio = OggPage(0, 4096, serial, 2, std::vector<uint8_t>(20000, 'O'));
        file.insert(file.end(), audio.begin(), audio.end());
        // Flag 0x04 marks the end of the stream, and this page's granule position is the frame
        // count expected below, not the 4096 of the page before. The body of 'O' bytes offers a
        // false start of "OggS" at every position to a search for the page.
        const std::vector<uint8_t> last = OggPage(0x04, 123457, serial, 3, std::vector<uint8_t>(lastBody, 'O'));
        file.insert(file.end(), last.begin(), last.end());
        const fs::path path = dir / "made.ogg";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        EXPECT_EQ(QuickOggFacts(path), (HeaderFacts{true, 123457, 2, 44100}));
        // The same file with the last page's checksum wrong is left to libsndfile.
        file[file.size() - last.size() + 22] ^= 0x01;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        EXPECT_FALSE(QuickOggFacts(path).ok);
    }
}

// Asks the quick WAV read alone, without the fallback to libsndfile, so a test can tell which of
// the two gave an answer.
HeaderFacts QuickWaveFacts(const fs::path& path) {
    DecodedAudio out;
    if (!AudioDecoder::ReadWaveInfo(path.string(), out)) return {};
    return {true, out.frames, out.channels, out.frequency};
}

TEST_F(AudioClipTest, WaveHeaderReadGivesWhatLibsndfileGives) {
    // Plain PCM and float files are read without libsndfile and give its facts; anything else
    // is left to it and still gives them.
    const fs::path path = dir / "sound.wav";
    const auto write = [&](const std::vector<uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    for (const int subtype :
         {SF_FORMAT_PCM_U8, SF_FORMAT_PCM_16, SF_FORMAT_PCM_24, SF_FORMAT_PCM_32, SF_FORMAT_FLOAT, SF_FORMAT_DOUBLE}) {
        for (const int channels : {1, 2}) {
            // The odd frame counts also give data chunks of odd length, which RIFF pads to an even
            // size: 999 mono frames take 999 bytes at 8 bits and 2997 at 24 bits.
            for (const int frames : {1, 999, 44101}) {
                SCOPED_TRACE("subtype " + std::to_string(subtype) + ", " + std::to_string(channels) + " ch, " +
                             std::to_string(frames) + " frames");
                ASSERT_TRUE(WriteSoundFile(path, SF_FORMAT_WAV | subtype, Sine(frames, channels, 22050, 440.0, 0.5f),
                                           channels, 22050));
                const HeaderFacts expected = LibsndfileFacts(path);
                // Without this, a file that all the readers refuse would pass the comparisons
                // below.
                ASSERT_TRUE(expected.ok);
                EXPECT_EQ(QuickWaveFacts(path), expected);
                EXPECT_EQ(HeaderReadFacts(path), expected);
            }
        }
    }
    ASSERT_TRUE(WriteSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, Sine(1000, 2, 48000, 440.0, 0.5f), 2, 48000));
    const std::vector<uint8_t> bytes = ReadBytes(path);
    // Finds the first place where a four-byte chunk id occurs, or gives the vector's size when
    // there is none.
    const auto at = [&](const std::vector<uint8_t>& b, const char* id) {
        return static_cast<size_t>(std::search(b.begin(), b.end(), id, id + 4) - b.begin());
    };
    const auto withChunkBeforeData = [&](uint32_t length) {
        std::vector<uint8_t> b = bytes;
        std::vector<uint8_t> chunk = {'L', 'I', 'S', 'T', static_cast<uint8_t>(length), 0, 0, 0};
        // The chunk has an 8-byte header, its body and a padding byte when the length is odd, so
        // lengths 25 and 26 both add 34 bytes. Only the low byte of the length is stored, which
        // limits the helper to lengths below 256.
        chunk.resize(8 + length + (length & 1), 'x');
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(at(b, "data")), chunk.begin(), chunk.end());
        return b;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        bool quick;
    };
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 100);  // the data runs past the end
    std::vector<uint8_t> dataFirst = bytes;                      // "data" before "fmt "
    std::copy_n("junk", 4, dataFirst.begin() + static_cast<std::ptrdiff_t>(at(dataFirst, "fmt ")));
    std::vector<uint8_t> unknownSize = bytes;
    // Skips the 4-byte id and overwrites the chunk's 32-bit size with 0xffffffff.
    std::fill_n(unknownSize.begin() + static_cast<std::ptrdiff_t>(at(unknownSize, "data")) + 4, 4, 0xff);
    const std::vector<Case> cases = {
        {"a list chunk before the data", withChunkBeforeData(26), true},
        {"an odd chunk before the data", withChunkBeforeData(25), false},
        {"cut inside the data", cut, false},
        {"no format chunk", dataFirst, false},
        {"a data chunk of unknown size", unknownSize, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.file);
        EXPECT_EQ(QuickWaveFacts(path).ok, c.quick);
        // Holds for the refused files too: whether the quick read answers or declines, the general
        // read must end up with libsndfile's facts or fail as it does.
        EXPECT_EQ(HeaderReadFacts(path), LibsndfileFacts(path));
    }
    for (const int other :
         {SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, SF_FORMAT_WAV | SF_FORMAT_ULAW}) {
        SCOPED_TRACE("format " + std::to_string(other));
        ASSERT_TRUE(WriteSoundFile(path, other, Sine(5000, 1, 16000, 440.0, 0.5f), 1, 16000));
        EXPECT_FALSE(QuickWaveFacts(path).ok);
        EXPECT_EQ(HeaderReadFacts(path), LibsndfileFacts(path));
        EXPECT_TRUE(LibsndfileFacts(path).ok);
    }
    // The game's own sounds are all read the quick way.
    int sounds = 0;
    for (const fs::path& folder : Resources::Folders()) {
        std::error_code ec;
        // With an error code, a missing folder gives an empty range instead of an exception, so a
        // resource folder without sounds is passed over. The count checked after the loops keeps
        // the test from passing when none has any.
        for (const auto& entry : fs::directory_iterator(folder / "Sounds", ec)) {
            if (entry.path().extension() != ".wav") continue;
            ++sounds;
            EXPECT_TRUE(QuickWaveFacts(entry.path()).ok) << entry.path();
            EXPECT_EQ(QuickWaveFacts(entry.path()), LibsndfileFacts(entry.path())) << entry.path();
        }
    }
    EXPECT_GT(sounds, 0) << "no sounds were generated";
}

TEST_F(AudioClipTest, OggHeaderReadOfEverySampleSongGivesWhatLibsndfileGives) {
    std::vector<fs::path> songs;
    for (const fs::path& folder : Resources::Folders()) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder / "Songs", ec))
            if (entry.path().extension() == ".ogg") songs.push_back(entry.path());
    }
    ASSERT_FALSE(songs.empty()) << "no sample songs were generated";
    for (const fs::path& song : songs) {
        const HeaderFacts facts = HeaderReadFacts(song);
        EXPECT_TRUE(facts.ok) << song;
        EXPECT_EQ(facts, LibsndfileFacts(song)) << song;
        EXPECT_EQ(QuickOggFacts(song), facts) << song;
    }
}

TEST_F(AudioClipTest, CorruptOrMissingInputGivesALogLineAndNoClip) {
    // A valid WAV cut short inside its header, random bytes, an empty buffer.
    fs::path wav = dir / "ok.wav";
    ASSERT_TRUE(WriteSoundFile(wav, SF_FORMAT_WAV | SF_FORMAT_PCM_16, Sine(1000, 1, 48000, 440, 0.5f), 1, 48000));
    auto wavBytes = ReadBytes(wav);
    // Twenty bytes hold the 12-byte RIFF header and the 8-byte header of the first chunk, but
    // nothing of that chunk's body.
    std::vector<uint8_t> truncated(wavBytes.begin(), wavBytes.begin() + 20);
    std::vector<uint8_t> noise(4096);
    // A multiplicative sequence rather than a random one, so each run sees the same bytes. The
    // first byte is 0, so the buffer cannot begin with "RIFF" or "OggS".
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
    for (const auto& bytes : {truncated, noise, std::vector<uint8_t>{}}) {
        log.Clear();
        EXPECT_EQ(AudioClip::LoadFromMemory(bytes, "broken"), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioClip 'broken': cannot decode"));
    }
    fs::path text = dir / "notes.mp3";
    std::ofstream(text) << "this is not audio";
    for (const fs::path& p : {text, dir / "missing.ogg"}) {
        log.Clear();
        EXPECT_EQ(AudioClip::Load(p.string()), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot decode")) << p;
    }
}

TEST_F(AudioClipTest, BackgroundLoadIsLoadingThenLoadedOnALaterFrame) {
    fs::path path = dir / "song.ogg";
    ASSERT_TRUE(WriteSoundFile(path, SF_FORMAT_OGG | SF_FORMAT_VORBIS, Sine(48000, 2, 48000, 440, 0.5f), 2, 48000));
    std::shared_ptr<AudioClip> delivered;
    int calls = 0;
    // The callback writes to locals by reference, so the load has to be finished before the test
    // returns.
    auto clip = AudioClip::LoadFromMemoryInBackground(ReadBytes(path), "song", [&](const auto& c) {
        delivered = c;
        ++calls;
    });
    ASSERT_TRUE(clip);
    // Holds even if a worker has already decoded the data, because the result reaches the clip
    // only when a frame is stepped.
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loading);
    EXPECT_EQ(clip->samples(), 0);
    FinishBackgroundLoads();
    EXPECT_EQ(calls, 1);
    // The callback gets the very clip returned at the start, filled in place, so whoever already
    // holds that pointer sees the samples arrive.
    EXPECT_EQ(delivered, clip);
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_NEAR(clip->length(), 1.0f, 0.05f);
}

TEST_F(AudioClipTest, BackgroundLoadFailureEndsFailedWithNullCallback) {
    fs::path path = dir / "bad.mp3";
    std::ofstream(path) << "garbage garbage garbage";
    bool called = false;
    // Starts as a real clip so that the null checked below must have come from the callback.
    std::shared_ptr<AudioClip> delivered = AudioClip::Create("placeholder", 1, 1, 48000);
    auto clip = AudioClip::LoadInBackground(path.string(), [&](const auto& c) {
        called = true;
        delivered = c;
    });
    FinishBackgroundLoads();
    EXPECT_TRUE(called);
    EXPECT_EQ(delivered, nullptr);
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Failed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioClip 'bad': cannot decode"));
}

TEST_F(AudioClipTest, SourceAskedToPlayALoadingClipStartsOnceItHasLoaded) {
    fs::path path = dir / "song.wav";
    ASSERT_TRUE(WriteSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, Sine(48000, 1, 48000, 440, 0.5f), 1, 48000));
    auto clip = AudioClip::LoadInBackground(path.string());
    auto* source = GameObject::Create("music")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);
    FinishBackgroundLoads();  // the clip loads in this frame; the source starts at its end
    EXPECT_TRUE(source->isPlaying());
    Engine::Get().StepFrame(0.1f);
    // Exactly 0.1 s × 48000 = 4800. Had the source also advanced during the loading frame, it
    // would be 800 frames further on, at 5600.
    EXPECT_EQ(source->timeSamples(), 4800);
}

}  // namespace
}  // namespace engine
