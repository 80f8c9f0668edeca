// Writes the play scene's background theme art at build time:
//
//   OUT_DIR/BgThemes/BgTheme-<id>-ATLAS.rgba (+ .bgatlas.json)  the twelve sprite slots of theme id
//   OUT_DIR/BgThemes/BgTheme-<id>-asset.bgtheme.json            the theme data asset of id
//   OUT_DIR/BgThemes/Pattern-<n>-ATLAS.rgba (+ .bgatlas.json)   background pattern n (1..4), white
//
// for every theme id given on the command line. The art is flat gradients and glows in the
// hue of the theme, the same hue as the theme record the id selects for the notes, so a
// stage's background and notes belong together.
//
// The pixels are stored uncompressed (8-bit RGBA rows, top row first), so the game reads them
// without an image decoder: a headless play loads its themes without any image library.
//
// usage: tolva-bgthemegen OUT_DIR ID...
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "gameplay/theme/ThemeHues.h"

namespace {

using Rgba = engine::Color;
using ThemeHues::Hsv;

// The hue of the theme record a schema id selects for the notes.
float ThemeHue(int id) {
    return ThemeHues::RecordHue(static_cast<size_t>(ThemeHues::RecordIndex(id)));
}

class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w * h), {0, 0, 0, 0}) {}
    void Fill(int x0, int y0, int w, int h, const std::function<Rgba(float u, float v)>& f) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
                const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
                px_[static_cast<size_t>((y0 + y) * w_ + x0 + x)] = f(u, v);
            }
    }
    int width() const { return w_; }
    int height() const { return h_; }
    bool Save(const std::filesystem::path& path) const {
        std::vector<uint8_t> bytes;
        bytes.reserve(px_.size() * 4);
        for (const Rgba& c : px_) bytes.insert(bytes.end(), {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out);
    }

private:
    static uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
    int w_, h_;
    std::vector<Rgba> px_;
};

Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba WithAlpha(Rgba c, float a) {
    c.a = a;
    return c;
}

// A soft bump: 1 in the middle of 0..1, 0 at both ends.
float Bump(float t) {
    const float d = std::fabs(t - 0.5f) * 2.0f;
    return std::clamp(1.0f - d * d, 0.0f, 1.0f);
}

struct Slot {
    const char* name;
    int x, y, w, h;
};

// The atlas layout of one theme, 256 x 256.
constexpr Slot SLOTS[] = {
    {"Background_012", 0, 0, 64, 128},
    {"Background_3", 64, 0, 64, 128},
    {"Fog_012", 128, 0, 64, 32},
    {"Fog_3", 128, 32, 64, 32},
    {"Perfect_Zone_012", 128, 64, 64, 16},
    {"Perfect_Zone_3", 128, 80, 64, 16},
    {"Perfect_Line_012", 192, 0, 64, 4},
    {"Perfect_Line_3", 192, 4, 64, 4},
    {"Perfect_Text_012", 192, 16, 64, 16},
    {"Perfect_Text_3", 192, 32, 64, 16},
    {"Score_Background_012", 0, 128, 128, 32},
    {"Score_Background_3", 128, 128, 128, 32},
};

void DrawTheme(Canvas& c, float hue) {
    const Rgba deep = Hsv(hue, 0.75f, 0.30f), dark = Hsv(hue + 0.04f, 0.8f, 0.06f);
    const Rgba bright = Hsv(hue, 0.55f, 1.0f), hot = Hsv(hue + 0.06f, 0.35f, 1.0f);
    for (const Slot& s : SLOTS) {
        const std::string name = s.name;
        const bool three = name.back() == '3';
        std::function<Rgba(float, float)> f;
        if (name.rfind("Background", 0) == 0) {
            // The sky: the theme's colour at the top fading into the dark at the horizon, with
            // a faint glow rising from it; the Phase_3 version burns brighter.
            f = [=](float u, float v) {
                Rgba col = Mix(three ? Hsv(hue + 0.05f, 0.8f, 0.55f) : deep, dark, std::pow(v, 0.7f));
                const float glow = std::exp(-std::pow((1.0f - v) * 6.0f, 2.0f)) * (three ? 0.6f : 0.35f);
                col = Mix(col, bright, glow);
                const float band = 0.5f + 0.5f * std::sin(u * 6.2831853f * 3.0f + v * 20.0f);
                return Mix(col, hot, band * 0.06f * (1.0f - v));
            };
        } else if (name.rfind("Fog", 0) == 0) {
            f = [=](float, float v) { return WithAlpha(three ? hot : bright, Bump(v) * (three ? 0.75f : 0.55f)); };
        } else if (name.rfind("Perfect_Zone", 0) == 0) {
            f = [=](float u, float v) {
                return WithAlpha(three ? hot : bright, Bump(v) * (0.35f + 0.25f * Bump(u)) * (three ? 1.4f : 1.0f));
            };
        } else if (name.rfind("Perfect_Line", 0) == 0) {
            f = [=](float u, float v) {
                return WithAlpha(three ? Rgba{1, 1, 1, 1} : hot, Bump(v) * (0.4f + 0.6f * Bump(u)));
            };
        } else if (name.rfind("Perfect_Text", 0) == 0) {
            // Two chevrons pointing at the line.
            f = [=](float u, float v) {
                const float m = std::fmod(u * 4.0f, 1.0f);
                const bool on = std::fabs(v - (0.2f + 0.6f * std::fabs(m - 0.5f) * 2.0f)) < 0.18f;
                return WithAlpha(three ? hot : bright, on ? 0.9f : 0.0f);
            };
        } else {
            // A rounded band behind the score.
            f = [=](float u, float v) {
                const float edge = std::min({u * 8.0f, (1.0f - u) * 8.0f, v * 3.0f, (1.0f - v) * 3.0f, 1.0f});
                return WithAlpha(Mix(deep, bright, three ? 0.45f : 0.2f), 0.55f * std::clamp(edge, 0.0f, 1.0f));
            };
        }
        c.Fill(s.x, s.y, s.w, s.h, f);
    }
}

// White motifs on clear: dots, diagonal stripes, a grid and rings.
void DrawPattern(Canvas& c, int n) {
    c.Fill(0, 0, 64, 64, [n](float u, float v) {
        const float cu = std::fmod(u * 4.0f, 1.0f) - 0.5f, cv = std::fmod(v * 4.0f, 1.0f) - 0.5f;
        float a = 0;
        switch (n) {
            case 1:
                a = std::sqrt(cu * cu + cv * cv) < 0.18f ? 1.0f : 0.0f;
                break;
            case 2:
                a = std::fmod(u * 4.0f + v * 4.0f, 1.0f) < 0.25f ? 1.0f : 0.0f;
                break;
            case 3:
                a = (std::fabs(cu) > 0.44f || std::fabs(cv) > 0.44f) ? 1.0f : 0.0f;
                break;
            default: {
                const float r = std::sqrt(cu * cu + cv * cv);
                a = std::fabs(r - 0.3f) < 0.06f ? 1.0f : 0.0f;
                break;
            }
        }
        return Rgba{1, 1, 1, a};
    });
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out);
}

std::string AtlasJson(const std::string& pixels, const Canvas& canvas, const std::vector<Slot>& slots) {
    std::string j = "{\"pixels\": \"" + pixels + "\", \"width\": " + std::to_string(canvas.width()) +
                    ", \"height\": " + std::to_string(canvas.height()) + ", \"sprites\": [\n";
    for (size_t i = 0; i < slots.size(); ++i) {
        const Slot& s = slots[i];
        j += "  {\"name\": \"" + std::string(s.name) + "\", \"x\": " + std::to_string(s.x) +
             ", \"y\": " + std::to_string(s.y) + ", \"w\": " + std::to_string(s.w) + ", \"h\": " + std::to_string(s.h) +
             "}" + (i + 1 < slots.size() ? ",\n" : "\n");
    }
    return j + "]}\n";
}

std::string Colour(Rgba c) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%.3f, %.3f, %.3f, %.3f]", c.r, c.g, c.b, c.a);
    return buf;
}

std::string ThemeJson(int id, float hue) {
    std::string j = "{\"elements\": [\n";
    for (size_t i = 0; i < std::size(SLOTS); ++i) {
        j += "  {\"id\": " + std::to_string(i) + ", \"sprite\": {\"guid\": \"bgtheme-atlas-" + std::to_string(id) +
             "\", \"sprite\": \"" + SLOTS[i].name + "\"}}" + (i + 1 < std::size(SLOTS) ? ",\n" : "\n");
    }
    // One tint per pattern: the theme's hue, lighter or warmer for each motif.
    j += "], \"patternColors\": [" + Colour(Hsv(hue, 0.5f, 1.0f, 0.22f)) + ", " +
         Colour(Hsv(hue + 0.08f, 0.6f, 1.0f, 0.18f)) + ", " + Colour(Hsv(hue - 0.06f, 0.4f, 1.0f, 0.2f)) + ", " +
         Colour(Hsv(hue + 0.15f, 0.55f, 1.0f, 0.22f)) + "]}\n";
    return j;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT_DIR ID...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = std::filesystem::path(argv[1]) / "BgThemes";
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    bool ok = true;
    for (int i = 2; i < argc; ++i) {
        const int id = std::atoi(argv[i]);
        const float hue = ThemeHue(id);
        const std::string atlas = "BgTheme-" + std::to_string(id) + "-ATLAS";
        Canvas canvas(256, 256);
        DrawTheme(canvas, hue);
        ok = canvas.Save(out / (atlas + ".rgba")) && ok;
        ok = WriteText(out / (atlas + ".bgatlas.json"),
                       AtlasJson(atlas + ".rgba", canvas, std::vector<Slot>(std::begin(SLOTS), std::end(SLOTS)))) &&
             ok;
        ok = WriteText(out / ("BgTheme-" + std::to_string(id) + "-asset.bgtheme.json"), ThemeJson(id, hue)) && ok;
    }
    static const char* PATTERN_NAMES[] = {"PATTERN_01", "PATTERN_02", "PATTERN_03", "PATTERN_04"};
    for (int n = 1; n <= 4; ++n) {
        const std::string atlas = "Pattern-" + std::to_string(n) + "-ATLAS";
        Canvas canvas(64, 64);
        DrawPattern(canvas, n);
        ok = canvas.Save(out / (atlas + ".rgba")) && ok;
        ok = WriteText(out / (atlas + ".bgatlas.json"),
                       AtlasJson(atlas + ".rgba", canvas, {{PATTERN_NAMES[n - 1], 0, 0, 64, 64}})) &&
             ok;
    }
    if (!ok) std::fprintf(stderr, "could not write every background theme file under %s\n", out.string().c_str());
    return ok ? 0 : 1;
}
