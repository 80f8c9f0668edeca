/*
 * Drives the toggle, slider, text field and scroll view with simulated input and checks the state
 * they end in and the events they raise. A test sends pointer, wheel or key input, then steps the
 * engine before it reads the results. Listeners append to local vectors that are compared whole,
 * so a missing, extra or misplaced event fails the test. The scroll tests share a fixture whose
 * content is taller than its view.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine::testing {
namespace {

class WidgetsTest : public UITest {};

TEST_F(WidgetsTest, ToggleFlipsOnClickAndCanBeSetSilently) {
    Image* box = MakeImage("toggle", nullptr, {0, 0}, {50, 50}, Color::white());
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    Image* check = MakeImage("check", box->transform(), {10, 10}, {30, 30}, Color::green());
    toggle->graphic = check;
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

    // The point also lies inside the check image, which spans 10 to 40, so the click has to work
    // for the toggle on the parent even where its child covers it.
    PointerInput::Click({25, 25});
    Step();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FLOAT_EQ(check->tintColor().a, 1.0f);
    // The silent change still hides the check mark, and it leaves the toggle off for the call
    // below, so the list holds the click's true alone.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FLOAT_EQ(check->tintColor().a, 0.0f);
    toggle->SetIsOn(false);  // no change: no event
    EXPECT_EQ(changes, (std::vector<bool>{true}));
}

TEST_F(WidgetsTest, SliderFollowsThePointerAndReportsPressAndRelease) {
    RectTransform* area = MakeRect("slider", nullptr, {100, 100}, {200, 20});
    area->gameObject()->AddComponent<Image>();
    auto* slider = area->gameObject()->AddComponent<Slider>();
    RectTransform* fill = MakeRect("fill", area, {0, 0}, {0, 20});
    slider->fillRect = fill;
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    std::vector<std::string> log;
    slider->onPointerDown.AddListener([&](PointerEventData&) { log.push_back("down"); });
    slider->onPointerUp.AddListener([&](PointerEventData&) { log.push_back("up"); });
    slider->onValueChanged.AddListener([&](float) { log.push_back("value"); });

    PointerInput::Down({150, 110});  // a quarter along
    Step();
    // The press is 50 units along a 200-unit track: 50 / 200 = 0.25, giving 0.25 * 10 = 2.5 and a
    // fill 0.25 * 200 = 50 wide.
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    EXPECT_FLOAT_EQ(fill->width(), 50);
    PointerInput::Move({152, 110});  // slider drags need no threshold
    PointerInput::Move({400, 110});  // past the end: held at the maximum
    PointerInput::Up({400, 110});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 10);
    // The values are 2.5 from the press, 2.6 from x = 152 and 10 from x = 400; both moves precede
    // a single Step, yet each is reported.
    EXPECT_EQ(log, (std::vector<std::string>{"down", "value", "value", "value", "up"}));

    slider->SetWholeNumbers(true);
    slider->SetValueWithoutNotify(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3);
}

TEST_F(WidgetsTest, InputFieldTakesTypedTextWhileFocused) {
    Image* box = MakeImage("field", nullptr, {0, 0}, {300, 50}, Color::white());
    auto* field = box->gameObject()->AddComponent<InputField>();
    auto* label = MakeRect("text", box->transform(), {0, 0}, {300, 50})->gameObject()->AddComponent<Label>();
    auto* placeholder = MakeRect("hint", box->transform(), {0, 0}, {300, 50})->gameObject()->AddComponent<Label>();
    field->textComponent = label;
    field->placeholder = placeholder;
    field->characterLimit = 6;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

    PointerInput::TypeText("ignored");  // not focused yet
    Step();
    EXPECT_EQ(field->text(), "");
    field->ActivateInputField();
    PointerInput::TypeText("héllo");
    // "héllo" is 5 characters but 6 bytes in UTF-8, so one "!" still fits and the second is
    // dropped; Backspace then removes the one that fitted.
    PointerInput::TypeText("!!");  // the limit counts characters, not bytes
    PointerInput::PressKey(Key::Backspace);
    Step();
    EXPECT_EQ(field->text(), "héllo");
    EXPECT_EQ(label->text(), "héllo");
    EXPECT_FALSE(placeholder->enabled());
    EXPECT_EQ(changes, (std::vector<std::string>{"héllo", "héllo!", "héllo"}));

    PointerInput::PressKey(Key::Return);
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"héllo"}));
}

class ScrollRectTest : public UITest {
protected:
    void SetUp() override {
        // Must run first: it creates the root that MakeRect falls back on for a null parent.
        UITest::SetUp();
        RectTransform* view = MakeRect("view", nullptr, {0, 0}, {200, 300});
        view->gameObject()->AddComponent<Image>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = AsRectTransform(GameObject::CreateWith<RectTransform>("content", view)->transform());
        // Pinned to the view's top edge and stretched to its width, so y = 0 shows the top and y =
        // 900 - 300 = 600 shows the bottom.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({0, 900});
        scroll->content = content;
        scroll->horizontal = false;
        // Without inertia a released drag adds no glide, so the resting positions can be checked
        // exactly.
        scroll->inertia = false;
        Step();
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, NormalizedPositionRunsFromTopToBottom) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600);
    scroll->SetVerticalNormalizedPosition(0.5f);
    // Halfway is (1 - 0.5) * 600 = 300.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 300);
}

TEST_F(ScrollRectTest, MovementTypesAtTheEdge) {
    struct Case {
        MovementType type;
        float minWhileHeld, maxWhileHeld, afterRelease;
    };
    // Dragging the content 200 units down from the top edge.
    const Case cases[] = {
        {MovementType::Unrestricted, -200.5f, -199.5f, -200},
        {MovementType::Elastic, -199, -1, 0},
        {MovementType::Clamped, -0.01f, 0.01f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        scroll->movementType = c.type;
        // The unrestricted case ends at -200, so each case has to start again from the top.
        content->SetAnchoredPosition({0, 0});
        PointerInput::Down({100, 50});
        PointerInput::Move({100, 60});
        // The expected -200 is measured from the press at 50, not from the first move at 60, which
        // would give -210.
        PointerInput::Move({100, -150});
        Step();
        float held = content->anchoredPosition().y;
        EXPECT_GE(held, c.minWhileHeld);
        EXPECT_LE(held, c.maxWhileHeld);
        PointerInput::Up({100, -150});
        // Two seconds at 60 frames a second, time for the elastic case to spring back to within
        // 0.5 of the edge.
        Step(120);
        EXPECT_NEAR(content->anchoredPosition().y, c.afterRelease, 0.5f);
    }
}

TEST_F(ScrollRectTest, InertiaCarriesAFlingAndTheWheelScrolls) {
    scroll->inertia = true;
    for (int i = 0; i <= 6; ++i) {
        if (i == 0) PointerInput::Down({100, 20});
        // One 30-unit move per frame is about 1800 units a second, well above the 500 checked
        // below; the last lands on 230, where the pointer is released.
        PointerInput::Move({100, 20.0f + 30 * (i + 1)});
        Step();
    }
    PointerInput::Up({100, 230});
    Step();
    float released = content->anchoredPosition().y;
    EXPECT_GT(scroll->velocity().y, 500);
    Step(30);
    EXPECT_GT(content->anchoredPosition().y, released + 50);

    // Leftover fling speed would shift the content during the next Step and spoil the exact 300 -
    // 60 = 240.
    scroll->StopMovement();
    content->SetAnchoredPosition({0, 300});
    PointerInput::Scroll({100, 100}, {0, 60});  // wheel up: back towards the top
    Step();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 240);
}

}  // namespace
}  // namespace engine::testing
