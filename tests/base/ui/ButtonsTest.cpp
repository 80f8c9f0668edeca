/*
 * Drives the button components inside a small scene and reads the outcome from the button's image
 * or its child objects. Tests build an inactive object with an Image and one button type, let a
 * callback fill in the scene values, switch the object on, and then feed it pointer events and
 * simulated time. The fixture holds a pointer to the latest image only, so a test that builds
 * several buttons measures the newest one. Scale and tint develop over time and need steps before
 * they are checked, while sprite, object and material swaps are checked straight after the event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/ui/buttons/ButtonSwapObjectData.h"
#include "base/ui/buttons/ButtonSwapSpriteData.h"
#include "base/ui/buttons/ButtonSwapSprites.h"
#include "base/ui/buttons/MultiImageButton.h"
#include "base/ui/buttons/MultiImageTargetGraphics.h"
#include "base/ui/buttons/MyButton.h"
#include "base/ui/buttons/ScaleButton.h"
#include "base/ui/buttons/ScaleButtonInfo.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "tests/base/ui/UIKitTestScene.h"

using engine::Color;
using engine::SelectionState;

namespace {

// The tests compare sprites by pointer, so the picture stays a bare 4 by 4 texture and the name
// serves only to label it.
engine::SpritePtr MakeSprite(const std::string& name) {
    return engine::Sprite::Create(engine::Texture::Create(4, 4), {}, {0.5f, 0.5f}, 100.0f, {}, name);
}

class ButtonsTest : public UIKitTest {
protected:
    // A button of type T with an image, switched on after `configure` has set its scene values.
    template <typename T>
    T* MakeButton(const std::function<void(engine::GameObject*, T*)>& configure = {}) {
        // The object stays inactive while components are added, so the button's enable code runs
        // once all values are in place.
        engine::GameObject* go = MakeInactive("Button");
        // Added before the button and before configure runs, so a callback can already fetch the
        // Image, as the grey look test does. Each call overwrites the member, which moves ScaleX
        // over to the new button.
        image = go->AddComponent<engine::Image>();
        T* button = go->AddComponent<T>();
        if (configure) configure(go, button);
        go->SetActive(true);
        // One step passes before the button is handed out, so a test starts from a button that has
        // had its first update.
        Step();
        return button;
    }
    // The Image sits on the button's own object, so its local scale is the button's scale. The x
    // axis stands for the whole scale.
    float ScaleX() const { return image->transform()->localScale().x; }

    void Enter(engine::Selectable* s) { s->OnPointerEnter(pointer); }
    void Exit(engine::Selectable* s) { s->OnPointerExit(pointer); }
    // A press over the button, and its release with the pointer leaving.
    void Down(engine::Selectable* s) {
        // The pointer must be over the button before the press, as it would be with real input.
        s->OnPointerEnter(pointer);
        s->OnPointerDown(pointer);
    }
    void Up(engine::Selectable* s) {
        // Released while still inside and moved out afterwards, so the button sees a normal
        // release and then the loss of its highlight.
        s->OnPointerUp(pointer);
        s->OnPointerExit(pointer);
    }

    engine::Image* image = nullptr;
};

TEST_F(ButtonsTest, PressScalesTheImageToNinetyPercentAndBack) {
    for (const bool myButton : {false, true}) {
        SCOPED_TRACE(myButton ? "MyButton" : "ScaleButton");
        // Both branches are cast to the common base because the conditional operator needs one
        // type for its two results.
        engine::Button* button = myButton ? static_cast<engine::Button*>(MakeButton<MyButton>())
                                          : static_cast<engine::Button*>(MakeButton<ScaleButton>());
        Down(button);
        // At 0.075 s the tween must still be under way, strictly between 1.0 and 0.9. After
        // another 0.1 s it must have arrived, so the animation has to end within 0.175 s.
        StepSeconds(0.075f);
        EXPECT_GT(ScaleX(), 0.9f);
        EXPECT_LT(ScaleX(), 1.0f);
        StepSeconds(0.1f);
        EXPECT_NEAR(ScaleX(), 0.9f, 1e-4f);
        Up(button);
        StepSeconds(0.2f);
        EXPECT_NEAR(ScaleX(), 1.0f, 1e-4f);
        // The test adds no ScaleButtonInfo itself, so finding one shows that the button supplies
        // it. ScaleSize is the pressed target, 0.9 of an original scale of 1.
        auto* info = button->GetComponent<ScaleButtonInfo>();
        ASSERT_NE(info, nullptr);
        EXPECT_NEAR(info->ScaleSize().y, 0.9f, 1e-6f);
    }
}

// The gap is counted from one pointer enter to the next. A second highlight after 0.1 s is dropped
// and the button rests at 1.0, while one after 0.2 s is accepted and ends at 0.9, so the limit
// lies between the two.
TEST_F(ButtonsTest, AHighlightSoonAfterTheLastOneIsIgnored) {
    struct Case {
        float gap;
        bool scalesAgain;
    } cases[] = {{0.1f, false}, {0.2f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        auto* button = MakeButton<ScaleButton>();
        Enter(button);
        StepSeconds(0.01f);
        Exit(button);
        // The 0.01 s already spent inside the button is taken off, so the two enters are c.gap
        // apart.
        StepSeconds(c.gap - 0.01f);
        Enter(button);
        // Long enough for a scale tween to finish, so the check sees a resting value and not a
        // passing one.
        StepSeconds(0.3f);
        EXPECT_NEAR(ScaleX(), c.scalesAgain ? 0.9f : 1.0f, 1e-4f);
    }
}

TEST_F(ButtonsTest, ClicksAreDebouncedAndLockedButtonsRaiseNone) {
    struct Case {
        float gap;
        bool locked;
        int clicks;
    } cases[] = {{0.1f, false, 1}, {0.2f, false, 2}, {0.2f, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gap) + (c.locked ? " locked" : ""));
        auto* button = MakeButton<ScaleButton>();
        int clicks = 0;
        button->onClick.AddListener([&] { ++clicks; });
        if (c.locked) button->Lock();
        button->OnPointerClick(pointer);
        StepSeconds(c.gap);
        button->OnPointerClick(pointer);
        EXPECT_EQ(clicks, c.clicks);
        // A locked button still shows its press.
        Down(button);
        StepSeconds(0.2f);
        EXPECT_NEAR(ScaleX(), 0.9f, 1e-4f);
    }
}

TEST_F(ButtonsTest, TheFirstTransitionAfterCreationCanSkipItsAnimation) {
    auto* button = MakeButton<ScaleButton>([](engine::GameObject* go, ScaleButton*) {
        // A starting scale of 2 shows that the press is relative to the object's own scale: 2 *
        // 0.9 = 1.8, not 0.9.
        go->transform()->SetLocalScale({2, 2, 2});
        // The info is added before activation, because the flag has to be set when the first
        // transition runs.
        go->AddComponent<ScaleButtonInfo>()->_notAnimationOnWakeUp = true;
    });
    auto* info = button->GetComponent<ScaleButtonInfo>();
    EXPECT_FALSE(info->_notAnimationOnWakeUp);  // the enable transition consumed it
    EXPECT_EQ(info->RunningTween(), nullptr);
    // With the flag used up, this press animates as usual and reaches its target within the 0.2 s.
    Down(button);
    StepSeconds(0.2f);
    EXPECT_NEAR(ScaleX(), 1.8f, 1e-4f);
}

TEST_F(ButtonsTest, TransitionModesDecideScaleAndTint) {
    struct Case {
        engine::Transition mode;
        bool scales;
        bool tintsDisabled;
    } cases[] = {{engine::Transition::SpriteSwap, false, false},
                 {engine::Transition::Animation, false, false},
                 {engine::Transition::None, true, true},
                 {engine::Transition::ColorTint, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto* button = MakeButton<ScaleButton>([&](engine::GameObject*, ScaleButton* b) { b->transition = c.mode; });
        Down(button);
        StepSeconds(0.2f);
        EXPECT_NEAR(ScaleX(), c.scales ? 0.9f : 1.0f, 1e-4f);
        Up(button);
        button->SetInteractable(false);
        StepSeconds(0.2f);
        // Only alpha is compared. A mode that does not tint must leave it at 1 even though the
        // button is disabled.
        const Color disabled = button->colors.disabledColor;
        if (c.tintsDisabled)
            EXPECT_NEAR(image->tintColor().a, disabled.a, 1e-3f);
        else
            EXPECT_NEAR(image->tintColor().a, 1.0f, 1e-3f);
    }
}

TEST_F(ButtonsTest, GreyLookSwapsTheMaterialInsteadOfTinting) {
    auto grey = engine::Material::Create("grey");
    auto* button = MakeButton<ScaleButton>([&](engine::GameObject* go, ScaleButton*) {
        auto* info = go->AddComponent<ScaleButtonInfo>();
        info->_activeGrayScale = true;
        info->_grayscaleMaterial = grey;
        // The elements to turn grey are listed explicitly, here just the button's own image.
        info->_grayscaleElements = {go->GetComponent<engine::Image>()};
    });
    button->SetInteractable(false);
    StepSeconds(0.2f);
    EXPECT_EQ(image->material, grey);
    // The wait of 0.2 s gives a tint time to show, so an alpha still at 1 means that the material
    // replaced it.
    EXPECT_NEAR(image->tintColor().a, 1.0f, 1e-3f);
    button->SetInteractable(true);
    // No step comes before this check, so the material has to be taken back within the
    // SetInteractable call.
    EXPECT_EQ(image->material, nullptr);
}

TEST_F(ButtonsTest, MyButtonSwapsSpritesAndObjectsPerState) {
    engine::GameObject* extraObject = nullptr;
    engine::Image* extra = nullptr;
    engine::GameObject* pressedMark = nullptr;
    engine::GameObject* normalMark = nullptr;
    auto pressed = MakeSprite("pressed");
    auto* button = MakeButton<MyButton>([&](engine::GameObject* go, MyButton* b) {
        b->transition = engine::Transition::SpriteSwap;
        b->selectOnPress = false;  // back to Normal, not Selected, after the release
        extraObject = engine::GameObject::CreateWith<engine::RectTransform>("Extra", go->transform());
        extra = extraObject->AddComponent<engine::Image>();
        normalMark = engine::GameObject::Create("NormalMark", go->transform());
        pressedMark = engine::GameObject::Create("PressedMark", go->transform());
        ButtonSwapSpriteItem item;
        item.targetImage = extra;
        item._spriteState.pressedSprite = pressed;
        // The second item has no target image or sprites. It stands for an unfilled row in the
        // scene, which the swap has to pass over.
        go->AddComponent<ButtonSwapSpriteData>()->_items = {item, ButtonSwapSpriteItem{}};
        ButtonSwapObjectItem objects;
        objects.normal = normalMark;
        objects.pressed = pressedMark;
        go->AddComponent<ButtonSwapObjectData>()->_items = {objects};
    });
    // The transition at enabling has already chosen between the marks, before any pointer event.
    EXPECT_TRUE(normalMark->activeSelf());
    EXPECT_FALSE(pressedMark->activeSelf());
    Down(button);
    // The swaps are checked without a step, so they must happen inside the pointer call. They go
    // through overrideSprite, and clearing it on release is enough to end the swap.
    EXPECT_EQ(extra->overrideSprite, pressed);
    EXPECT_TRUE(pressedMark->activeSelf());
    EXPECT_FALSE(normalMark->activeSelf());
    Up(button);
    EXPECT_EQ(extra->overrideSprite, nullptr);
    EXPECT_TRUE(normalMark->activeSelf());
}

TEST_F(ButtonsTest, ButtonSwapSpritesSwapsWithoutScaling) {
    engine::Image* extra = nullptr;
    auto pressed = MakeSprite("pressed");
    auto* button = MakeButton<ButtonSwapSprites>([&](engine::GameObject* go, ButtonSwapSprites* b) {
        b->transition = engine::Transition::SpriteSwap;
        extra = engine::GameObject::CreateWith<engine::RectTransform>("Extra", go->transform())
                    ->AddComponent<engine::Image>();
        ButtonSwapSpriteItem item;
        item.targetImage = extra;
        item._spriteState.pressedSprite = pressed;
        go->AddComponent<ButtonSwapSpriteData>()->_items = {item};
    });
    Down(button);
    // ScaleButton reaches 0.9 within this time, so a scale still at 1 shows that this type does
    // not shrink.
    StepSeconds(0.2f);
    EXPECT_EQ(extra->overrideSprite, pressed);
    EXPECT_NEAR(ScaleX(), 1.0f, 1e-6f);
}

TEST_F(ButtonsTest, MultiImageButtonTintsItsGraphicsOrNothing) {
    // Without target graphics nothing changes, not even the engine's own tint.
    auto* bare = MakeButton<MultiImageButton>();
    bare->SetInteractable(false);
    StepSeconds(0.2f);
    EXPECT_NEAR(image->tintColor().a, 1.0f, 1e-6f);

    engine::Image* a = nullptr;
    engine::Image* b = nullptr;
    auto* button = MakeButton<MultiImageButton>([&](engine::GameObject* go, MultiImageButton*) {
        a = engine::GameObject::CreateWith<engine::RectTransform>("A", go->transform())->AddComponent<engine::Image>();
        b = engine::GameObject::CreateWith<engine::RectTransform>("B", go->transform())->AddComponent<engine::Image>();
        // The button's own image is left out of the list on purpose: both children must take the
        // disabled alpha while that image stays at 1.
        go->AddComponent<MultiImageTargetGraphics>()->targetGraphics = {a, b};
    });
    button->SetInteractable(false);
    StepSeconds(0.2f);
    EXPECT_NEAR(a->tintColor().a, button->colors.disabledColor.a, 1e-3f);
    EXPECT_NEAR(b->tintColor().a, button->colors.disabledColor.a, 1e-3f);
    EXPECT_NEAR(image->tintColor().a, 1.0f, 1e-6f);
}

}  // namespace
