/*
 * Checks the general UI components one by one, then the automatic scrolling of a list. Components
 * are set up on inactive objects and switched on afterwards, so their enable code finds its
 * references and settings filled in. Many tests run a table of cases placed on both sides of a
 * limit, with a new object for each case. The scrolling tests share a fixture that builds a list
 * with simple geometry, so the expected positions can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/ui/ImageSwitcher.h"
#include "base/ui/MyToggle.h"
#include "base/ui/RoundSlider.h"
#include "base/ui/ScrollEndDrag.h"
#include "base/ui/ScrollRectAutoScroll.h"
#include "base/ui/ScrollViewExtend.h"
#include "base/ui/VisibilityComponents.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/base/ui/UIKitTestScene.h"

using engine::GameObject;
using engine::Vector2;

namespace {

// Sprites are told apart by pointer in the checks, so the texture needs no content.
engine::SpritePtr MakeSprite(const std::string& name) {
    return engine::Sprite::Create(engine::Texture::Create(4, 4), {}, {0.5f, 0.5f}, 100.0f, {}, name);
}

class GeneralComponentsTest : public UIKitTest {};

TEST_F(GeneralComponentsTest, ImageSwitcherFallsBackToTheDefaultAndShowsARecycledImageAgain) {
    auto a = MakeSprite("a"), b = MakeSprite("b"), fallback = MakeSprite("default");
    GameObject* go = MakeInactive("Icon");
    auto* image = go->AddComponent<engine::Image>();
    auto* switcher = go->AddComponent<ImageSwitcher>();
    // The gap at index 1 is deliberate: an empty entry must lead to the default just as the
    // indexes -1 and 3 outside the list do.
    switcher->_sprites = {a, nullptr, b};
    switcher->_defaultSprite = fallback;
    go->SetActive(true);

    struct Case {
        int index;
        engine::SpritePtr shown;
    } cases[] = {{0, a}, {2, b}, {1, fallback}, {-1, fallback}, {3, fallback}};
    for (const Case& c : cases) {
        switcher->Set(c.index);
        EXPECT_EQ(image->sprite, c.shown) << c.index;
    }

    // Without a default the image is switched off; the next row that sets it shows it again.
    switcher->_defaultSprite = nullptr;
    // With neither a sprite nor a default to show, the component disables the Image instead of
    // leaving the last picture visible.
    switcher->SetDefault();
    EXPECT_FALSE(image->enabled());
    switcher->Set(0);
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(image->sprite, a);

    // Clear empties the list as well as the image, so an index that worked before no longer has a
    // sprite behind it.
    switcher->Clear();
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_TRUE(switcher->_sprites.empty());
}

TEST_F(GeneralComponentsTest, ImageSwitcherWithoutAnImageDisablesItself) {
    std::vector<std::string> lines;
    // The sink stores copies, because a string_view need not stay valid after the call. It
    // captures lines by reference and is removed as soon as activation is over.
    const int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    GameObject* go = MakeInactive("NoImage");
    auto* switcher = go->AddComponent<ImageSwitcher>();
    go->SetActive(true);
    engine::Log::RemoveSink(sink);
    EXPECT_FALSE(switcher->enabled());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("ImageSwitcher requires an Image component!"), std::string::npos);
    // These calls have no expectation after them: the check is that they return normally although
    // there is no Image to write to.
    switcher->Set(0);
    switcher->SetDefault();
}

// Below the threshold the small ring shows value / threshold, so 0.25 of 0.5 fills it by half.
// From the threshold on, 0.5 included, the large ring takes over. With a threshold of 0 and a
// value of -0.5 that quotient has no finite result, and the fill has to be 0.
TEST_F(GeneralComponentsTest, RoundSliderSwitchesRingsAtTheThreshold) {
    struct Case {
        float threshold, value;
        bool large;
        float fill;
    } cases[] = {{0.5f, 0.25f, false, 0.5f}, {0.5f, 0.5f, true, 0}, {0.5f, 0.9f, true, 0},
                 {0.0f, 0.0f, true, 0},      {0.0f, 0.7f, true, 0}, {0.0f, -0.5f, false, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.threshold) + " " + std::to_string(c.value));
        GameObject* go = MakeInactive("Round");
        auto* slider = go->AddComponent<engine::Slider>();
        // Both rings start inactive, so the one that is visible later must have been switched on
        // by the component.
        auto* small = MakeInactive("Small", go->transform())->AddComponent<engine::Image>();
        auto* large = MakeInactive("Large", go->transform())->AddComponent<engine::Image>();
        auto* round = go->AddComponent<RoundSlider>();
        round->_slider = slider;
        round->_smallFill = small;
        round->_largeFill = large;
        round->_threshHold = c.threshold;
        go->SetActive(true);
        round->SetValue(c.value);
        EXPECT_EQ(large->gameObject()->activeSelf(), c.large);
        EXPECT_EQ(small->gameObject()->activeSelf(), !c.large);
        // The fill of the large ring is not checked; the zeros in those rows of the table are only
        // fillers.
        if (!c.large) {
            EXPECT_FLOAT_EQ(small->fillAmount, c.fill);
        }
        // The value comes back as it was set, even the -0.5 below zero.
        EXPECT_FLOAT_EQ(round->Value(), c.value);
    }
}

TEST_F(GeneralComponentsTest, ShowHideInEnableRevertsToTheStatesAtCreation) {
    GameObject* both = MakeInactive("Both");
    both->SetActive(true);
    GameObject* shown = MakeInactive("Shown");
    GameObject* host = MakeInactive("Host");
    auto* c = host->AddComponent<ShowHideInEnable>();
    c->_revertStateWhenHideMe = true;
    // One object is in both lists to fix the order of the two passes. It starts active and the
    // other inactive, so each changes on enabling and has something to go back to.
    c->_showObjects = {both, shown};
    c->_hideObjects = {both};
    host->SetActive(true);
    EXPECT_FALSE(both->activeSelf());  // the hide list is applied last
    EXPECT_TRUE(shown->activeSelf());
    // Switching the host off puts back the recorded states, not the opposite of each list: the
    // first object returns to active and the second to inactive.
    host->SetActive(false);
    EXPECT_TRUE(both->activeSelf());
    EXPECT_FALSE(shown->activeSelf());
}

TEST_F(GeneralComponentsTest, StepsApplyInRangeAndRefuseOthers) {
    GameObject* a = MakeInactive("A");
    GameObject* b = MakeInactive("B");
    a->SetActive(true);
    b->SetActive(true);
    GameObject* host = MakeInactive("Steps");
    auto* steps = host->AddComponent<ShowHideObjectsByStep>();
    steps->data = {{"first", {a->transform()}, {}}, {"second", {b->transform()}, {}}};
    steps->hideAllObjIfNotInActiveStep = true;
    host->SetActive(true);
    // The first step of the data is applied without a call to SetStep, so A is shown and B hidden
    // after this step.
    Step();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // Moves from step 0 to step 1. A belongs to the step just left, and
    // hideAllObjIfNotInActiveStep is what hides it.
    steps->NextStep(true);
    EXPECT_EQ(steps->curStep, 1);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    steps->NextStep(true);  // past the last step: nothing
    // A negative index is refused in the same way: curStep and the visible objects stay as they
    // were.
    steps->SetStep(-1, true);
    EXPECT_EQ(steps->curStep, 1);
    EXPECT_TRUE(b->activeSelf());
}

TEST_F(GeneralComponentsTest, MyToggleFollowsTheToggleAtStart) {
    GameObject* on = MakeInactive("On");
    GameObject* off = MakeInactive("Off");
    GameObject* host = MakeInactive("Toggle");
    auto* toggle = host->AddComponent<engine::Toggle>();
    // Set silently and before MyToggle exists, so no change event can reach it. It has to read the
    // toggle's state by itself at start.
    toggle->SetIsOnWithoutNotify(true);
    auto* my = host->AddComponent<MyToggle>();
    my->_toggle = toggle;
    my->_checkedObjects = {on};
    my->_uncheckObjects = {off};
    host->SetActive(true);
    Step();
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    // Called directly while the toggle itself stays on, so the objects must follow the argument
    // and not the toggle's own state.
    my->OnValueChanged(false);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
}

// The distance is measured along x from press to release. From 300 to 280 is 20 pixels and counts
// as a drag to the left, to 281 is 19 and raises nothing, and to 320 is 20 to the right.
TEST_F(GeneralComponentsTest, ScrollEndDragNeedsTwentyPixels) {
    struct Case {
        float press, release;
        // An empty optional means that the event was not raised, which keeps that case apart from
        // an event with two false arguments.
        std::optional<std::pair<bool, bool>> raised;
    } cases[] = {{300, 280, std::pair{true, false}}, {300, 281, std::nullopt}, {300, 320, std::pair{false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.release);
        GameObject* go = MakeInactive("Drag");
        auto* drag = go->AddComponent<ScrollEndDrag>();
        std::optional<std::pair<bool, bool>> raised;
        drag->OnEndDragEvent = [&](bool left, bool second) { raised = std::pair{left, second}; };
        go->SetActive(true);
        pointer.pressPosition = {c.press, 100};
        pointer.position = {c.release, 100};
        drag->OnEndDrag(pointer);
        EXPECT_EQ(raised, c.raised);
    }
}

TEST_F(GeneralComponentsTest, ScrollViewExtendNeedsMoreThanFiveUnitsOfOverflow) {
    struct Case {
        float contentHeight;
        bool enabled;
    } cases[] = {{605.0f, false}, {605.01f, true}, {400.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contentHeight);
        GameObject* go = MakeInactive("Scroll");
        Rect(go)->SetSizeDelta({400, 600});
        auto* scroll = go->AddComponent<engine::ScrollRect>();
        auto* content = Rect(MakeInactive("Content", go->transform()));
        content->gameObject()->SetActive(true);
        content->SetSizeDelta({400, c.contentHeight});
        scroll->content = content;
        go->AddComponent<ScrollViewExtend>()->_disableIfNotNecessary = true;
        go->SetActive(true);
        Step(2);
        EXPECT_EQ(scroll->enabled(), c.enabled);
    }
}

// Build can run several times in one test. The single pointers then refer to the newest list, but
// rows grows, so it has to be cleared before another Build.
class AutoScrollTest : public UIKitTest {
protected:
    // A 400 x 600 vertical list of 20 rows of 100 held at the top of its viewport, and a
    // target point 300 below the viewport's top.
    void Build(float contentHeight, bool inertia, engine::MovementType movement) {
        GameObject* go = MakeInactive("Scroll");
        Rect(go)->SetSizeDelta({400, 600});
        viewImage = go->AddComponent<engine::Image>();
        scroll = go->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        scroll->inertia = inertia;
        scroll->movementType = movement;
        content = Rect(MakeInactive("Content", go->transform()));
        content->SetAnchors({0, 1}, {1, 1});
        // Anchored and pivoted at the top, the content's anchored y equals the distance scrolled:
        // 0 at the top and contentHeight - 600 at the end, which is 1400 for a height of 2000.
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, contentHeight});
        content->SetAnchoredPosition({0, 0});
        content->gameObject()->SetActive(true);
        for (int i = 0; i < 20; ++i) {
            auto* row = Rect(MakeInactive("Row" + std::to_string(i), content->transform()));
            row->SetAnchors({0.5f, 1}, {0.5f, 1});
            // Row i lies 100 * i below the top of the content. There are 20 rows whatever
            // contentHeight is, so with a height of 400 the later ones lie outside the content.
            row->SetAnchoredPosition({0, -100.0f * static_cast<float>(i)});
            row->gameObject()->SetActive(true);
            rows.push_back(row);
        }
        scroll->content = content;
        auto* target = Rect(MakeInactive("Target", go->transform()));
        target->SetAnchors({0.5f, 1}, {0.5f, 1});
        // Bringing row i to this point takes a scroll of 100 * i - 300 before clamping.
        target->SetAnchoredPosition({0, -300});
        target->gameObject()->SetActive(true);
        auto_ = go->AddComponent<ScrollRectAutoScroll>();
        auto_->targetPoint = target;
        go->SetActive(true);
        Step();
    }

    engine::Image* viewImage = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    std::vector<engine::RectTransform*> rows;
    ScrollRectAutoScroll* auto_ = nullptr;
};

TEST_F(AutoScrollTest, AnimatedMoveBringsTheRowToTheTargetAndGivesTheViewBack) {
    struct Case {
        bool inertia;
        engine::MovementType movement;
        engine::MovementType after;
    } cases[] = {{true, engine::MovementType::Elastic, engine::MovementType::Elastic},
                 {false, engine::MovementType::Elastic, engine::MovementType::Elastic},
                 {true, engine::MovementType::Unrestricted, engine::MovementType::Clamped}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.inertia) + " " + std::to_string(static_cast<int>(c.movement)));
        rows.clear();
        Build(2000, c.inertia, c.movement);
        int completed = 0;
        auto_->MoveChildToTargetPoint(rows[10], false, [&] { ++completed; });
        // During the move inertia is off, movement is clamped and the image takes no raycasts, so
        // neither the view's own motion nor a touch can disturb the tween.
        EXPECT_FALSE(scroll->inertia);
        EXPECT_EQ(scroll->movementType, engine::MovementType::Clamped);
        EXPECT_FALSE(viewImage->raycastTarget);
        StepSeconds(0.2f);
        EXPECT_EQ(completed, 1);
        // Row 10 lies 1000 below the top and the target 300, so the content ends at 700.
        EXPECT_NEAR(content->anchoredPosition().y, 700.0f, 0.01f);
        // The settings are checked only after a further 0.15 s, because the completion may run
        // before the view is given back.
        StepSeconds(0.15f);
        EXPECT_EQ(scroll->inertia, c.inertia);
        EXPECT_EQ(scroll->movementType, c.after);
        EXPECT_TRUE(viewImage->raycastTarget);
    }
}

TEST_F(AutoScrollTest, ClampsAndSkipsMovesShorterThanOneUnit) {
    struct Case {
        float contentHeight;
        int row;
        float y;
    } cases[] = {{2000, 19, 1400}, {2000, 1, 0}, {400, 10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        rows.clear();
        Build(c.contentHeight, true, engine::MovementType::Elastic);
        bool done = false;
        // No step follows, so with true as the second argument both the position and the
        // completion must be there when the call returns.
        auto_->MoveChildToTargetPoint(rows[static_cast<size_t>(c.row)], true, [&] { done = true; });
        EXPECT_TRUE(done);
        EXPECT_NEAR(content->anchoredPosition().y, c.y, 0.01f);
    }
    // Already in place: nothing moves or changes, and the completion runs at once.
    bool done = false;
    // Works on the list left by the last case, whose height of 400 keeps the content at 0, so row
    // 10 gives no distance to cover.
    auto_->MoveChildToTargetPoint(rows[10], true, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(scroll->inertia);
    EXPECT_FALSE(auto_->IsMoving());
}

TEST_F(AutoScrollTest, SwitchingOffMidScrollLeavesTheViewAsItWas) {
    Build(2000, true, engine::MovementType::Elastic);
    // The completion is optional, and an empty function is accepted. Even this immediate move
    // takes the view over for a while, as the inertia check after it shows.
    auto_->MoveChildToTargetPoint(rows[10], true, {});
    EXPECT_FALSE(scroll->inertia);
    // Disabling ends the hold on the view at once, since no further step would come to give the
    // settings back.
    auto_->gameObject()->SetActive(false);
    EXPECT_TRUE(scroll->inertia);
    EXPECT_EQ(scroll->movementType, engine::MovementType::Elastic);
    EXPECT_TRUE(viewImage->raycastTarget);
    EXPECT_FALSE(auto_->IsMoving());
}

TEST_F(AutoScrollTest, ClosestChildSkipsExcludedRows) {
    Build(2000, true, engine::MovementType::Elastic);
    // Unscrolled, row 3 lies 300 below the top, exactly at the target. The two arguments are rows
    // to leave out.
    EXPECT_EQ(auto_->GetClosestChild(nullptr, nullptr), rows[3]);
    EXPECT_EQ(auto_->GetClosestChild(rows[3], nullptr), rows[2]);  // rows 2 and 4 tie: the earlier wins
    GameObject* only = MakeInactive("Scroll2");
    auto* s = only->AddComponent<engine::ScrollRect>();
    auto* c = Rect(MakeInactive("Content", only->transform()));
    c->gameObject()->SetActive(true);
    auto* a = Rect(MakeInactive("A", c->transform()));
    auto* b = Rect(MakeInactive("B", c->transform()));
    s->content = c;
    auto* scroller = only->AddComponent<ScrollRectAutoScroll>();
    scroller->targetPoint = a;
    only->SetActive(true);
    // With both children excluded there is no candidate left, and the answer is null instead of an
    // excluded row.
    EXPECT_EQ(scroller->GetClosestChild(a, b), nullptr);
}

}  // namespace
