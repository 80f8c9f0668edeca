#pragma once
// Text layout and drawing with the rich-text subset the game uses:
//   <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>, <b> ... </b>, line breaks as "\n" or
//   "<br>". Other tags are drawn as written. With richText off, everything is drawn as written.
// Rendered runs are cached as textures (white, tinted when drawn), so an unchanged label costs
// no rasterising per frame.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine {

class Canvas2D;

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextSettings {
    int fontSize = 32;             // pixels
    bool bold = false;             // whole text bold
    Color color = Color::white();  // colour of untagged text (multiplied with tag colours' alpha)
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = false;         // wrap words at the rect width
    float lineSpacing = 1.0f;  // multiple of the font's line height
    std::string fontPath;      // empty: the default font
};

// One piece of a laid-out line: text of one style at a position.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    float x = 0;  // pixels from the left of the layout box
    float width = 0;
    int line = 0;
};

struct TextLayout {
    std::vector<TextRun> runs;
    std::vector<float> lineWidths;
    float width = 0;   // widest line
    float height = 0;  // all lines
    float lineHeight = 0;
};

// What drawing one text laid out, kept by whoever draws that text every frame (a label), so that
// drawing it again unchanged lays nothing out, looks nothing up and allocates nothing. The layout
// is made again when the text changes, when anything of the settings that decides it changes
// (font, pixel size, bold, rich text, wrapping, line spacing; the box's width when words wrap),
// and after Text::ClearCache. The colour, the alignment and the box's place and height are
// applied at each draw: moving or fading a label keeps its layout (a text with colour tags is
// laid out again on a colour change only when it joins pieces into runs differently then).
class TextDrawCache {
public:
    // How many times a layout was made for this cache (a fresh one has made none).
    int layoutCount() const { return layoutCount_; }

    // Where a run's colour comes from: the settings' colour, or a tag's colour (times the
    // settings' alpha).
    struct RunColor {
        bool tagged = false;
        Color tag;
    };
    // Two neighbouring pieces of different colour sources that the layout joined into one run
    // when their colours were equal, or kept apart.
    struct ColorJoin {
        RunColor run, next;
        bool joined = false;
    };

private:
    friend class Text;
    bool valid_ = false;
    std::string text_;
    std::string fontPath_;
    int fontSize_ = 0;
    bool bold_ = false, richText_ = false, wrap_ = false;
    float lineSpacing_ = 0;
    float maxWidth_ = 0;
    uint64_t generation_ = 0;
    Color color_;
    TextLayout layout_;
    std::vector<RunColor> runColors_;
    std::vector<ColorJoin> colorJoins_;
    std::vector<TexturePtr> textures_;  // one per run, null where its font is missing
    int layoutCount_ = 0;
};

class Text {
public:
    // Splits rich text into styled runs on lines (no positions yet beyond the line order).
    static TextLayout Layout(std::string_view text, const TextSettings& settings, float maxWidth = 0);
    // The size the text needs (widest line, all lines), in pixels. Sizes are kept by text and
    // settings, so a text measured before costs a lookup and allocates nothing.
    static Vector2 Measure(std::string_view text, const TextSettings& settings, float maxWidth = 0);
    // The text with its tags removed (line breaks kept as "\n").
    static std::string StripTags(std::string_view text);
    // Draws into `rect` (screen pixels, y up) with the settings' alignment.
    static void Draw(Canvas2D& canvas, std::string_view text, Rect rect, const TextSettings& settings);
    // The same, reusing the layout kept in `cache` while nothing it depends on changed.
    static void Draw(Canvas2D& canvas, std::string_view text, Rect rect, const TextSettings& settings,
                     TextDrawCache& cache);
    // The cached white picture of one plain run; null when the font is missing.
    static Texture* RunTexture(const std::string& utf8, int fontSize, bool bold, const std::string& fontPath);
    // Drops the cached run pictures and measured sizes (kept draw layouts are made again).
    static void ClearCache();
};

}  // namespace engine
