// Images loaded without a window (sound PNGs, uncompressed BMPs and raw RGBA pixel files) are
// decoded when their pixels are first needed; files that are no sound PNG are judged at once.
// Generated pixels (Texture::Generate, Texture::Create) are made when first needed too.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "tests/engine/TempFolder.h"
#ifdef TOLVA_LOAD_ON_USE
#include "engine/dynlib/OnUseLibraries.h"
#endif

namespace {

using engine::Color32;
using engine::Texture;

uint32_t Crc(const std::vector<uint8_t>& b, size_t from, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = from; i < from + n; ++i) {
        c ^= b[i];
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
}

void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    Put32(png, static_cast<uint32_t>(data.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    Put32(png, Crc(png, start, data.size() + 4));
}

// An RGBA PNG of `pixels` (rows from the top), its image data in one stored zlib block.
std::vector<uint8_t> MakePng(int w, int h, const std::vector<Color32>& pixels) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < w; ++x) {
            const Color32 c = pixels[static_cast<size_t>(y * w + x)];
            raw.insert(raw.end(), {c.r, c.g, c.b, c.a});
        }
    }
    std::vector<uint8_t> z = {0x78, 0x01, 0x01};
    const auto len = static_cast<uint16_t>(raw.size());
    z.insert(z.end(), {static_cast<uint8_t>(len), static_cast<uint8_t>(len >> 8), static_cast<uint8_t>(~len),
                       static_cast<uint8_t>(~len >> 8)});
    z.insert(z.end(), raw.begin(), raw.end());
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) a = (a + v) % 65521, b = (b + a) % 65521;
    Put32(z, b << 16 | a);
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    Put32(ihdr, static_cast<uint32_t>(w));
    Put32(ihdr, static_cast<uint32_t>(h));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
}

void Put16Le(std::vector<uint8_t>& b, uint32_t v) {
    b.insert(b.end(), {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)});
}
void Put32Le(std::vector<uint8_t>& b, uint32_t v) {
    Put16Le(b, v & 0xFFFF);
    Put16Le(b, v >> 16);
}

// A 24-bit BMP of `pixels` (rows from the top; alpha dropped), rows stored bottom up.
std::vector<uint8_t> MakeBmp(int w, int h, const std::vector<Color32>& pixels) {
    const uint32_t stride = (static_cast<uint32_t>(w) * 3 + 3) / 4 * 4;
    std::vector<uint8_t> bmp = {'B', 'M'};
    Put32Le(bmp, 54 + stride * static_cast<uint32_t>(h));
    Put32Le(bmp, 0);
    Put32Le(bmp, 54);
    Put32Le(bmp, 40);
    Put32Le(bmp, static_cast<uint32_t>(w));
    Put32Le(bmp, static_cast<uint32_t>(h));
    Put16Le(bmp, 1);
    Put16Le(bmp, 24);
    for (int i = 0; i < 6; ++i) Put32Le(bmp, 0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const Color32 c = pixels[static_cast<size_t>(y * w + x)];
            bmp.insert(bmp.end(), {c.b, c.g, c.r});
        }
        bmp.resize(bmp.size() + (stride - static_cast<uint32_t>(w) * 3), 0);
    }
    return bmp;
}

const std::vector<Color32> kPixels = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 255}, {10, 20, 30, 40},
                                      {1, 2, 3, 4},     {5, 6, 7, 8},     {9, 10, 11, 12},  {200, 100, 50, 25}};

std::string Write(const std::filesystem::path& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// In a fresh process (the death-test child), so that nothing has loaded the image decoder.
// The child runs the test from its start, so it wrote the file into a folder of its own; it
// removes that folder itself, as it ends without running destructors.
void LoadedThenDecodedOnFirstRead(const std::string& path, const std::vector<Color32>& pixels) {
    const char* fault = nullptr;
    engine::TexturePtr t = Texture::Load(path);
    if (!t || t->width() != 4 || t->height() != 2) {
        fault = "the size from the header";
    } else if (t->decoded()) {
        fault = "decoded at load";
    }
#ifdef TOLVA_LOAD_ON_USE
    for (const std::string& lib : engine::OnUseLibraries::Loaded())
        if (!fault && lib.rfind("libSDL2_image", 0) == 0)
            fault = "the image decoder was loaded before a pixel was read";
#endif
    if (!fault && t->GetPixels() != pixels) fault = "the pixels once decoded";
    if (!fault && !t->decoded()) fault = "not decoded after a read";
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(path).parent_path(), ignored);
    if (fault) {
        std::fprintf(stderr, "failed: %s\n", fault);
        std::_Exit(1);
    }
    std::fprintf(stderr, "deferred image done\n");
    std::exit(0);
}

TEST(TextureDeferred, APngOrBmpIsDecodedWhenItsPixelsAreFirstRead) {
    const testkit::TempFolder dir("texture");
    std::vector<Color32> opaque = kPixels;
    for (Color32& c : opaque) c.a = 255;
    const std::string png = Write(dir.path(), "four.png", MakePng(4, 2, kPixels));
    const std::string bmp = Write(dir.path(), "four.bmp", MakeBmp(4, 2, kPixels));
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(LoadedThenDecodedOnFirstRead(png, kPixels), testing::ExitedWithCode(0), "deferred image done");
    EXPECT_EXIT(LoadedThenDecodedOnFirstRead(bmp, opaque), testing::ExitedWithCode(0), "deferred image done");
}

TEST(TextureDeferred, FilesThatAreNoSoundPngAreJudgedAtOnce) {
    const testkit::TempFolder dir("texture");
    const std::vector<uint8_t> good = MakePng(4, 2, kPixels);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> flipped = good;
    flipped[60] ^= 0x40;  // inside the image data: its CRC no longer matches
    const std::vector<Case> cases = {
        {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 20)},
        {"a flipped image byte", flipped},
        {"no image at all", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}},
        {"empty", {}},
    };
    engine::LogCapture log;
    for (const Case& c : cases) EXPECT_EQ(Texture::Load(Write(dir.path(), "bad.png", c.bytes)), nullptr) << c.what;
    // The good file reads back, and a deferred image whose file is gone reads as transparent.
    engine::TexturePtr t = Texture::Load(Write(dir.path(), "good.png", good));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetPixels(), kPixels);
    engine::TexturePtr gone = Texture::Load(Write(dir.path(), "gone.png", good));
    ASSERT_NE(gone, nullptr);
    std::filesystem::remove(dir.path() / "gone.png");
    EXPECT_EQ(gone->width(), 4);
    EXPECT_EQ(gone->GetPixel(0, 0), (Color32{0, 0, 0, 0}));
}

TEST(TextureDeferred, RawPixelsAreReadOnFirstUseAndAFileOfAnotherSizeIsRefused) {
    const testkit::TempFolder dir("texture");
    std::vector<uint8_t> raw;
    for (const Color32& c : kPixels) raw.insert(raw.end(), {c.r, c.g, c.b, c.a});
    const std::string path = Write(dir.path(), "four.rgba", raw);
    engine::TexturePtr t = Texture::LoadRawRgba(path, 4, 2, "four");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name(), "four");
    EXPECT_FALSE(t->decoded());
    EXPECT_EQ(t->GetPixels(), kPixels);
    EXPECT_TRUE(t->decoded());

    engine::LogCapture log;
    EXPECT_EQ(Texture::LoadRawRgba(path, 2, 2), nullptr);  // 32 bytes are not 2 x 2 pixels
    EXPECT_EQ(Texture::LoadRawRgba((dir.path() / "missing.rgba").string(), 4, 2), nullptr);
    EXPECT_EQ(Texture::LoadRawRgba(path, 0, 8), nullptr);
    // Cut short after the load: the pixels read as transparent, with a log line.
    engine::TexturePtr shortened = Texture::LoadRawRgba(path, 4, 2);
    ASSERT_NE(shortened, nullptr);
    Write(dir.path(), "four.rgba", std::vector<uint8_t>(raw.begin(), raw.begin() + 8));
    EXPECT_EQ(shortened->GetPixel(3, 1), (Color32{0, 0, 0, 0}));
}

TEST(TextureDeferred, GeneratedPixelsAreMadeOnceWhenFirstNeeded) {
    struct Case {
        const char* what;
        std::function<void(Texture&)> use;
        bool painted;  // the painter ran
    };
    const std::vector<Case> cases = {
        {"a pixel read", [](Texture& t) { EXPECT_EQ(t.GetPixel(1, 0), kPixels[1]); }, true},
        {"all pixels read", [](Texture& t) { EXPECT_EQ(t.GetPixels(), kPixels); }, true},
        {"the drawn bytes", [](Texture& t) { EXPECT_EQ(t.pixelData()[4 * 5 + 2], kPixels[5].b); }, true},
        {"a pixel changed",
         [](Texture& t) {
             t.SetPixel(0, 0, {9, 9, 9, 9});
             std::vector<Color32> changed = kPixels;
             changed[0] = {9, 9, 9, 9};
             EXPECT_EQ(t.GetPixels(), changed);
         },
         true},
        {"every pixel replaced",
         [](Texture& t) {
             const std::vector<Color32> grey(8, Color32{7, 7, 7, 255});
             t.SetPixels(grey);
             EXPECT_EQ(t.GetPixels(), grey);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int painted = 0;
        engine::TexturePtr t = Texture::Generate(
            4, 2,
            [&painted](std::vector<Color32>& pixels) {
                ++painted;
                ASSERT_EQ(pixels.size(), kPixels.size());
                EXPECT_EQ(pixels[3], (Color32{0, 0, 0, 0}));  // handed over transparent
                pixels = kPixels;
            },
            "made");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width(), 4);
        EXPECT_EQ(t->name(), "made");
        EXPECT_FALSE(t->decoded());
        EXPECT_EQ(painted, 0);
        c.use(*t);
        t->GetPixels();
        EXPECT_EQ(painted, c.painted ? 1 : 0);
        EXPECT_TRUE(t->decoded());
    }
    // One colour, made on first read; no texture of no size.
    engine::TexturePtr filled = Texture::Create(3, 2, {1, 2, 3, 4});
    EXPECT_FALSE(filled->decoded());
    EXPECT_EQ(filled->GetPixels(), std::vector<Color32>(6, Color32{1, 2, 3, 4}));
    EXPECT_EQ(Texture::Generate(0, 4, [](std::vector<Color32>&) {}), nullptr);
    // A painter that resizes the pixels leaves them transparent, with a log line.
    engine::LogCapture log;
    engine::TexturePtr wrong = Texture::Generate(2, 2, [](std::vector<Color32>& px) { px.resize(3); });
    EXPECT_EQ(wrong->GetPixel(1, 1), (Color32{0, 0, 0, 0}));
    EXPECT_TRUE(log.Contains("painter changed the pixel count"));
}

}  // namespace
