// Text through SDL_ttf with the rich-text subset: tags parsed, sizes measured, pixels drawn.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Canvas2D.h"
#include "engine/render/Font.h"
#include "engine/render/Text.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace engine;
using namespace tolva_test;

namespace {

// A fixture whose tests all start from a reset engine and a 240 x 120 screen, the size their boxes
// are worked out against. Draw registers an overlay pass, renders one frame and returns it, and
// Count then samples that frame. The id of the pass stays in pass_, so that the next Draw or
// TearDown can take it away again.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        Screen::SetSize(240, 120);
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to measure
        // or draw without a font.
        ASSERT_NE(Font::Default(20), nullptr) << "DejaVu Sans is missing (package fonts-dejavu-core)";
    }
    void TearDown() override {
        // The pass is removed before the engine is reset, and only if a test registered one.
        if (pass_) RenderPipeline::RemoveOverlayPass(pass_);
        Engine::Get().Reset();
    }
    // Replaces the fixture's pass, so the frame shows only the latest text. The pass copies text,
    // box and settings, so it does not depend on the caller's variables staying alive.
    SDL_Surface* Draw(std::string text, TextSettings s, Rect box) {
        if (pass_) RenderPipeline::RemoveOverlayPass(pass_);
        pass_ = RenderPipeline::AddOverlayPass(0, [=](Canvas2D& c) { c.DrawText(text, box, s); });
        return RenderPipeline::RenderOffscreen();
    }
    // Counts pixels of the box that are close to `c`.
    static int Count(SDL_Surface* f, Rect box, Color32 c, int tol = 60) {
        int n = 0;
        // The far edges are left out: a box {20, 20, 200, 80} covers x 20 to 219 and y 20 to 99.
        // Fractions are cut off.
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.yMax()); ++y)
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.xMax()); ++x)
                if (Near(ScreenPixel(f, x, y), c, tol)) ++n;
        return n;
    }
    // 0 means that no pass is registered.
    int pass_ = 0;
};

TEST_F(TextTest, TagsBecomeStyledRunsAndLines) {
    TextSettings s;
    s.fontSize = 20;
    TextLayout l = Text::Layout("Tap <color=#FF0000>now</color><br>and <b>hold</b>\nend", s);
    ASSERT_EQ(l.lineWidths.size(), 3u);
    // Fatal, because the checks below index up to run 3.
    ASSERT_GE(l.runs.size(), 4u);
    EXPECT_EQ(l.runs[0].text, "Tap ");
    EXPECT_EQ(l.runs[1].text, "now");
    EXPECT_EQ(l.runs[1].color, Color::red());
    EXPECT_EQ(l.runs[2].line, 1);
    EXPECT_EQ(l.runs[3].text, "hold");
    EXPECT_TRUE(l.runs[3].bold);
    EXPECT_EQ(Text::StripTags("a<color=#00FF0080>b</color><b>c</b><br>d<i>e"), "abc\nd<i>e");
    // Bold is wider; two lines are twice as tall as one; an unknown tag is text.
    EXPECT_GT(Text::Measure("<b>Perfect</b>", s).x, Text::Measure("Perfect", s).x);
    EXPECT_FLOAT_EQ(Text::Measure("a\nb", s).y, 2 * Text::Measure("a", s).y);
    s.richText = false;
    // With rich text off the tags are measured as written: eight characters against one.
    EXPECT_GT(Text::Measure("<b>x</b>", s).x, Text::Measure("x", s).x * 3);
}

TEST_F(TextTest, WrapsWordsAtTheBoxWidth) {
    TextSettings s;
    s.fontSize = 20;
    s.wrap = true;
    float one = Text::Measure("word", s).x;
    // Room for 2.2 words: two words and the space between them fit on the first line, and the
    // third goes to a second one.
    TextLayout l = Text::Layout("word word word", s, one * 2.2f);
    EXPECT_EQ(l.lineWidths.size(), 2u);
    EXPECT_LE(l.width, one * 2.2f + 1);
}

TEST_F(TextTest, KeptSizesAreTheSizeOfTheTextWithTheseSettings) {
    // Sizes are kept between calls: asked again with any setting that decides a size changed,
    // the answer is still what a fresh layout gives, and the same question gives the same.
    TextSettings base;
    base.fontSize = 20;
    struct Case {
        const char* name;
        std::string text;
        TextSettings settings;
        float maxWidth;
    };
    std::vector<Case> cases;
    // Each case starts from a copy of base and applies its own change, so cases with the same text
    // differ just in the settings or width under test.
    auto add = [&](const char* name, std::string text, auto change, float maxWidth = 0) {
        TextSettings s = base;
        change(s);
        cases.push_back({name, std::move(text), s, maxWidth});
    };
    add("plain", "Song Title Twelve", [](TextSettings&) {});
    add("larger", "Song Title Twelve", [](TextSettings& s) { s.fontSize = 34; });
    add("bold", "Song Title Twelve", [](TextSettings& s) { s.bold = true; });
    add("spaced", "Two\nlines", [](TextSettings& s) { s.lineSpacing = 1.5f; });
    add("rich", "<b>Bold</b> text", [](TextSettings&) {});
    add("not rich", "<b>Bold</b> text", [](TextSettings& s) { s.richText = false; });
    add(
        "wrapped", "word word word word", [](TextSettings& s) { s.wrap = true; }, 90);
    add(
        "wrapped wider", "word word word word", [](TextSettings& s) { s.wrap = true; }, 200);
    // The same text and width as "wrapped", but with wrap off: the two must not share a kept size.
    add(
        "width without wrap", "word word word word", [](TextSettings&) {}, 90);
    // The first pass would catch a size kept for one case being handed to a later one with the
    // same text. The second asks everything again once all the sizes have been asked for.
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases) {
            const TextLayout l = Text::Layout(c.text, c.settings, c.maxWidth);
            const Vector2 size = Text::Measure(c.text, c.settings, c.maxWidth);
            EXPECT_FLOAT_EQ(size.x, l.width) << c.name << " pass " << pass;
            EXPECT_FLOAT_EQ(size.y, l.height) << c.name << " pass " << pass;
        }
}

TEST_F(TextTest, DrawsGlyphPixelsInTheirColourInsideTheBox) {
    TextSettings s;
    s.fontSize = 28;
    s.alignment = TextAnchor::MiddleCenter;
    // Leaves a margin of 20 pixels on each side of the 240 x 120 screen.
    Rect box{20, 20, 200, 80};
    SDL_Surface* f = Draw("<color=#FF0000>RED</color> <b>OK</b>", s, box);
    ASSERT_NE(f, nullptr);
    int red = Count(f, box, {255, 0, 0, 255});
    int white = Count(f, box, {255, 255, 255, 255});
    EXPECT_GT(red, 80);
    EXPECT_GT(white, 80);
    // Nothing outside the box, and the red word sits left of the white one.
    EXPECT_EQ(Count(f, {0, 0, 240, 20}, {255, 255, 255, 255}) + Count(f, {0, 0, 240, 20}, {255, 0, 0, 255}), 0);
    // The box is split into halves at x = 120. The counts are compared, not required to be zero,
    // because the words differ in width and one may reach across the middle of the centred text.
    EXPECT_GT(Count(f, {20, 20, 100, 80}, {255, 0, 0, 255}), Count(f, {120, 20, 100, 80}, {255, 0, 0, 255}));
    EXPECT_GT(Count(f, {120, 20, 100, 80}, {255, 255, 255, 255}), Count(f, {20, 20, 100, 80}, {255, 255, 255, 255}));
}

TEST_F(TextTest, AlignmentPlacesTheTextInTheBox) {
    TextSettings s;
    s.fontSize = 20;
    Rect box{0, 0, 240, 120};
    s.alignment = TextAnchor::UpperLeft;
    SDL_Surface* f = Draw("IIII", s, box);
    // y grows upwards here: {0, 80, 80, 40} is the top left corner of the screen and {160, 0, 80,
    // 40} the bottom right one.
    EXPECT_GT(Count(f, {0, 80, 80, 40}, {255, 255, 255, 255}), 20);
    s.alignment = TextAnchor::LowerRight;
    f = Draw("IIII", s, box);
    EXPECT_EQ(Count(f, {0, 80, 80, 40}, {255, 255, 255, 255}), 0);
    EXPECT_GT(Count(f, {160, 0, 80, 40}, {255, 255, 255, 255}), 20);
}

// The pixels of a drawn frame, compared whole.
std::vector<uint8_t> Pixels(SDL_Surface* f) {
    std::vector<uint8_t> out;
    if (!f) return out;
    for (int y = 0; y < f->h; ++y) {
        // Rows are pitch bytes apart, which can be more than the four bytes per pixel copied here.
        // Leaving the padding out keeps it from making equal pictures differ.
        const uint8_t* row = static_cast<const uint8_t*>(f->pixels) + y * f->pitch;
        out.insert(out.end(), row, row + f->w * 4);
    }
    return out;
}

TEST_F(TextTest, AKeptDrawLayoutIsMadeAgainWhenAnInputChangesAndKeptWhenNone) {
    // A text drawn twice with the same inputs is laid out once; after one change the layout is
    // made again exactly when that change decides the layout, and the frame is always the one a
    // fresh layout draws.
    struct Inputs {
        std::string text = "Song <b>Title</b> <color=#40C0FF>Twelve</color> words";
        TextSettings s;
        Rect box{10, 20, 220, 80};
    };
    // start prepares the inputs before the first draw, change is then applied to a copy of them,
    // and laidOutAgain tells whether that must cost a second layout.
    struct Case {
        const char* name;
        std::function<void(Inputs&)> start, change;
        bool laidOutAgain;
    };
    const auto none = [](Inputs&) {};
    const auto wrapped = [](Inputs& in) {
        in.s.wrap = true;
        in.box.width = 120;
    };
    // Width shows the rule best: going from 120 to 160 with wrap on moves the line breaks and
    // needs a new layout, while 220 to 180 with wrap off keeps the old one.
    const std::vector<Case> cases = {
        {"nothing", none, none, false},
        {"text", none, [](Inputs& in) { in.text = "Another title"; }, true},
        {"ellipsis cut of the same text", none, [](Inputs& in) { in.text = "Song <b>Title</b>..."; }, true},
        {"pixel size", none, [](Inputs& in) { in.s.fontSize = 26; }, true},
        {"bold", none, [](Inputs& in) { in.s.bold = true; }, true},
        {"rich text off", none, [](Inputs& in) { in.s.richText = false; }, true},
        {"line spacing", [](Inputs& in) { in.text = "Two\nlines"; }, [](Inputs& in) { in.s.lineSpacing = 1.6f; }, true},
        {"font", none, [](Inputs& in) { in.s.fontPath = Font::DefaultPath(true); }, true},
        {"wrapping on", [](Inputs& in) { in.box.width = 120; }, [](Inputs& in) { in.s.wrap = true; }, true},
        {"width while wrapping", wrapped, [](Inputs& in) { in.box.width = 160; }, true},
        {"width without wrapping", none, [](Inputs& in) { in.box.width = 180; }, false},
        {"box moved (a marquee's offset)", none, [](Inputs& in) { in.box.x -= 37.5f; }, false},
        {"box moved while wrapping", wrapped, [](Inputs& in) { in.box.y += 12; }, false},
        {"box height", none, [](Inputs& in) { in.box.height = 50; }, false},
        {"alignment", none, [](Inputs& in) { in.s.alignment = TextAnchor::MiddleRight; }, false},
        {"colour", none, [](Inputs& in) { in.s.color = Color(1, 0.5f, 0, 0.6f); }, false},
        // White untagged text next to a white tag joins into one run; red text splits them.
        {"colour that splits a run", [](Inputs& in) { in.text = "ab<color=#FFFFFF>cd</color>ef"; },
         [](Inputs& in) { in.s.color = Color::red(); }, true},
        {"fonts dropped", none, [](Inputs&) { Text::ClearCache(); }, true},
    };
    for (const Case& c : cases) {
        Inputs in;
        in.s.fontSize = 20;
        c.start(in);
        // A new cache for each case, so its layout count starts afresh.
        TextDrawCache cache;
        const Inputs* drawn = &in;
        if (pass_) RenderPipeline::RemoveOverlayPass(pass_);
        // The pass holds references to drawn and cache, so pointing drawn at other inputs changes
        // the next frame without registering again. It must be gone before these locals are; the
        // Draw call at the end of the loop body removes it.
        pass_ = RenderPipeline::AddOverlayPass(
            0, [&](Canvas2D& canvas) { Text::Draw(canvas, drawn->text, drawn->box, drawn->s, cache); });
        RenderPipeline::RenderOffscreen();
        RenderPipeline::RenderOffscreen();
        EXPECT_EQ(cache.layoutCount(), 1) << c.name << ": drawn again unchanged";
        Inputs changed = in;
        c.change(changed);
        drawn = &changed;
        const std::vector<uint8_t> kept = Pixels(RenderPipeline::RenderOffscreen());
        EXPECT_EQ(cache.layoutCount(), c.laidOutAgain ? 2 : 1) << c.name;
        // The new layout must itself be kept: a further frame adds nothing to the count.
        RenderPipeline::RenderOffscreen();
        EXPECT_EQ(cache.layoutCount(), c.laidOutAgain ? 2 : 1) << c.name << ": drawn again after the change";
        // Draw goes through Canvas2D::DrawText without this cache, which makes its frame the
        // reference for the kept one.
        const std::vector<uint8_t> fresh = Pixels(Draw(changed.text, changed.s, changed.box));
        EXPECT_TRUE(kept == fresh) << c.name << ": the frame differs from a fresh layout's";
    }
}

TEST(FontTest, MissingFontFileIsALogLineAndNoText) {
    EXPECT_EQ(Font::Load("/no/such/font.ttf", 12), nullptr);
    EXPECT_EQ(Font::Load("/no/such/font.ttf", 12), nullptr);  // cached miss, no second open
    // Asking for the same size twice gives the same font object, while the second argument selects
    // a different one.
    EXPECT_EQ(Font::Default(16).get(), Font::Default(16).get());
    EXPECT_NE(Font::Default(16).get(), Font::Default(16, true).get());
}

}  // namespace
