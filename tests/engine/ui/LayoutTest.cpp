/*
 * Builds panels with layout groups or fitters, triggers a layout pass and compares the resulting
 * rectangles with hand-worked sums. Most cases force the pass through LayoutRebuilder, one relies
 * on the pass that a frame makes, and the aspect fitter is called directly. World y points up, so
 * stacking from the top means subtracting from the panel's height.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::testing {
namespace {

class LayoutTest : public UITest {
protected:
    // The 10 x 10 size is a placeholder that the group overwrites from the LayoutElement's values.
    // With the default flexH of -1 a child takes no share of spare height, as the fixed child in
    // the flexible test shows.
    RectTransform* Child(RectTransform* parent, float prefW, float prefH, float flexH = -1) {
        RectTransform* rt = MakeRect("child", parent, {0, 0}, {10, 10});
        auto* e = rt->gameObject()->AddComponent<LayoutElement>();
        e->preferredWidthValue = prefW;
        e->preferredHeightValue = prefH;
        e->flexibleHeightValue = flexH;
        return rt;
    }
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
    RectTransform* panel = MakeRect("panel", nullptr, {0, 0}, {200, 400});
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: the width left for children is 200 - 10 - 20 = 170,
    // and the first child starts 5 below the top.
    group->padding = {10, 20, 5, 15};
    group->spacing = 4;
    // The preferred heights need 114 of the panel's 400; with expansion on, the spare 286 would be
    // shared out and the children would not keep 30 and 60.
    group->childForceExpandHeight = false;
    RectTransform* a = Child(panel, 50, 30);
    RectTransform* b = Child(panel, 80, 60);
    RectTransform* hidden = Child(panel, 80, 60);
    hidden->gameObject()->SetActive(false);  // inactive children take no room

    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_EQ(a->WorldRect(), (Rect{10, 400 - 5 - 30, 170, 30}));
    EXPECT_EQ(b->WorldRect(), (Rect{10, 400 - 5 - 30 - 4 - 60, 170, 60}));
    // A single gap of 4 is counted, so the hidden child adds neither height nor spacing. The
    // preferred width below takes the widest child, 80, plus the side padding.
    EXPECT_FLOAT_EQ(group->preferredHeight(), 5 + 30 + 4 + 60 + 15);
    EXPECT_FLOAT_EQ(group->preferredWidth(), 10 + 80 + 20);
}

TEST_F(LayoutTest, FlexibleChildrenShareTheSpareSpace) {
    RectTransform* panel = MakeRect("panel", nullptr, {0, 0}, {100, 200});
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    RectTransform* fixed = Child(panel, 10, 50);
    RectTransform* flex = Child(panel, 10, 20, 1);
    // Preferred heights use 50 + 20 = 70 of 200. The spare 130 goes to the one flexible child,
    // making it 20 + 130 = 150.
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_FLOAT_EQ(fixed->height(), 50);
    EXPECT_FLOAT_EQ(flex->height(), 150);
}

TEST_F(LayoutTest, HorizontalGroupAlignsUncontrolledChildren) {
    RectTransform* panel = MakeRect("panel", nullptr, {0, 0}, {300, 100});
    auto* group = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // With control off, the children keep the sizes given to MakeRect and the group just moves
    // them.
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    group->childAlignment = TextAnchor::MiddleRight;
    group->spacing = 10;
    RectTransform* a = MakeRect("a", panel, {0, 0}, {40, 20});
    RectTransform* b = MakeRect("b", panel, {0, 0}, {60, 40});
    Step();  // layouts also run every frame
    // The row is 40 + 10 + 60 = 110 wide and ends at the right edge, so it starts at 190. Each
    // child is centred by its own height: (100 - 20) / 2 = 40 and (100 - 40) / 2 = 30.
    EXPECT_EQ(a->WorldRect(), (Rect{300 - 110, 40, 40, 20}));
    EXPECT_EQ(b->WorldRect(), (Rect{300 - 60, 30, 60, 40}));
}

TEST_F(LayoutTest, FittersSizeTheirOwnRectangle) {
    RectTransform* panel = MakeRect("panel", nullptr, {0, 0}, {300, 100});
    panel->gameObject()->AddComponent<VerticalLayoutGroup>()->padding = {0, 0, 10, 10};
    auto* csf = panel->gameObject()->AddComponent<ContentSizeFitter>();
    csf->verticalFit = FitMode::PreferredSize;
    Child(panel, 10, 70);
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // The child's 70 plus 10 above and 10 below; the fitter shrinks the panel from its initial
    // 100.
    EXPECT_FLOAT_EQ(panel->height(), 90);

    struct Case {
        AspectMode mode;
        Vector2 expected;
    };
    // Each starts as 200 x 60 with ratio 2 under the 400 x 600 canvas. Kept width gives 200 / 2 =
    // 100, kept height gives 60 x 2 = 120. Fitting inside is limited by the width, 400 x 200;
    // covering the parent is limited by the height, 1200 x 600.
    const Case cases[] = {
        {AspectMode::WidthControlsHeight, {200, 100}},
        {AspectMode::HeightControlsWidth, {120, 60}},
        {AspectMode::FitInParent, {400, 200}},
        {AspectMode::EnvelopeParent, {1200, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        RectTransform* r = MakeRect("fit", nullptr, {0, 0}, {200, 60});
        auto* fitter = r->gameObject()->AddComponent<AspectRatioFitter>();
        fitter->aspectRatio = 2.0f;
        fitter->aspectMode = c.mode;
        fitter->UpdateRect();
        EXPECT_FLOAT_EQ(r->width(), c.expected.x);
        EXPECT_FLOAT_EQ(r->height(), c.expected.y);
        Object::DestroyImmediate(r->gameObject());
    }
}

}  // namespace
}  // namespace engine::testing
