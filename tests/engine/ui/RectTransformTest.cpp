/*
 * Checks the arithmetic that turns anchors, pivot, anchored position and size into world
 * rectangles, and back again when a parent resizes, a local position is written or the parent
 * changes. Results are read straight after the setters, without running a frame, so values must be
 * up to date on the next read. The origin is at the lower left and y points up. The last test adds
 * the canvas, whose scale factor separates layout units from screen pixels.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"

namespace engine::testing {
namespace {

class RectTransformTest : public UITest {};

// sizeDelta is added to the span between the anchors, so it is the full size when the anchors
// coincide and may be negative when they are apart.
struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedWorld;  // in a 200 x 100 parent whose lower-left corner is at (50, 60)
};

TEST_F(RectTransformTest, PlacesByAnchorsPivotAndSize) {
    // Two rows worked through: the inset one is 200 - 20 = 180 by 100 - 10 = 90 around the
    // parent's centre (150, 110), giving a corner at (60, 65). The top strip hangs by its top
    // edge, 5 below the parent's top of 160, so it spans 125 to 155 at full width.
    const PlacementCase cases[] = {
        {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {130, 100, 40, 20}},
        {"corner anchored with offset", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {40, 20}, {60, 65, 40, 20}},
        {"top-right pivot", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 20}, {210, 140, 40, 20}},
        {"stretched with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {60, 65, 180, 90}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 30}, {50, 125, 200, 30}},
    };
    RectTransform* parent = MakeRect("parent", nullptr, {50, 60}, {200, 100});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rt = AsRectTransform(GameObject::CreateWith<RectTransform>(c.name, parent)->transform());
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        Rect w = rt->WorldRect();
        EXPECT_FLOAT_EQ(w.x, c.expectedWorld.x);
        EXPECT_FLOAT_EQ(w.y, c.expectedWorld.y);
        EXPECT_FLOAT_EQ(w.width, c.expectedWorld.width);
        EXPECT_FLOAT_EQ(w.height, c.expectedWorld.height);
        // Local and world width agree because the canvas scale is 1 here; the canvas test below
        // shows them differing.
        EXPECT_FLOAT_EQ(rt->width(), c.expectedWorld.width);
    }
}

TEST_F(RectTransformTest, WorldCornersRunClockwiseFromBottomLeft) {
    RectTransform* rt = MakeRect("r", nullptr, {10, 20}, {30, 40});
    // GetWorldCorners takes a bare pointer and fills four entries, so the array must have room for
    // four.
    Vector3 c[4];
    rt->GetWorldCorners(c);
    EXPECT_EQ(c[0], Vector3(10, 20, 0));
    EXPECT_EQ(c[1], Vector3(10, 60, 0));
    EXPECT_EQ(c[2], Vector3(40, 60, 0));
    EXPECT_EQ(c[3], Vector3(40, 20, 0));
}

TEST_F(RectTransformTest, ChildrenFollowWhenTheParentResizes) {
    RectTransform* parent = MakeRect("parent", nullptr, {0, 0}, {100, 100});
    auto* stretched = AsRectTransform(GameObject::CreateWith<RectTransform>("s", parent)->transform());
    stretched->StretchToParent();
    auto* topRight = AsRectTransform(GameObject::CreateWith<RectTransform>("tr", parent)->transform());
    topRight->SetAnchors({1, 1}, {1, 1});
    topRight->SetPivot({1, 1});
    topRight->SetSizeDelta({10, 10});
    topRight->SetAnchoredPosition({0, 0});

    parent->SetSizeDelta({300, 200});
    // The stretched child takes the new size, while the pinned one keeps its 10 x 10 and moves
    // with the corner to 300 - 10 and 200 - 10. Its anchored position stays zero, since that is
    // measured from the anchor.
    EXPECT_EQ(stretched->WorldRect(), (Rect{0, 0, 300, 200}));
    EXPECT_EQ(topRight->WorldRect(), (Rect{290, 190, 10, 10}));
    EXPECT_EQ(topRight->anchoredPosition(), Vector2(0, 0));
}

TEST_F(RectTransformTest, OffsetsAndDirectLocalWritesKeepAnchoredValuesInStep) {
    RectTransform* parent = MakeRect("parent", nullptr, {0, 0}, {200, 100});
    auto* rt = AsRectTransform(GameObject::CreateWith<RectTransform>("r", parent)->transform());
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -5});
    // Offsets count from the matching anchor corner: width 200 - 10 - 30 = 160, height 100 - 20 -
    // 5 = 75.
    EXPECT_EQ(rt->WorldRect(), (Rect{10, 20, 160, 75}));
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->offsetMax(), Vector2(-30, -5));

    // A tween or a drag writes the local position: the anchored position moves along, and a
    // later resize of the parent keeps that shift.
    Vector3 lp = rt->localPosition();
    // Both offsets shift by (7, -3) and the size stays: offsetMin goes from (10, 20) to (17, 17),
    // offsetMax from (-30, -5) to (-23, -8). After the resize the width is therefore 400 - 17 - 23
    // = 360.
    rt->SetLocalPosition(lp + Vector3(7, -3, 0));
    EXPECT_EQ(rt->offsetMin(), Vector2(17, 17));
    parent->SetSizeDelta({400, 100});
    EXPECT_EQ(rt->WorldRect(), (Rect{17, 17, 360, 75}));
}

TEST_F(RectTransformTest, ReparentingKeepsLocalValuesOrWorldPosition) {
    RectTransform* a = MakeRect("a", nullptr, {0, 0}, {100, 100});
    RectTransform* b = MakeRect("b", nullptr, {200, 300}, {100, 100});
    RectTransform* child = MakeRect("child", a, {10, 10}, {20, 20});

    // With false the anchored (10, 10) is kept and now counts from the corner of b at (200, 300).
    child->SetParent(b, false);  // a template dropped under a new parent: same anchored values
    EXPECT_EQ(child->WorldRect(), (Rect{210, 310, 20, 20}));
    child->SetParent(a, true);  // moved keeping its place on screen
    EXPECT_EQ(child->WorldRect(), (Rect{210, 310, 20, 20}));
    // Since a has its corner at the origin, the anchored position equals the world position, even
    // though that lies outside a's 100 x 100.
    EXPECT_EQ(child->anchoredPosition(), Vector2(210, 310));
}

TEST_F(RectTransformTest, CanvasCoversTheScreenAndScalesFromItsReferenceResolution) {
    EXPECT_EQ(root->WorldRect(), (Rect{0, 0, 400, 600}));
    Screen::SetSize(800, 1200);
    // Makes the canvas take up the new screen size at once instead of waiting for a frame.
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(root->WorldRect(), (Rect{0, 0, 800, 1200}));
    canvas->SetScaleFactor(2.0f);
    // The world rectangle stays in pixels, so 800 pixels at scale 2 are 400 units. The child below
    // goes the other way, each of its numbers doubled.
    EXPECT_FLOAT_EQ(root->width(), 400);  // canvas units
    RectTransform* r = MakeRect("r", nullptr, {10, 10}, {50, 50});
    EXPECT_EQ(r->WorldRect(), (Rect{20, 20, 100, 100}));
}

}  // namespace
}  // namespace engine::testing
