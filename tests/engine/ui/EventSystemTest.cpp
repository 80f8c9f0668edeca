/*
 * Queues pointer and key input against a small canvas, runs frames with Step, and checks which
 * button reacted and how. PointerInput calls only take effect once Step runs, so several calls
 * before one Step are handled in the order they were made. Click counts go through plain int
 * locals that the button listeners write to by pointer. The cases cover hit order, canvas groups,
 * masks, dragging against clicking, state changes, colour fades, keyboard submit and a button that
 * destroys itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "UITestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace engine::testing {
namespace {

class EventSystemTest : public UITest {
protected:
    // The Image gives the button something for the pointer to hit. The listener keeps the raw
    // clicks pointer, so the int must outlive every click the test sends; the tests use a local
    // declared before the button.
    Button* MakeButton(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, int* clicks) {
        Image* img = MakeImage(name, parent, pos, size, Color::white());
        auto* b = img->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

// Records every state the button is asked to show, as press-feedback buttons see them.
class RecordingButton : public Button {
public:
    std::vector<std::pair<SelectionState, bool>> seen;

protected:
    // Stores the request before passing it to Button, so the normal visual change still happens
    // and the order in seen is the order of the calls.
    void DoStateTransition(SelectionState state, bool instant) override {
        seen.push_back({state, instant});
        Button::DoStateTransition(state, instant);
    }
};

TEST_F(EventSystemTest, ClickGoesToTheTopmostButtonOnly) {
    int below = 0, above = 0;
    MakeButton("below", nullptr, {0, 0}, {200, 200}, &below);
    // Made later with the same parent, so it is drawn and hit in front. It covers 50 to 100 on
    // both axes: (60, 60) lies in both buttons, (150, 150) in the lower one alone.
    MakeButton("above", nullptr, {50, 50}, {50, 50}, &above);

    PointerInput::Click({60, 60});
    Step();
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    PointerInput::Click({150, 150});
    Step();
    EXPECT_EQ(below, 1);
}

TEST_F(EventSystemTest, ReleaseOutsideThePressedButtonDoesNotClick) {
    int clicks = 0;
    MakeButton("b", nullptr, {0, 0}, {100, 100}, &clicks);
    PointerInput::Down({50, 50});
    PointerInput::Up({300, 300});
    Step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, CanvasGroupsAndRaycastSwitchesDecideWhatIsHit) {
    int below = 0, above = 0;
    MakeButton("below", nullptr, {0, 0}, {100, 100}, &below);
    Button* top = MakeButton("above", nullptr, {0, 0}, {100, 100}, &above);
    // The group sits on the upper button's own object, so its switches leave the lower button
    // alone.
    auto* group = top->gameObject()->AddComponent<CanvasGroup>();

    group->blocksRaycasts = false;  // the pointer passes through to the button below
    PointerInput::Click({50, 50});
    Step();
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 0);

    group->blocksRaycasts = true;
    group->interactable = false;  // hit, but not interactable: swallows the click
    PointerInput::Click({50, 50});
    Step();
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 0);
    EXPECT_FALSE(top->IsInteractable());

    group->interactable = true;
    // The group lets the pointer in again here, so the Image's own switch is what sends this click
    // to the button below, taking its count from 1 to 2.
    top->GetComponent<Image>()->raycastTarget = false;
    PointerInput::Click({50, 50});
    Step();
    EXPECT_EQ(below, 2);
    EXPECT_EQ(above, 0);
}

TEST_F(EventSystemTest, AGroupUpTheParentsCountsFromWhenItIsAddedUntilItIsDestroyed) {
    RectTransform* outer = MakeRect("outer", nullptr, {0, 0}, {100, 100});
    RectTransform* inner = MakeRect("inner", outer, {0, 0}, {100, 100});
    int clicks = 0;
    Button* button = MakeButton("b", inner, {0, 0}, {100, 100}, &clicks);
    EXPECT_TRUE(button->IsInteractable());
    // Added after the button already exists and has answered true, so the button must notice
    // groups that appear later above its parent, not just those present when it was enabled.
    auto* group = outer->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    // A second, interactable group on the object between them changes nothing.
    inner->gameObject()->AddComponent<CanvasGroup>();
    EXPECT_FALSE(button->IsInteractable());
    // Step comes before the check because Destroy, unlike DestroyImmediate, takes effect later in
    // the frame. The group on inner is still there afterwards, and being interactable it does not
    // hold the button back.
    Object::Destroy(group);
    Step();
    EXPECT_TRUE(button->IsInteractable());
    PointerInput::Click({50, 50});
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, MaskedPartsOfAChildAreNotHit) {
    RectTransform* viewport = MakeRect("viewport", nullptr, {0, 0}, {100, 100});
    viewport->gameObject()->AddComponent<RectMask2D>();
    int clicks = 0;
    MakeButton("b", viewport, {50, 50}, {100, 100}, &clicks);  // half outside the mask
    // The button spans 50 to 150 and the mask 0 to 100, so (120, 120) is inside the button but cut
    // off, while (70, 70) is inside both.
    PointerInput::Click({120, 120});
    Step();
    EXPECT_EQ(clicks, 0);
    PointerInput::Click({70, 70});
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DragPastThresholdGoesToTheScrollViewAndCancelsTheClick) {
    RectTransform* view = MakeRect("view", nullptr, {0, 0}, {200, 300});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = MakeRect("content", view, {0, 0}, {200, 900});
    scroll->content = content;
    scroll->horizontal = false;
    int clicks = 0;
    MakeButton("row", content, {0, 0}, {200, 100}, &clicks);
    // The two gestures below move 8 and 20 pixels, one on either side of this value.
    events->pixelDragThreshold = 10;

    // Under the threshold: still a click.
    PointerInput::Down({50, 50});
    PointerInput::Move({50, 58});
    PointerInput::Up({50, 58});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(scroll->isDragging());

    // The listener is added after the short gesture, so begins counts the second gesture alone.
    // The event is copied out field by field because the reference is only used during the call.
    int begins = 0;
    Vector2 pressSeen, positionSeen;
    scroll->onBeginDrag.AddListener([&](PointerEventData& e) {
        ++begins;
        pressSeen = e.pressPosition;
        positionSeen = e.position;
    });
    PointerInput::Down({50, 50});
    PointerInput::Move({50, 70});
    Step();
    EXPECT_EQ(begins, 1);
    // The drag starts late, once the threshold is passed, yet the event still carries the point
    // where the press began as well as the current one.
    EXPECT_EQ(pressSeen, Vector2(50, 50));
    EXPECT_EQ(positionSeen, Vector2(50, 70));
    EXPECT_TRUE(scroll->isDragging());
    PointerInput::Up({50, 70});
    Step();
    // Still 1 from the first gesture: the release happens over the row, but the drag has already
    // taken the press away from the button.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(scroll->isDragging());
}

TEST_F(EventSystemTest, StateTransitionsFollowHoverPressAndInteractable) {
    Image* img = MakeImage("b", nullptr, {0, 0}, {100, 100}, Color::white());
    auto* b = img->gameObject()->AddComponent<RecordingButton>();
    // Enabling the component inside AddComponent already asks for a state, so seen has an entry
    // before any input. The assert also guards the back() call below, which is undefined on an
    // empty vector.
    ASSERT_FALSE(b->seen.empty());
    EXPECT_EQ(b->seen.back(), std::make_pair(SelectionState::Normal, true));  // on enable, instant
    // Keeps selection out of the sequence, and clearing seen drops the entry from enabling so that
    // the list starts with the hover.
    b->selectOnPress = false;
    b->seen.clear();

    PointerInput::Move({50, 50}, 0, true);
    Step();
    PointerInput::Down({50, 50}, 0, true);
    Step();
    PointerInput::Up({50, 50}, 0, true);
    // Release and exit share one Step, yet both must show up: Highlighted for the release over the
    // button, then Normal for leaving it.
    PointerInput::Move({300, 300}, 0, true);
    Step();
    // No Step follows, so Disabled has to be recorded during this call.
    b->SetInteractable(false);
    using S = SelectionState;
    std::vector<S> states;
    for (auto& [s, instant] : b->seen) states.push_back(s);
    EXPECT_THAT(states, ::testing::ElementsAre(S::Highlighted, S::Pressed, S::Highlighted, S::Normal, S::Disabled));
}

TEST_F(EventSystemTest, ColourTintFadesOverTheFadeDurationOnTheVirtualClock) {
    Image* img = MakeImage("b", nullptr, {0, 0}, {100, 100}, Color::white());
    auto* b = img->gameObject()->AddComponent<Button>();
    b->colors.pressedColor = Color(0, 0, 0, 1);
    b->colors.fadeDuration = 0.1f;
    PointerInput::Down({50, 50});
    // One frame of 0.05 s is half of the 0.1 s fade, so red should be on its way from 1 to 0. The
    // wide bounds check that it is neither at the start nor at the end. Three more frames bring
    // the total to 0.2 s, past the end, where the value must be exactly 0.
    Step(1, 0.05f);
    Color mid = img->tintColor();
    Step(3, 0.05f);
    EXPECT_GT(mid.r, 0.05f);
    EXPECT_LT(mid.r, 0.95f);
    EXPECT_FLOAT_EQ(img->tintColor().r, 0.0f);
}

TEST_F(EventSystemTest, KeyboardSubmitClicksTheSelectedButton) {
    int clicks = 0;
    Button* b = MakeButton("b", nullptr, {0, 0}, {100, 100}, &clicks);
    b->Select();
    PointerInput::PressKey(Key::Return);
    Step();
    EXPECT_EQ(clicks, 1);
    // Click and key are queued before the same Step, so the click must be handled first for Return
    // to find nothing selected.
    PointerInput::Click({300, 300});  // pressing elsewhere drops the selection
    PointerInput::PressKey(Key::Return);
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AButtonDestroyedByItsOwnClickEndsTheGestureCleanly) {
    int clicks = 0;
    Button* b = MakeButton("b", nullptr, {0, 0}, {100, 100}, &clicks);
    // Registered after the counting listener, so the click is counted before the button goes. The
    // second click is already queued by then and must land on nothing, leaving the count at 1.
    b->onClick.AddListener([b] { Object::DestroyImmediate(b->gameObject()); });
    PointerInput::Click({50, 50});
    PointerInput::Click({50, 50});
    Step(2);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::testing
