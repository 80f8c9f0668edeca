// Text through SDL_ttf with the rich-text subset: tags parsed, sizes measured, pixels drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Canvas2D.h"
#include "engine/render/Font.h"
#include "engine/render/Text.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace engine;
using namespace tolva_test;

namespace {

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        Screen::SetSize(240, 120);
        ASSERT_NE(Font::Default(20), nullptr) << "DejaVu Sans is missing (package fonts-dejavu-core)";
    }
    void TearDown() override {
        if (pass_) RenderPipeline::RemoveOverlayPass(pass_);
        Engine::Get().Reset();
    }
    SDL_Surface* Draw(std::string text, TextSettings s, Rect box) {
        if (pass_) RenderPipeline::RemoveOverlayPass(pass_);
        pass_ = RenderPipeline::AddOverlayPass(0, [=](Canvas2D& c) { c.DrawText(text, box, s); });
        return RenderPipeline::RenderOffscreen();
    }
    // Counts pixels of the box that are close to `c`.
    static int Count(SDL_Surface* f, Rect box, Color32 c, int tol = 60) {
        int n = 0;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.yMax()); ++y)
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.xMax()); ++x)
                if (Near(ScreenPixel(f, x, y), c, tol)) ++n;
        return n;
    }
    int pass_ = 0;
};

TEST_F(TextTest, TagsBecomeStyledRunsAndLines) {
    TextSettings s;
    s.fontSize = 20;
    TextLayout l = Text::Layout("Tap <color=#FF0000>now</color><br>and <b>hold</b>\nend", s);
    ASSERT_EQ(l.lineWidths.size(), 3u);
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
    EXPECT_GT(Text::Measure("<b>x</b>", s).x, Text::Measure("x", s).x * 3);
}

TEST_F(TextTest, WrapsWordsAtTheBoxWidth) {
    TextSettings s;
    s.fontSize = 20;
    s.wrap = true;
    float one = Text::Measure("word", s).x;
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
    add(
        "width without wrap", "word word word word", [](TextSettings&) {}, 90);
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
    Rect box{20, 20, 200, 80};
    SDL_Surface* f = Draw("<color=#FF0000>RED</color> <b>OK</b>", s, box);
    ASSERT_NE(f, nullptr);
    int red = Count(f, box, {255, 0, 0, 255});
    int white = Count(f, box, {255, 255, 255, 255});
    EXPECT_GT(red, 80);
    EXPECT_GT(white, 80);
    // Nothing outside the box, and the red word sits left of the white one.
    EXPECT_EQ(Count(f, {0, 0, 240, 20}, {255, 255, 255, 255}) + Count(f, {0, 0, 240, 20}, {255, 0, 0, 255}), 0);
    EXPECT_GT(Count(f, {20, 20, 100, 80}, {255, 0, 0, 255}), Count(f, {120, 20, 100, 80}, {255, 0, 0, 255}));
    EXPECT_GT(Count(f, {120, 20, 100, 80}, {255, 255, 255, 255}), Count(f, {20, 20, 100, 80}, {255, 255, 255, 255}));
}

TEST_F(TextTest, AlignmentPlacesTheTextInTheBox) {
    TextSettings s;
    s.fontSize = 20;
    Rect box{0, 0, 240, 120};
    s.alignment = TextAnchor::UpperLeft;
    SDL_Surface* f = Draw("IIII", s, box);
    EXPECT_GT(Count(f, {0, 80, 80, 40}, {255, 255, 255, 255}), 20);
    s.alignment = TextAnchor::LowerRight;
    f = Draw("IIII", s, box);
    EXPECT_EQ(Count(f, {0, 80, 80, 40}, {255, 255, 255, 255}), 0);
    EXPECT_GT(Count(f, {160, 0, 80, 40}, {255, 255, 255, 255}), 20);
}

TEST(FontTest, MissingFontFileIsALogLineAndNoText) {
    EXPECT_EQ(Font::Load("/no/such/font.ttf", 12), nullptr);
    EXPECT_EQ(Font::Load("/no/such/font.ttf", 12), nullptr);  // cached miss, no second open
    EXPECT_EQ(Font::Default(16).get(), Font::Default(16).get());
    EXPECT_NE(Font::Default(16).get(), Font::Default(16, true).get());
}

}  // namespace
