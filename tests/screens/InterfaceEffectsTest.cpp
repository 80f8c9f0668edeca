// The self-running interface effects on the virtual clock: the light effects, the number roll,
// the fill head, the tutorial tooltip and the frame-timed show and hide.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/ui/FXController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "screens/effects/FillCircleRoundHead.h"
#include "screens/effects/HideAfterFrame.h"
#include "screens/effects/TextCountDown.h"
#include "screens/effects/TutorialScreenView.h"

using namespace engine;

namespace {

// Each test builds its objects in code on a fresh canvas, sets an effect's fields, and steps the
// virtual clock to chosen moments to compare positions, alpha, text or active flags. The fixture
// resets the engine around each test and offers helpers for rects, lights and stepping. Where an
// effect starts on being enabled, its object is kept inactive until the fields are set. Random
// ranges are narrowed to one value, so the checks can name exact times and frames.
constexpr float FRAME = 1.0f / 60.0f;

class InterfaceEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset must come before the canvas is created, which then serves as the default
        // parent in Rect.
        Engine::Get().Reset();
        Engine::Get().SetClockMode(ClockMode::Virtual);
        GameObject* go = GameObject::CreateWith<RectTransform>("Canvas");
        go->AddComponent<Canvas>();
        canvas = go->transform();
    }
    void TearDown() override { Engine::Get().Reset(); }
    static void Seconds(float s) { Engine::Get().StepSeconds(s, FRAME); }
    static void Frames(int n) { Engine::Get().StepFrames(n, FRAME); }
    RectTransform* Rect(const char* name, Transform* parent = nullptr) {
        return AsRectTransform(GameObject::CreateWith<RectTransform>(name, parent ? parent : canvas)->transform());
    }
    // A light, built inactive so that its values are in place when it is first enabled.
    FXController* Light(const char* effect, Vector2 position, float delay) {
        RectTransform* rect = Rect("Light");
        rect->SetAnchoredPosition(position);
        rect->gameObject()->SetActive(false);
        auto* image = rect->gameObject()->AddComponent<Image>();
        // Starts switched off, so that a later enabled flag shows that the effect's delay has run
        // out.
        image->SetEnabled(false);
        auto* fx = rect->gameObject()->AddComponent<FXController>();
        fx->_rectTransform = rect;
        fx->_image = image;
        fx->_effectName = effect;
        // A pass of 1 s and a loop delay of 0.5 s make passes start 1.5 s apart: with a first
        // delay of 0.5 s, at 0.5, 2.0 and 3.5 s.
        fx->_duration = 1.0f;
        fx->_loopDelay = 0.5f;
        // Equal bounds leave the random delay one possible value.
        fx->_minDelay = fx->_maxDelay = delay;
        return fx;
    }

    Transform* canvas = nullptr;
};

TEST_F(InterfaceEffectsTest, FlashWaitsItsDelaySweepsAcrossAndRestartsFromItsPlace) {
    FXController* fx = Light(FXController::FLASH, {120, 40}, 0.5f);
    fx->gameObject()->SetActive(true);
    auto* rect = AsRectTransform(fx->transform());
    Image* image = fx->_image.get();
    Seconds(0.4f);
    EXPECT_FALSE(image->enabled());
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 120.0f);
    // Now at 0.6 s, just past the 0.5 s delay.
    Seconds(0.2f);
    EXPECT_TRUE(image->enabled());
    Seconds(0.95f);  // the sweep's end
    EXPECT_NEAR(rect->localPosition().x, -120.0f, 0.5f);
    EXPECT_NEAR(rect->localPosition().y, 40.0f, 0.5f);
    // The clock stands at 2.05 s, 0.05 s into the second pass. Even at constant speed the light
    // would have moved from 120 to 120 - 240 * 0.05 = 108, still above 100.
    Seconds(0.5f);  // the loop delay: back at its place, sweeping again
    EXPECT_GT(rect->localPosition().x, 100.0f);

    // Stopped, it ends its pass and does not repeat.
    fx->Stop();
    // The second pass ends at 3.0 s and this reaches 3.15 s, so the stopped light has finished its
    // sweep.
    Seconds(1.1f);
    EXPECT_NEAR(rect->localPosition().x, -120.0f, 0.5f);
    // At 5.15 s a light that still repeated would be 0.15 s into a new pass, back near its
    // starting side and not at -120.
    Seconds(2.0f);
    EXPECT_NEAR(rect->localPosition().x, -120.0f, 0.5f);
}

TEST_F(InterfaceEffectsTest, ALightDisabledInItsDelayNeverShowsAndStartsAFreshDelayWhenEnabled) {
    FXController* fx = Light(FXController::STAR_LIGHT, {0, 0}, 0.5f);
    Image* image = fx->_image.get();
    fx->gameObject()->SetActive(true);
    Seconds(0.3f);
    fx->gameObject()->SetActive(false);
    EXPECT_FALSE(fx->IsRunning());
    Seconds(1.0f);
    EXPECT_FALSE(image->enabled());
    fx->gameObject()->SetActive(true);
    // Had the light kept the 0.2 s left over from its first delay, it would be lit by now. It
    // stays dark until the full 0.5 s has passed again.
    Seconds(0.4f);
    EXPECT_FALSE(image->enabled());
    Seconds(0.2f);
    EXPECT_TRUE(image->enabled());
}

TEST_F(InterfaceEffectsTest, StarLightsGrowTurnAndDim) {
    // The star light: from nothing to 1.5 at half its time, back to nothing, a quarter turn.
    FXController* star = Light(FXController::STAR_LIGHT, {0, 0}, 0.0f);
    star->gameObject()->SetActive(true);
    // One frame lets the effect with no delay begin before its half time is measured.
    Frames(1);
    Seconds(0.5f);
    EXPECT_NEAR(star->transform()->localScale().x, 1.5f, 0.1f);
    Seconds(0.5f);
    EXPECT_NEAR(star->transform()->localScale().x, 0.0f, 0.1f);
    EXPECT_NEAR(star->transform()->localEulerAngles().z, 90.0f, 2.0f);

    // The big star: from 2.5 to 1.5, a quarter turn back, its alpha from 255 to 100 of 255,
    // then clear until the next pass.
    FXController* big = Light(FXController::BIG_STAR_LIGHT, {0, 0}, 0.0f);
    big->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_NEAR(big->transform()->localScale().x, 2.5f, 0.1f);
    EXPECT_NEAR(big->_image->color.a, 1.0f, 0.05f);
    Seconds(0.5f);
    // Halfway (on the tweens' default ease): on the way down.
    EXPECT_GT(big->_image->color.a, 110.0f / 255.0f);
    EXPECT_LT(big->_image->color.a, 245.0f / 255.0f);
    EXPECT_GT(big->transform()->localScale().x, 1.55f);
    EXPECT_LT(big->transform()->localScale().x, 2.45f);
    // Slightly more than the remaining half, so that the pass is surely over, yet well short of
    // the 0.5 s loop delay that would start the next one.
    Seconds(0.52f);
    EXPECT_NEAR(big->transform()->localScale().x, 1.5f, 0.01f);
    float z = big->transform()->localEulerAngles().z;
    // A turn of -90 degrees may be read back as 270; folding it gives 270 - 360 = -90.
    if (z > 180.0f) z -= 360.0f;
    EXPECT_NEAR(z, -90.0f, 0.5f);
    EXPECT_FLOAT_EQ(big->_image->color.a, 0.0f);
}

TEST_F(InterfaceEffectsTest, NumberRollShowsTheNextNumberFadingOutWhileTheNumberFadesIn) {
    RectTransform* upRect = Rect("Up");
    RectTransform* textRect = Rect("Text");
    auto* up = upRect->gameObject()->AddComponent<Label>();
    auto* text = textRect->gameObject()->AddComponent<Label>();
    text->SetText("3");
    GameObject* holder = GameObject::Create("Roll", canvas);
    // Inactive until the labels and moves are set, because enabling the holder is what starts the
    // roll.
    holder->SetActive(false);
    auto* roll = holder->AddComponent<TextCountDown>();
    roll->_textUp = up;
    roll->_text = text;
    roll->_step = 1.0f;
    // Rises from 0 to 80 in half a second, while the other label moves from -80 to 0 over the same
    // time.
    roll->_moveTextUp = {upRect, {0, 0, 0}, {0, 80, 0}, Ease::Linear, 0.5f};
    roll->_moveText = {textRect, {0, -80, 0}, {0, 0, 0}, Ease::Linear, 0.5f};
    holder->SetActive(true);
    Frames(1);
    // The rising label carries the number one above the text: 3 gives 4 here, and 9 gives 10
    // below.
    EXPECT_EQ(up->text(), "4");
    EXPECT_GT(up->color.a, 0.9f);
    EXPECT_LT(text->color.a, 0.1f);
    EXPECT_EQ(up->color.r, 0.0f);
    Seconds(0.6f);
    EXPECT_NEAR(up->color.a, 0.0f, 0.01f);
    EXPECT_NEAR(text->color.a, 1.0f, 0.01f);
    EXPECT_NEAR(upRect->localPosition().y, 80.0f, 0.5f);
    EXPECT_NEAR(textRect->localPosition().y, 0.0f, 0.5f);

    // Disabled halfway, its moves and fades stop where they are.
    text->SetText("9");
    holder->SetActive(false);
    // Switching the holder off and on starts a new roll that reads the changed text.
    holder->SetActive(true);
    // 0.2 s of a linear 0.5 s move leaves the label at about 32 of its 80 units, clearly between
    // the ends.
    Seconds(0.2f);
    holder->SetActive(false);
    const float stoppedAt = upRect->localPosition().y;
    // Long enough for a move still running to reach 80, so an unchanged position proves that it
    // was stopped.
    Seconds(0.5f);
    EXPECT_EQ(up->text(), "10");
    EXPECT_FLOAT_EQ(upRect->localPosition().y, stoppedAt);
}

TEST_F(InterfaceEffectsTest, FillHeadRidesTheEdgeOfTheFill) {
    struct Case {
        float fill, offset;
        Vector2 head;
    };
    const float r = 50.0f;
    // The angle runs clockwise from the top, as fill * 360 plus the offset. A fill of 0.25 gives
    // 90 degrees and the point (50, 0); an empty fill with an offset of 90 lands on the same
    // point.
    for (const Case& c : {Case{0.25f, 0.0f, {r, 0}}, Case{0.0f, 0.0f, {0, r}}, Case{0.5f, 0.0f, {0, -r}},
                          Case{0.75f, 0.0f, {-r, 0}}, Case{0.0f, 90.0f, {r, 0}}}) {
        SCOPED_TRACE(c.fill);
        RectTransform* fillRect = Rect("Fill");
        auto* fill = fillRect->gameObject()->AddComponent<Image>();
        fill->fillAmount = c.fill;
        // A child of the fill, so its anchored position is measured within the fill's own rect.
        RectTransform* head = Rect("Head", fillRect);
        auto* component = fillRect->gameObject()->AddComponent<FillCircleRoundHead>();
        component->radius = r;
        component->angle_offset = c.offset;
        component->img_fill = fill;
        component->img_head = head;
        // The head is placed during a frame, so the fields must all be set before this step.
        Frames(1);
        EXPECT_NEAR(head->anchoredPosition().x, c.head.x, 0.01f);
        EXPECT_NEAR(head->anchoredPosition().y, c.head.y, 0.01f);
    }
}

TEST_F(InterfaceEffectsTest, TooltipStandsByItsTargetFadesInAndOut) {
    struct Case {
        const char* name;
        bool targetFound;
        bool hideDuringWait;
    };
    for (const Case& c : {Case{"target found", true, false}, Case{"no target", false, false},
                          Case{"hidden during the wait", true, true}}) {
        SCOPED_TRACE(c.name);
        RectTransform* target = Rect("Target");
        target->SetAnchoredPosition({100, 200});
        RectTransform* tipRect = Rect("Tooltip");
        tipRect->SetAnchoredPosition({-30, -40});
        // Taken before the show, as the place where a tooltip without a target must stay.
        const Vector3 ownPlace = tipRect->position();
        auto* group = tipRect->gameObject()->AddComponent<CanvasGroup>();
        auto* tip = tipRect->gameObject()->AddComponent<TutorialScreenView>();
        tip->_canvasGroup = group;
        tip->_targetOffset = {10, 20, 0};
        // Asked for through a function that may return null, in which case the offset is not
        // applied either.
        tip->_tutorialTarget = [&]() -> RectTransform* { return c.targetFound ? target : nullptr; };
        GameObject* hiddenOnShow = Rect("HiddenOnShow")->gameObject();
        GameObject* shownOnHide = Rect("ShownOnHide")->gameObject();
        GameObject* leaf = Rect("Leaf", tipRect)->gameObject();
        shownOnHide->SetActive(false);
        tip->_hideObjectsWhenShow = {hiddenOnShow};
        tip->_showObjectsWhenHide = {shownOnHide};
        tip->_immediateHideObjects = {leaf};
        Frames(1);

        tip->TweenShow();
        const Vector3 expected = c.targetFound ? target->position() + Vector3{10, 20, 0} : ownPlace;
        EXPECT_NEAR(tipRect->position().x, expected.x, 0.01f);
        EXPECT_NEAR(tipRect->position().y, expected.y, 0.01f);
        // The visible state changes with the call itself, while the alpha is still 0; the
        // completed state follows after the fade.
        EXPECT_TRUE(tip->IsVisibling());
        EXPECT_FALSE(hiddenOnShow->activeSelf());
        EXPECT_FLOAT_EQ(group->alpha, 0.0f);
        if (c.hideDuringWait) {
            // Hides at 0.1 s, within the wait before the fade. The following second would expose a
            // pending fade that still brought the tooltip back.
            Seconds(0.1f);
            tip->TweenHide();
            Seconds(1.0f);
            EXPECT_FALSE(tip->IsVisiblingAndCompletedTween());
            EXPECT_FALSE(tipRect->gameObject()->activeSelf());
            continue;
        }
        Seconds(0.2f);
        EXPECT_FLOAT_EQ(group->alpha, 0.0f);  // the wait before the fade
        // Together the two steps bound the timing: still clear at 0.2 s, fully opaque by 0.55 s.
        Seconds(0.35f);
        EXPECT_FLOAT_EQ(group->alpha, 1.0f);
        EXPECT_TRUE(tip->IsVisiblingAndCompletedTween());

        tip->TweenHide();
        EXPECT_FALSE(tip->IsVisibling());
        EXPECT_FALSE(tip->IsVisiblingAndCompletedTween());
        // The leaf goes and the replacement object appears at the call, without waiting for the
        // tooltip's own fade, which has 0.3 s to finish.
        EXPECT_FALSE(leaf->activeSelf());
        EXPECT_TRUE(shownOnHide->activeSelf());
        Seconds(0.3f);
        EXPECT_FALSE(tipRect->gameObject()->activeSelf());
    }
}

TEST_F(InterfaceEffectsTest, FrameTimedShowAndHide) {
    struct Case {
        int showMin, showMax, hideMin, hideMax;
        // The expected frames after correction. Draws of 3 and 6 stand; 2 and 2 become 2 and 3; 5
        // and 1 become 5 and 6, so a hide never comes before or together with its show.
        int showAt, hideAt;
    };
    // Ranges of one value each, so that the draws are known: equal draws hide a frame later.
    for (const Case& c : {Case{3, 4, 6, 7, 3, 6}, Case{2, 3, 2, 3, 2, 3}, Case{5, 6, 1, 2, 5, 6}}) {
        SCOPED_TRACE(c.showAt);
        GameObject* a = GameObject::Create("A", canvas);
        a->SetActive(false);
        // The component sits on a separate object that stays active, so it can count frames while
        // its target is inactive.
        GameObject* host = GameObject::Create("Host", canvas);
        auto* hide = host->AddComponent<HideAfterFrame>();
        hide->_showAtFrameMin = c.showMin;
        hide->_showAtFrameMax = c.showMax;
        hide->_hideAtFrameMin = c.hideMin;
        hide->_hideAtFrameMax = c.hideMax;
        hide->_hideObjects = {a};

        GameObject* parent = GameObject::Create("Parent", canvas);
        GameObject* kept = GameObject::Create("Kept", parent->transform());
        GameObject* other = GameObject::Create("Other", parent->transform());
        kept->SetActive(false);
        other->SetActive(false);
        // This variant acts on its parent's children without being given them; the list set below
        // names those that are to remain visible after the hide step.
        auto* children = parent->AddComponent<HideAllChildAfterFrame>();
        children->_showAtFrameMin = c.showMin;
        children->_showAtFrameMax = c.showMax;
        children->_hideAtFrameMin = c.hideMin;
        children->_hideAtFrameMax = c.hideMax;
        children->_showChildren = {kept};

        std::vector<bool> shown, keptShown, otherShown;
        for (int frame = 0; frame < 10; ++frame) {
            Frames(1);
            // Sampled after the step, so index 0 holds the state after the first frame.
            shown.push_back(a->activeSelf());
            keptShown.push_back(kept->activeSelf());
            otherShown.push_back(other->activeSelf());
        }
        EXPECT_EQ(hide->ShowAt(), c.showAt);
        EXPECT_EQ(hide->HideAt(), c.hideAt);
        for (int frame = 0; frame < 10; ++frame) {
            // The hide frame itself is excluded: showing at 3 and hiding at 6 means visible at 3,
            // 4 and 5.
            const bool visible = frame >= c.showAt && frame < c.hideAt;
            EXPECT_EQ(shown[static_cast<size_t>(frame)], visible) << "frame " << frame;
            EXPECT_EQ(otherShown[static_cast<size_t>(frame)], visible) << "frame " << frame;
            // The kept child comes back at the hide step.
            EXPECT_EQ(keptShown[static_cast<size_t>(frame)], frame >= c.showAt) << "frame " << frame;
        }
        // Removed and stepped once, so that objects from this case do not run on into the next.
        Object::Destroy(a);
        Object::Destroy(host);
        Object::Destroy(parent);
        Frames(1);
    }
}

}  // namespace
