#include "engine/render/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "engine/render/Canvas2D.h"

namespace engine {
namespace {

struct Piece {
    std::string text;  // no line breaks
    Color color;
    bool bold;
    bool lineBreak;  // a break after this piece
    bool tagged;     // the colour is a tag's (times the settings' alpha), not the settings' own
    Color tag;       // that tag's colour as written
};

bool ParseHexColor(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    uint8_t b[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        int v = 0;
        for (int k = 0; k < 2; ++k) {
            char c = hex[i * 2 + k];
            int d = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
            if (d < 0) return false;
            v = v * 16 + d;
        }
        b[i] = static_cast<uint8_t>(v);
    }
    out = Color::FromBytes(b[0], b[1], b[2], b[3]);
    return true;
}

// Splits rich text into styled pieces. Unknown or malformed tags stay as text.
std::vector<Piece> Parse(std::string_view text, const TextSettings& s) {
    std::vector<Piece> out;
    std::vector<Color> colors{s.color};
    std::vector<Color> tags{Color()};  // as written, beside `colors`; the first is unused
    int boldDepth = s.bold ? 1 : 0;
    std::string cur;
    auto flush = [&](bool lineBreak) {
        if (!cur.empty() || lineBreak)
            out.push_back({cur, colors.back(), boldDepth > 0, lineBreak, colors.size() > 1, tags.back()});
        cur.clear();
    };
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c == '\n') {
            flush(true);
            ++i;
            continue;
        }
        if (c == '\r') {
            ++i;
            continue;
        }
        if (c == '<' && s.richText) {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                if (tag == "br" || tag == "br/" || tag == "br /") {
                    flush(true);
                } else if (tag == "b") {
                    flush(false);
                    ++boldDepth;
                } else if (tag == "/b") {
                    flush(false);
                    if (boldDepth > (s.bold ? 1 : 0)) --boldDepth;
                } else if (tag.substr(0, 7) == "color=#") {
                    Color col;
                    if (ParseHexColor(tag.substr(7), col)) {
                        flush(false);
                        colors.push_back(col * Color(1, 1, 1, s.color.a));
                        tags.push_back(col);
                    } else {
                        handled = false;
                    }
                } else if (tag == "/color") {
                    flush(false);
                    if (colors.size() > 1) {
                        colors.pop_back();
                        tags.pop_back();
                    }
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        cur.push_back(c);
        ++i;
    }
    flush(false);
    return out;
}

const std::string& PathFor(const TextSettings& s, bool bold) {
    if (!s.fontPath.empty() && !bold) return s.fontPath;
    return Font::DefaultPath(bold);
}

float Width(const std::string& t, const TextSettings& s, bool bold) {
    FontPtr f = Font::Load(PathFor(s, bold), s.fontSize);
    return f ? static_cast<float>(f->MeasureWidth(t)) : 0.0f;
}

struct CachedRun {
    TexturePtr texture;
    uint64_t lastUse;
};
std::unordered_map<std::string, CachedRun>& RunCache() {
    // survives Engine::Reset: measured text runs: a text measures the same in every run
    static std::unordered_map<std::string, CachedRun> cache;
    return cache;
}
// survives Engine::Reset: the text caches' use order
uint64_t g_useClock = 0;
constexpr size_t kMaxCachedRuns = 1024;

// Measured sizes by text and everything of the settings that decides a size (not colour or
// alignment; the width limit only when words wrap). Lists measure the same row texts again
// and again as rows are reused: a known text is looked up without a copy or an allocation.
struct MeasureKeyView {
    std::string_view text;
    std::string_view fontPath;
    int fontSize;
    float lineSpacing;
    float maxWidth;
    uint8_t flags;
    bool operator==(const MeasureKeyView&) const = default;
};
struct MeasureKey {
    std::string text;
    std::string fontPath;
    int fontSize;
    float lineSpacing;
    float maxWidth;
    uint8_t flags;
    MeasureKeyView View() const { return {text, fontPath, fontSize, lineSpacing, maxWidth, flags}; }
};
struct MeasureHash {
    using is_transparent = void;
    size_t operator()(const MeasureKeyView& k) const {
        size_t h = std::hash<std::string_view>()(k.text);
        const auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(std::hash<std::string_view>()(k.fontPath));
        mix(static_cast<size_t>(k.fontSize));
        mix(std::hash<float>()(k.lineSpacing));
        mix(std::hash<float>()(k.maxWidth));
        mix(k.flags);
        return h;
    }
    size_t operator()(const MeasureKey& k) const { return (*this)(k.View()); }
};
struct MeasureEqual {
    using is_transparent = void;
    bool operator()(const MeasureKeyView& a, const MeasureKeyView& b) const { return a == b; }
    bool operator()(const MeasureKey& a, const MeasureKeyView& b) const { return a.View() == b; }
    bool operator()(const MeasureKeyView& a, const MeasureKey& b) const { return a == b.View(); }
    bool operator()(const MeasureKey& a, const MeasureKey& b) const { return a.View() == b.View(); }
};
std::unordered_map<MeasureKey, Vector2, MeasureHash, MeasureEqual>& MeasureCache() {
    // survives Engine::Reset: measured text runs: a text measures the same in every run
    static std::unordered_map<MeasureKey, Vector2, MeasureHash, MeasureEqual> cache;
    return cache;
}
// Enough for the titles and singers of a very long song list, each with its marquee copy;
// past it the cache starts over.
constexpr size_t kMaxMeasures = 1 << 15;

}  // namespace

namespace {

// survives Engine::Reset: counts Text::ClearCache calls, so kept draw layouts know theirs is stale
uint64_t g_cacheGeneration = 0;

using RunColor = TextDrawCache::RunColor;
using ColorJoin = TextDrawCache::ColorJoin;

// A run's colour under the settings' colour `c`, as Parse gives it.
Color ColorOf(const RunColor& r, const Color& c) {
    return r.tagged ? r.tag * Color(1, 1, 1, c.a) : c;
}

// Lays the text out; with `runColors`, also says where each run's colour comes from, and lists
// the neighbouring pieces of different colour sources that were joined or kept apart by their
// colours (another settings' colour could decide them differently).
TextLayout LayoutText(std::string_view text, const TextSettings& s, float maxWidth, std::vector<RunColor>* runColors,
                      std::vector<ColorJoin>* colorJoins) {
    TextLayout layout;
    FontPtr font = Font::Load(PathFor(s, s.bold), s.fontSize);
    layout.lineHeight =
        (font ? static_cast<float>(font->lineHeight()) : static_cast<float>(s.fontSize)) * s.lineSpacing;
    std::vector<Piece> pieces = Parse(text, s);
    int line = 0;
    float x = 0;
    layout.lineWidths.push_back(0);
    bool wrap = s.wrap && maxWidth > 0;
    // A wrapped line does not keep the spaces it broke at.
    auto trimLine = [&] {
        if (!wrap || layout.runs.empty() || layout.runs.back().line != line) return;
        TextRun& last = layout.runs.back();
        while (!last.text.empty() && last.text.back() == ' ') last.text.pop_back();
        last.width = Width(last.text, s, last.bold);
        x = last.x + last.width;
    };
    auto newLine = [&] {
        trimLine();
        layout.lineWidths[line] = x;
        ++line;
        x = 0;
        layout.lineWidths.push_back(0);
    };
    auto place = [&](const std::string& t, const Piece& p) {
        float w = Width(t, s, p.bold);
        // Continue the previous run when the style matches, so a line draws as few pictures as it can.
        if (!layout.runs.empty()) {
            TextRun& last = layout.runs.back();
            const bool joinable = last.line == line && last.bold == p.bold && last.x + last.width == x;
            if (joinable && runColors) {
                const RunColor& from = runColors->back();
                if (from.tagged != p.tagged || (p.tagged && !(from.tag == p.tag)))
                    colorJoins->push_back({from, {p.tagged, p.tag}, last.color == p.color});
            }
            if (joinable && last.color == p.color) {
                last.text += t;
                last.width = Width(last.text, s, p.bold);
                x = last.x + last.width;
                return;
            }
        }
        layout.runs.push_back({t, p.color, p.bold, x, w, line});
        if (runColors) runColors->push_back({p.tagged, p.tag});
        x += w;
    };
    for (const Piece& p : pieces) {
        if (!wrap) {
            if (!p.text.empty()) place(p.text, p);
        } else {
            // Words with their following spaces; a word that does not fit starts a new line.
            size_t i = 0;
            while (i < p.text.size()) {
                size_t end = p.text.find(' ', i);
                end = end == std::string::npos ? p.text.size() : end + 1;
                std::string word = p.text.substr(i, end - i);
                std::string bare = word;
                while (!bare.empty() && bare.back() == ' ') bare.pop_back();
                if (x > 0 && x + Width(bare, s, p.bold) > maxWidth) newLine();
                place(word, p);
                i = end;
            }
        }
        if (p.lineBreak) newLine();
    }
    trimLine();
    layout.lineWidths[line] = x;
    for (float w : layout.lineWidths) layout.width = std::max(layout.width, w);
    layout.height = layout.lineHeight * static_cast<float>(layout.lineWidths.size());
    return layout;
}

}  // namespace

TextLayout Text::Layout(std::string_view text, const TextSettings& s, float maxWidth) {
    return LayoutText(text, s, maxWidth, nullptr, nullptr);
}

Vector2 Text::Measure(std::string_view text, const TextSettings& settings, float maxWidth) {
    const bool wraps = settings.wrap && maxWidth > 0;
    const MeasureKeyView key{
        text,
        settings.fontPath,
        settings.fontSize,
        settings.lineSpacing,
        wraps ? maxWidth : 0.0f,
        static_cast<uint8_t>((settings.bold ? 1 : 0) | (settings.richText ? 2 : 0) | (wraps ? 4 : 0))};
    auto& cache = MeasureCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    TextLayout l = Layout(text, settings, maxWidth);
    const Vector2 size{l.width, l.height};
    if (cache.size() >= kMaxMeasures) cache.clear();
    cache.emplace(MeasureKey{std::string(key.text), std::string(key.fontPath), key.fontSize, key.lineSpacing,
                             key.maxWidth, key.flags},
                  size);
    return size;
}

std::string Text::StripTags(std::string_view text) {
    TextSettings s;
    std::string out;
    for (const Piece& p : Parse(text, s)) {
        out += p.text;
        if (p.lineBreak) out += '\n';
    }
    return out;
}

namespace {

TexturePtr RunTexturePtr(const std::string& utf8, int fontSize, bool bold, const std::string& fontPath) {
    if (utf8.empty()) return nullptr;
    std::string key = std::to_string(fontSize) + (bold ? "b|" : "r|") + fontPath + "|" + utf8;
    auto& cache = RunCache();
    if (auto it = cache.find(key); it != cache.end()) {
        it->second.lastUse = ++g_useClock;
        return it->second.texture;
    }
    FontPtr font = Font::Load(fontPath.empty() ? Font::DefaultPath(bold) : fontPath, fontSize);
    if (!font) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font->native(), utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return nullptr;
    std::vector<Color32> px(static_cast<size_t>(rgba->w) * rgba->h);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&px[static_cast<size_t>(y) * rgba->w], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    TexturePtr tex = Texture::FromPixels(rgba->w, rgba->h, px, "text");
    SDL_FreeSurface(rgba);
    if (!tex) return nullptr;
    if (cache.size() >= kMaxCachedRuns) {
        // Drop the older half; labels shown every frame stay warm.
        std::vector<uint64_t> uses;
        for (auto& [k, v] : cache) uses.push_back(v.lastUse);
        std::nth_element(uses.begin(), uses.begin() + uses.size() / 2, uses.end());
        uint64_t cut = uses[uses.size() / 2];
        for (auto it = cache.begin(); it != cache.end();) it = it->second.lastUse < cut ? cache.erase(it) : ++it;
    }
    cache[key] = {tex, ++g_useClock};
    return tex;
}

}  // namespace

Texture* Text::RunTexture(const std::string& utf8, int fontSize, bool bold, const std::string& fontPath) {
    return RunTexturePtr(utf8, fontSize, bold, fontPath).get();
}

void Text::ClearCache() {
    RunCache().clear();
    MeasureCache().clear();
    ++g_cacheGeneration;
}

void Text::Draw(Canvas2D& canvas, std::string_view text, Rect rect, const TextSettings& s) {
    TextDrawCache once;
    Draw(canvas, text, rect, s, once);
}

void Text::Draw(Canvas2D& canvas, std::string_view text, Rect rect, const TextSettings& s, TextDrawCache& cache) {
    // The layout gets the box's width as its limit; only wrapping words use it.
    const float maxWidth = s.wrap && rect.width > 0 ? rect.width : 0.0f;
    bool same = cache.valid_ && cache.generation_ == g_cacheGeneration && cache.text_ == text &&
                cache.fontSize_ == s.fontSize && cache.bold_ == s.bold && cache.richText_ == s.richText &&
                cache.wrap_ == s.wrap && cache.lineSpacing_ == s.lineSpacing && cache.maxWidth_ == maxWidth &&
                cache.fontPath_ == s.fontPath;
    if (same && !(cache.color_ == s.color))
        for (const ColorJoin& j : cache.colorJoins_)
            if ((ColorOf(j.run, s.color) == ColorOf(j.next, s.color)) != j.joined) same = false;
    TextLayout& l = cache.layout_;
    if (!same) {
        cache.runColors_.clear();
        cache.colorJoins_.clear();
        l = LayoutText(text, s, rect.width, &cache.runColors_, &cache.colorJoins_);
        cache.textures_.clear();
        for (const TextRun& r : l.runs) {
            const std::string& path = PathFor(s, r.bold);
            cache.textures_.push_back(
                RunTexturePtr(r.text, s.fontSize, r.bold, path == Font::DefaultPath(r.bold) ? std::string() : path));
        }
        cache.text_.assign(text.data(), text.size());
        if (cache.fontPath_ != s.fontPath) cache.fontPath_ = s.fontPath;
        cache.fontSize_ = s.fontSize;
        cache.bold_ = s.bold;
        cache.richText_ = s.richText;
        cache.wrap_ = s.wrap;
        cache.lineSpacing_ = s.lineSpacing;
        cache.maxWidth_ = maxWidth;
        cache.generation_ = g_cacheGeneration;
        cache.color_ = s.color;
        cache.valid_ = true;
        ++cache.layoutCount_;
    } else if (!(cache.color_ == s.color)) {
        // The same joins under the new colour: only the runs' colours change.
        for (size_t i = 0; i < l.runs.size(); ++i) l.runs[i].color = ColorOf(cache.runColors_[i], s.color);
        cache.color_ = s.color;
    }
    int col = static_cast<int>(s.alignment) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(s.alignment) / 3;  // 0 upper, 1 middle, 2 lower
    float top = rect.yMax();
    if (row == 1) top = rect.y + rect.height / 2 + l.height / 2;
    if (row == 2) top = rect.y + l.height;
    for (size_t i = 0; i < l.runs.size(); ++i) {
        const TextRun& r = l.runs[i];
        Texture* tex = cache.textures_[i].get();
        if (!tex) continue;
        float lw = l.lineWidths[r.line];
        float x0 = rect.x + (col == 1 ? (rect.width - lw) / 2 : col == 2 ? rect.width - lw : 0);
        float lineTop = top - l.lineHeight * static_cast<float>(r.line);
        // The picture is the font's full height; centre it in the (possibly spaced) line.
        float h = static_cast<float>(tex->height());
        float y = lineTop - (l.lineHeight - h) / 2 - h;
        canvas.DrawTexture(tex, {std::round(x0 + r.x), std::round(y), static_cast<float>(tex->width()), h}, r.color);
    }
}

}  // namespace engine
