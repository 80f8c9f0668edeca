/*
 * Builds small UI hierarchies, renders them and reads pixels back to check order, clipping,
 * fading, fills, text and the debug GUI. A test sets up its objects, calls Step where input or
 * layout needs a frame, then Render, and only then looks at pixels. One test skips rendering and
 * inspects the list that UISystem::CollectGraphics hands over. Screen coordinates grow upwards
 * from the bottom-left corner, while DebugGui rectangles are measured downwards from the top.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RecycledListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/samples/UISample.h"
#include "tests/engine/TempFolder.h"

namespace engine::testing {
namespace {

class DrawingTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The clear colour is shared static state, and LitPixels counts against black, so it is
        // set for every test after the base set-up.
        RenderPipeline::clearColor = Color::black();
    }
    // Pixels that differ from the black background inside `r`.
    int LitPixels(Rect r) const {
        // The right and top edges are exclusive, so a 200 x 200 rectangle visits exactly 40000
        // pixels.
        int n = 0;
        for (int y = int(r.y); y < int(r.yMax()); ++y)
            for (int x = int(r.x); x < int(r.xMax()); ++x) {
                // The channels are summed as int, so white gives 765 without wrapping. The
                // threshold of 60 ignores faint traces close to black.
                Color32 c = Pixel(x, y);
                n += (c.r + c.g + c.b) > 60;
            }
        return n;
    }
    const Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};
};

TEST_F(DrawingTest, ImagesDrawInHierarchyOrderAtTheirRectangles) {
    MakeImage("red", nullptr, {20, 30}, {100, 50}, Color::red());
    MakeImage("green", nullptr, {70, 30}, {100, 50}, Color::green());  // later sibling: on top
    Render();
    // The images overlap for x from 70 to 119, so the probe at 100 settles the drawing order. The
    // others hit red alone, green alone, the space right of green's edge at 170 and the space
    // above the top edge at 80.
    EXPECT_TRUE(Near(Pixel(25, 35), kRed));
    EXPECT_TRUE(Near(Pixel(100, 60), kGreen));
    EXPECT_TRUE(Near(Pixel(165, 75), kGreen));
    EXPECT_TRUE(Near(Pixel(175, 60), kBlack));
    EXPECT_TRUE(Near(Pixel(50, 85), kBlack));
}

TEST_F(DrawingTest, ScrollViewContentIsClippedToTheViewport) {
    RectTransform* view = MakeRect("view", nullptr, {50, 100}, {200, 200});
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = MakeRect("content", view, {0, 0}, {200, 600});
    scroll->content = content;
    // On screen the row covers x 50 to 350 and y 250 to 350, while the view ends at 250 and 300.
    MakeImage("row", content, {0, 150}, {300, 100}, Color::red());  // wider than the view and half above it
    Render();
    EXPECT_TRUE(Near(Pixel(100, 260), kRed));    // inside the view
    EXPECT_TRUE(Near(Pixel(100, 320), kBlack));  // above the view's top edge (300)
    EXPECT_TRUE(Near(Pixel(280, 260), kBlack));  // right of the view's edge (250)
    // What is left of the row is 200 wide and 50 high. The count can be exact because every edge
    // falls on a whole pixel.
    EXPECT_EQ(LitPixels({50, 100, 200, 200}), 200 * 50);
}

TEST_F(DrawingTest, CanvasGroupAlphaFadesItsSubtree) {
    RectTransform* panel = MakeRect("panel", nullptr, {0, 0}, {200, 200});
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    MakeImage("img", panel, {10, 10}, {50, 50}, Color::white());
    Render();
    // White at half alpha over black comes to about 128, though the group sits on the parent and
    // not on the image.
    Color32 c = Pixel(30, 30);
    EXPECT_NEAR(c.r, 128, 8);
}

TEST_F(DrawingTest, TheWalkTakesTheGroupsMasksAndGraphicsThatAreOn) {
    RectTransform* outer = MakeRect("outer", nullptr, {0, 0}, {300, 300});
    auto* outerGroup = outer->gameObject()->AddComponent<CanvasGroup>();
    // Alpha and raycast blocking are both changed on the outer group, so the cases below show
    // whether each is inherited.
    outerGroup->alpha = 0.5f;
    outerGroup->blocksRaycasts = false;
    std::map<std::string, Transform*> parents;
    auto groupUnder = [&](const char* name) {
        RectTransform* r = MakeRect(name, outer, {0, 0}, {100, 100});
        parents[name] = r;
        return r->gameObject()->AddComponent<CanvasGroup>();
    };
    groupUnder("inner")->alpha = 0.5f;
    CanvasGroup* reset = groupUnder("reset");
    reset->alpha = 0.75f;
    reset->ignoreParentGroups = true;
    CanvasGroup* off = groupUnder("off");
    off->alpha = 0.125f;
    // A disabled group must count for nothing: its image keeps the outer 0.5 instead of 0.5 x
    // 0.125.
    off->SetEnabled(false);
    RectTransform* masked = MakeRect("masked", outer, {10, 20}, {50, 60});
    masked->gameObject()->AddComponent<RectMask2D>();
    RectTransform* unmasked = MakeRect("unmasked", outer, {10, 20}, {50, 60});
    unmasked->gameObject()->AddComponent<RectMask2D>()->SetEnabled(false);
    parents["masked"] = masked;
    parents["unmasked"] = unmasked;
    struct Case {
        const char* parent;
        float alpha;
        bool blocks, clipped;
    };
    // Alphas multiply down the tree, so inner gets 0.5 x 0.5 = 0.25. The reset group ignores its
    // parents and keeps its own 0.75, and it blocks raycasts again. A mask clips only while it is
    // enabled.
    const Case cases[] = {
        {"inner", 0.25f, false, false}, {"reset", 0.75f, true, false},    {"off", 0.5f, false, false},
        {"masked", 0.5f, false, true},  {"unmasked", 0.5f, false, false},
    };
    // Filled in the order of the cases, so images[i] belongs to cases[i] in the check below.
    std::vector<Image*> images;
    for (const Case& c : cases) {
        images.push_back(
            MakeImage(std::string("img-") + c.parent, parents.at(c.parent), {0, 0}, {20, 20}, Color::white()));
    }
    Image* switchedOff = MakeImage("switched-off", outer, {0, 0}, {20, 20}, Color::white());
    switchedOff->SetEnabled(false);
    Image* destroyed = MakeImage("destroyed", outer, {0, 0}, {20, 20}, Color::white());
    // No frame is stepped between this call and the collection, so the walk itself has to leave
    // out a graphic that is only marked for destruction.
    Object::Destroy(destroyed);

    const auto& items = UISystem::CollectGraphics();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].parent);
        auto it =
            std::find_if(items.begin(), items.end(), [&](const UISystem::Item& x) { return x.graphic == images[i]; });
        ASSERT_NE(it, items.end());
        EXPECT_FLOAT_EQ(it->alpha, cases[i].alpha);
        EXPECT_EQ(it->blocksRaycasts, cases[i].blocks);
        EXPECT_EQ(it->hasClip, cases[i].clipped);
        if (cases[i].clipped) {
            EXPECT_EQ(it->clip, masked->WorldRect());
        }
    }
    for (const UISystem::Item& x : items) {
        EXPECT_NE(x.graphic, switchedOff);
        EXPECT_NE(x.graphic, destroyed);
    }
}

TEST_F(DrawingTest, RadialFillCoversItsShareOfTheRectangle) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Vector2 filled, empty;
    };
    // The image spans 100 to 200 on both axes with its centre at 150, 150. Each case names one
    // point the fill must cover and one it must leave black; the horizontal fill of 0.3 ends at x
    // = 130, between its two points.
    const Case cases[] = {
        {FillMethod::Radial360, 2, 0.25f, {170, 170}, {130, 170}},  // from the top, clockwise: upper right
        {FillMethod::Radial360, 0, 0.5f, {130, 130}, {170, 130}},   // from the bottom, clockwise: left half
        {FillMethod::Radial90, 0, 0.5f, {105, 180}, {180, 105}},    // bottom-left corner: upper-left half
        {FillMethod::Horizontal, 0, 0.3f, {110, 150}, {150, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method));
        Image* img = MakeImage("fill", nullptr, {100, 100}, {100, 100}, Color::red());
        img->type = ImageType::Filled;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        Render();
        EXPECT_TRUE(Near(Pixel(int(c.filled.x), int(c.filled.y)), kRed));
        EXPECT_TRUE(Near(Pixel(int(c.empty.x), int(c.empty.y)), kBlack));
        int lit = LitPixels({100, 100, 100, 100});
        // The share of 10000 pixels may be off by 300, which leaves room for slanted edges: a fill
        // of 0.25 must light 2200 to 2800.
        EXPECT_NEAR(lit, 10000 * c.amount, 10000 * 0.03f);
        // Removed at once, because the next case draws in the same place and would otherwise show
        // this image too.
        Object::DestroyImmediate(img->gameObject());
    }
}

TEST_F(DrawingTest, LabelTextIsDrawnInsideItsRectangle) {
    auto* label = MakeRect("label", nullptr, {20, 400}, {300, 60})->gameObject()->AddComponent<Label>();
    label->SetText("<b>Hello</b> <color=#00FF00>world</color>");
    label->fontSize = 32;
    label->alignment = TextAnchor::MiddleLeft;
    Render();
    // Only a lower bound, since the exact number of lit pixels depends on the glyph shapes.
    EXPECT_GT(LitPixels({20, 400, 300, 60}), 150);
    EXPECT_EQ(LitPixels({0, 300, 400, 90}), 0);  // nothing spills below
    bool green = false;
    // Looks for a strongly green pixel with little red. White text can't pass, as its red is as
    // high as its green.
    for (int x = 100; x < 320 && !green; ++x)
        for (int y = 400; y < 460 && !green; ++y) green = Pixel(x, y).g > 150 && Pixel(x, y).r < 80;
    EXPECT_TRUE(green) << "the colour tag was not applied";
    EXPECT_GT(label->preferredWidth(), 100);
}

TEST_F(DrawingTest, DebugGuiButtonsAndSlidersAnswerThePointerAndDrawOnTop) {
    int pressed = 0;
    float value = 0.5f;
    // The callback captures locals by reference and runs again for later frames. The slider takes
    // the current value and returns the new one, so the value has to be assigned back on every
    // call.
    DebugGui::AddCallback([&] {
        DebugGui::backgroundColor = Color::red();
        if (DebugGui::Button({10, 10, 100, 25}, "Press")) ++pressed;
        DebugGui::backgroundColor = Color::black();
        value = DebugGui::HorizontalSlider({15, 600 - 60, 370, 40}, value, 0, 1);
        DebugGui::Box({10, 600 - 30, 380, 25}, "VALUE");
    });
    MakeImage("under", nullptr, {0, 0}, {400, 600}, Color::blue());
    // The button is 10 px below the top-left corner: screen y 590 .. 565.
    PointerInput::Click({50, 578});
    Step();
    EXPECT_EQ(pressed, 1);
    // A second frame without new input: the click must have been used up and not count again.
    Step();
    EXPECT_EQ(pressed, 1);

    // The slider starts at x = 15 and is 370 wide, so 0.8 of the way is x = 311. Its top is 540
    // down from the top of a 600 high screen, which puts it at y 20 to 60 with the pointer in the
    // middle.
    PointerInput::Down({15 + 370 * 0.8f, 40});
    Step();
    EXPECT_NEAR(value, 0.8f, 0.01f);
    PointerInput::Up({15 + 370 * 0.8f, 40});
    Step();

    Render();
    Color32 button = Pixel(50, 578);
    EXPECT_GT(button.r, 60);
    EXPECT_LT(button.b, 60);  // drawn over the blue image
}

TEST_F(DrawingTest, SampleSceneButtonAndListSavedFrame) {
    // The fixture's canvas goes first so that the sample's own scene is the only one drawn and
    // clicked.
    Object::DestroyImmediate(canvas->gameObject());
    Screen::SetSize(540, 960);
    UISample* sample = UISampleBuilder::Build(1000);
    Step();
    // Click the button (centred 200 units below the top at half scale: y = 960 - 100 - 35).
    PointerInput::Click({270, 960 - 135});
    Step();
    EXPECT_EQ(sample->clicks, 1);
    // Jump part-way down: the rows in view are reused, not made again.
    const int rowsMade = sample->list->createdRowCount();
    sample->list->MovePanelToItemIndex(40, 30);
    Step();
    // One more row is allowed, since the new position can bring an extra, partly visible row into
    // view. Making a fresh set of rows for the jump would go past this limit.
    EXPECT_LE(sample->list->createdRowCount(), rowsMade + 1);

    // The documentation picture when TOLVA_DOCS_DIR is set, else a file of the test's own.
    const testkit::FramePicture picture("engine-ui.png");
    ASSERT_TRUE(Screenshot::SaveFrame(picture.string()));
    Render();
    // The list's rows sit inside the masked area and text is drawn on them.
    EXPECT_GT(LitPixels({20, 20, 500, 500}), 10000);
}

}  // namespace
}  // namespace engine::testing
