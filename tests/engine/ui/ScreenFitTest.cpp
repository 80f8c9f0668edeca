// The interface on screens of every size: the canvas scaler's factor, where a corner-anchored
// and a stretched widget of the reference layout land in screen pixels, a screen kept whole in
// a resized window, and the rule a label's text is fitted to its box by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Text.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenFit.h"
#include "engine/ui/TextFit.h"
#include "tests/engine/ui/UITestSupport.h"

namespace engine::testing {
namespace {

struct ScalerCase {
    int width, height;
    ScreenMatchMode mode;
    float match;
    float scale;
    Rect corner;     // (1,1)-anchored 100 x 50 at (-20, -30), in pixels (y up)
    Rect stretched;  // (0,0)-(1,1) with offsets (10, 20) and (-30, -40)
};

class ScalerTest : public UITest {};

TEST_F(ScalerTest, ReferenceWidgetsLandWhereAPhoneEnginePutsThem) {
    const auto W = ScreenMatchMode::MatchWidthOrHeight;
    const auto E = ScreenMatchMode::Expand;
    const auto S = ScreenMatchMode::Shrink;
    const std::vector<ScalerCase> cases = {
        // The default window: the reference at five eighths.
        {450, 800, E, 0, 0.625f, {375, 750, 62.5f, 31.25f}, {6.25f, 12.5f, 425, 762.5f}},
        {720, 1280, E, 0, 1, {600, 1200, 100, 50}, {10, 20, 680, 1220}},
        // A tall phone: the width decides, the extra height goes to the layout.
        {1080, 2400, E, 0, 1.5f, {900, 2280, 150, 75}, {15, 30, 1020, 2310}},
        {1440, 3200, E, 0, 2, {1200, 3040, 200, 100}, {20, 40, 1360, 3080}},
        // A tablet: the height decides.
        {1536, 2048, E, 0, 1.6f, {1344, 1920, 160, 80}, {16, 32, 1472, 1952}},
        {1080, 2400, S, 0, 1.875f, {855, 2250, 187.5f, 93.75f}, {18.75f, 37.5f, 1005, 2287.5f}},
        // Matched half-way: the logarithmic blend of the two ratios, sqrt(1.5 x 1.875).
        {1080,
         2400,
         W,
         0.5f,
         1.677051f,
         {878.7539f, 2265.836f, 167.7051f, 83.85255f},
         {16.77051f, 33.54102f, 1012.918f, 2299.377f}},
        {1080, 2400, W, 0, 1.5f, {900, 2280, 150, 75}, {15, 30, 1020, 2310}},
        {1080, 2400, W, 1, 1.875f, {855, 2250, 187.5f, 93.75f}, {18.75f, 37.5f, 1005, 2287.5f}},
    };
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {720, 1280};
    RectTransform* corner = MakeRect("Corner", root, {-20, -30}, {100, 50});
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetAnchoredPosition({-20, -30});
    RectTransform* stretched = MakeRect("Stretched", root, {0, 0}, {0, 0});
    stretched->SetAnchors({0, 0}, {1, 1});
    stretched->SetOffsetMin({10, 20});
    stretched->SetOffsetMax({-30, -40});
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " mode " +
                     std::to_string(static_cast<int>(c.mode)) + " match " + std::to_string(c.match));
        scaler->screenMatchMode = c.mode;
        scaler->matchWidthOrHeight = c.match;
        Screen::SetSize(c.width, c.height);
        Step();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        if (c.mode == ScreenMatchMode::Expand) {
            // The whole reference layout is on the screen.
            EXPECT_GE(root->rect().width, 720 - 0.01f);
            EXPECT_GE(root->rect().height, 1280 - 0.01f);
        }
        for (auto [rt, want] : {std::pair{corner, c.corner}, std::pair{stretched, c.stretched}}) {
            const Rect got = rt->WorldRect();
            EXPECT_NEAR(got.x, want.x, 0.01f) << rt->gameObject()->name();
            EXPECT_NEAR(got.y, want.y, 0.01f) << rt->gameObject()->name();
            EXPECT_NEAR(got.width, want.width, 0.01f) << rt->gameObject()->name();
            EXPECT_NEAR(got.height, want.height, 0.01f) << rt->gameObject()->name();
        }
    }
}

TEST_F(ScalerTest, AResizedWindowKeepsAScreenWholeAndCentred) {
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {720, 1280};
    scaler->screenMatchMode = ScreenMatchMode::Expand;
    Screen::SetSize(1080, 2400);  // laid out for 720 x 1600 units
    Step();
    RectTransform* screen = MakeRect("Screen", root, {0, 0}, {720, 1600});
    ScreenFit::Attach(screen, {720, 1600});
    RectTransform* button = MakeRect("TopButton", screen, {600, 1500}, {100, 80});
    Step();
    EXPECT_NEAR(button->WorldRect().y, 1500 * 1.5f, 0.01f);  // as built at its own size
    struct Resize {
        int width, height;
    };
    for (Resize r : {Resize{450, 800}, Resize{576, 1000}, Resize{1536, 2048}, Resize{1440, 3200}}) {
        SCOPED_TRACE(std::to_string(r.width) + "x" + std::to_string(r.height));
        Screen::SetSize(r.width, r.height);
        Step(2);
        const Rect whole = screen->WorldRect();
        EXPECT_GE(whole.x, -0.01f);
        EXPECT_GE(whole.y, -0.01f);
        EXPECT_LE(whole.xMax(), r.width + 0.01f);
        EXPECT_LE(whole.yMax(), r.height + 0.01f);
        // It touches two opposite edges and stands in the middle of the other two.
        const bool fullWidth = std::abs(whole.width - r.width) < 0.5f;
        const bool fullHeight = std::abs(whole.height - r.height) < 0.5f;
        EXPECT_TRUE(fullWidth || fullHeight);
        EXPECT_NEAR(whole.x + whole.width / 2, r.width / 2.0f, 0.5f);
        EXPECT_NEAR(whole.y + whole.height / 2, r.height / 2.0f, 0.5f);
        const Rect b = button->WorldRect();
        EXPECT_TRUE(b.x >= whole.x && b.xMax() <= whole.xMax() + 0.01f && b.yMax() <= whole.yMax() + 0.01f);
    }
}

// The play camera sees as wide on a tall phone as on a 9:16 screen: a point on the edge of
// its 9:16 view stays on the screen's edge, and a taller screen only shows more above and below.
TEST_F(ScalerTest, ACameraKeepsItsWidthOnTallScreens) {
    GameObject* go = GameObject::Create("Camera");
    auto* camera = go->AddComponent<Camera>();
    camera->fieldOfView = 62.0f;
    camera->minAspect = 9.0f / 16.0f;
    const float halfTan = std::tan(31.0f * Mathf::Deg2Rad);
    // At 10 units in front, the 9:16 view's right edge and top edge.
    const Vector3 right{10 * halfTan * 9.0f / 16.0f, 0, 10};
    const Vector3 top{0, 10 * halfTan, 10};
    struct Case {
        int width, height;
        float rightX;  // pixels
        float topY;    // fraction of the height above the middle
    };
    for (Case c : {Case{1080, 1920, 1080, 0.5f}, Case{1080, 2400, 1080, 0.5f * 0.45f / 0.5625f},
                   Case{450, 800, 450, 0.5f}, Case{1536, 2048, 1536 * 0.5f + 0.5f * 1536 * 0.5625f / 0.75f, 0.5f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        EXPECT_NEAR(camera->WorldToScreenPoint(right).x, c.rightX, 0.05f);
        EXPECT_NEAR(camera->WorldToScreenPoint(top).y / c.height - 0.5f, c.topY, 1e-4f);
    }
}

// A font of even steps: every character is half the font size wide.
bool Monospace(std::string_view text, int size, float box) {
    size_t characters = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++characters;
    return characters * size * 0.5f <= box;
}

TEST(TextFitTest, FitsRunsShrinksOrEndsInAnEllipsis) {
    struct Case {
        std::string text;
        float box;
        bool marquee;
        bool ellipsis;
        TextFitKind kind;
        int size;
        std::string shown;
    };
    const std::string E = TextFit::ELLIPSIS;
    const std::vector<Case> cases = {
        {"Neon Run", 200, false, true, TextFitKind::Fits, 40, "Neon Run"},        // 8 x 20 = 160
        {"Neon Run", 160, false, true, TextFitKind::Fits, 40, "Neon Run"},        // exactly as wide
        {"Neon Run", 100, true, true, TextFitKind::Marquee, 40, "Neon Run"},      // a marquee runs it
        {"Neon Run", 140, false, true, TextFitKind::Shrink, 35, "Neon Run"},      // 8 x 17.5 = 140
        {"Neon Run", 113, false, true, TextFitKind::Shrink, 28, "Neon Run"},      // the minimum, 28
        {"Neon Run", 100, false, true, TextFitKind::Ellipsis, 28, "Neon R" + E},  // 7 x 14 = 98
        {"Neon Run", 90, false, true, TextFitKind::Ellipsis, 28, "Neon" + E},     // the space before it goes
        {"Neon Run", 100, false, false, TextFitKind::Shrink, 28, "Neon Run"},     // several lines: never cut
        {"Copper Sky at Night", 112, false, true, TextFitKind::Ellipsis, 28, "Copper" + E},
        {"\xC3\x89t\xC3\xA9 Long Title", 80, false, true, TextFitKind::Ellipsis, 28, "\xC3\x89t\xC3\xA9" + E},
        {"Neon Run", 10, false, true, TextFitKind::Ellipsis, 28, E},  // not one letter fits
        {"", 10, false, true, TextFitKind::Fits, 40, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.box));
        const TextFitResult r = TextFit::Fit(c.text, 40, TextFit::ReadableMinimum(40), c.marquee, c.ellipsis,
                                             [&](std::string_view t, int size) { return Monospace(t, size, c.box); });
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.fontSize, c.size);
        EXPECT_EQ(r.text, c.shown);
    }
    EXPECT_EQ(TextFit::ReadableMinimum(40), 28);
    EXPECT_EQ(TextFit::ReadableMinimum(10), 9);
    EXPECT_EQ(TextFit::ReadableMinimum(6), 6);
}

class LabelFitTest : public UITest {};

// Labels drawn with the real font at the window's scale never run past their box.
TEST_F(LabelFitTest, ADrawnLabelKeepsItsTextInsideItsBox) {
    struct Case {
        std::string text;
        bool marquee;
        TextFitKind kind;
    };
    const std::vector<Case> cases = {
        {"PLAY", false, TextFitKind::Fits},
        {"Search songs or", false, TextFitKind::Shrink},
        {"Search songs or singers by name", false, TextFitKind::Ellipsis},
        {"Search songs or singers by name", true, TextFitKind::Marquee},
    };
    canvas->SetScaleFactor(0.625f);  // the default window's scale
    RectTransform* box = MakeRect("Box", root, {10, 10}, {320, 60});
    auto* label = box->gameObject()->AddComponent<Label>();
    label->fontSize = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        label->SetText(c.text);
        label->marquee = c.marquee;
        Render();
        EXPECT_EQ(label->lastFit(), c.kind);
        EXPECT_EQ(label->OverflowsBox(), false);
        TextSettings s;
        s.fontSize = label->drawnFontSize();
        const float width = Text::Measure(label->drawnText(), s).x;
        if (c.marquee) {
            EXPECT_GT(width, 320 * 0.625f);
        } else {
            EXPECT_LE(width, 320 * 0.625f + 0.5f);
            EXPECT_GE(label->drawnFontSize(), TextFit::ReadableMinimum(25));  // 40 units at 0.625
        }
        if (c.kind == TextFitKind::Ellipsis) {
            const std::string& shown = label->drawnText();
            EXPECT_EQ(shown.substr(shown.size() - 3), TextFit::ELLIPSIS);
        }
    }
}

}  // namespace
}  // namespace engine::testing
