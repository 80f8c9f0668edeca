/*
 * Creates note views from the registered templates instead of building them in code, and checks
 * that the sampled tags yield the right view class with its parts connected. The last two tests
 * wire and initialise an instance themselves, as the fixture's Spawn adds a view to an empty
 * object, and then step frames to see the colour, the miss and the shrinking hold bar.
 * Registration has to come before any Instantiate call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "NoteViewTestKit.h"
#include "common/GameStaticObj.h"
#include "common/PoolName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/notes/HoldNoteTapView.h"
#include "gameplay/notes/HoldSwipeNoteTapView.h"
#include "gameplay/notes/NoteColorTint.h"
#include "gameplay/notes/NoteViewMini.h"
#include "gameplay/notes/NoteViewStage.h"
#include "gameplay/notes/NoteViewStageHold.h"
#include "gameplay/notes/NoteViewStandard.h"
#include "gameplay/notes/NoteViewSwipe.h"
#include "gameplay/notes/NoteViewSwipeHold.h"
#include "gameplay/notes/NoteViewTemplates.h"
#include "gameplay/notes/SignOfNoteView.h"

using namespace notetest;

namespace {

class NoteViewTemplatesTest : public NoteViewFixture {
protected:
    // The base SetUp resets the engine, so the templates are registered after it.
    void SetUp() override {
        NoteViewFixture::SetUp();
        RegisterNoteViewTemplates();
    }
    void TearDown() override { NoteViewFixture::TearDown(); }
};

TEST_F(NoteViewTemplatesTest, EveryNoteKindHasATemplateWithItsViewClass) {
    const struct {
        const char* tag;
        bool (*isRightClass)(NoteViewBase*);
    } cases[] = {
        {PoolName::StandardNote, [](NoteViewBase* v) { return dynamic_cast<NoteViewStandard*>(v) != nullptr; }},
        {PoolName::MiniNote, [](NoteViewBase* v) { return dynamic_cast<NoteViewMini*>(v) != nullptr; }},
        {PoolName::StageNote, [](NoteViewBase* v) { return dynamic_cast<NoteViewStage*>(v) != nullptr; }},
        {PoolName::SwipeTop, [](NoteViewBase* v) { return dynamic_cast<NoteViewSwipe*>(v) != nullptr; }},
        {PoolName::SwipeRight, [](NoteViewBase* v) { return dynamic_cast<NoteViewSwipe*>(v) != nullptr; }},
        {PoolName::SwitchSwipeLeftBottomNote,
         [](NoteViewBase* v) { return dynamic_cast<NoteViewSwipe*>(v) != nullptr; }},
        {PoolName::StandardNoteHold,
         [](NoteViewBase* v) {
             // A dynamic_cast also succeeds for derived classes, so the plain hold has to rule out
             // the swipe and stage holds explicitly.
             return dynamic_cast<NoteViewStandardHold*>(v) && !dynamic_cast<NoteViewSwipeHold*>(v) &&
                    !dynamic_cast<NoteViewStageHold*>(v);
         }},
        {PoolName::StageNoteHold, [](NoteViewBase* v) { return dynamic_cast<NoteViewStageHold*>(v) != nullptr; }},
        {PoolName::SwipeLeftNoteHold, [](NoteViewBase* v) { return dynamic_cast<NoteViewSwipeHold*>(v) != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        engine::GameObject* go = engine::Templates::Instantiate(c.tag);
        ASSERT_NE(go, nullptr);
        // Instances come out inactive, the same state Spawn gives its objects before it
        // initialises them.
        EXPECT_FALSE(go->activeSelf());
        EXPECT_NE(go->GetComponent<SignOfNoteView>(), nullptr);
        auto* view = go->GetComponent<NoteViewBase>();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(c.isRightClass(view));
        EXPECT_FALSE(view->_meshRenderers.empty());
    }
    // Pins the size of the whole registry: adding or removing a template needs this number
    // changed, while the rows above are only a sample.
    EXPECT_EQ(NoteViewTemplates::Tags().size(), 17u);
    // The lane-switch templates are the switch views' own, not among these.
    EXPECT_EQ(std::find(NoteViewTemplates::Tags().begin(), NoteViewTemplates::Tags().end(), PoolName::SwitchNote),
              NoteViewTemplates::Tags().end());
}

TEST_F(NoteViewTemplatesTest, TemplateNoteTakesTheThemeColourAndHidesWhenMissed) {
    GameStaticObj::IsUseNewColorSystem = false;
    // The theme colour is set before the view is initialised, and the check below runs before any
    // frame is stepped, so the colour must be in the property block by the time Initialized
    // returns.
    GameStaticObj::NoteTargetColor = engine::Color{1.0f, 0.2f, 0.4f, 1.0f};
    auto* view = engine::Templates::Instantiate(PoolName::StandardNote)->GetComponent<NoteViewBase>();
    note.Type = NoteType::Tap;
    Wire(view);
    view->Initialized(&note, {0, 0, 10}, {0, 0, -4}, {0, 0, -2}, {0, 0, 0.7f}, SPEED, TIME_TO_PERFECT);
    auto* head = view->_meshRenderers.front().get();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->propertyBlock().GetColor(engine::Shader::ColorId()), GameStaticObj::NoteTargetColor);
    EXPECT_TRUE(head->enabled());
    // 192 frames are 3 s: 2.5 s to the perfect line and 0.5 s more to the missing point, 10 - 4 *
    // 3 = -2.
    Frames(192);
    ASSERT_EQ(events.misses.size(), 1u);
    EXPECT_FALSE(head->enabled());
}

TEST_F(NoteViewTemplatesTest, TemplateHoldShrinksItsBarWhileHeld) {
    auto* view = engine::Templates::Instantiate(PoolName::SwipeTopNoteHold)->GetComponent<NoteViewSwipeHold>();
    ASSERT_NE(view, nullptr);
    note.Type = NoteType::TopHold;
    note.Duration = 1.0f;
    Wire(view);
    view->Initialized(&note, {0, 0, 10}, {0, 0, -4}, {0, 0, -2}, {0, 0, 0.7f}, SPEED, TIME_TO_PERFECT);
    auto* holding = dynamic_cast<HoldSwipeNoteTapView*>(view->_holdingView.get());
    ASSERT_NE(holding, nullptr);
    auto* bar = holding->_spriteHolding.get();
    EXPECT_FALSE(view->_holdingHolder->gameObject()->activeSelf());
    Until(TIME_TO_PERFECT);
    view->OnInputTap(view->transform()->position());
    // The tap swaps the two holders within the call, with no frame in between.
    EXPECT_TRUE(view->_holdingHolder->gameObject()->activeSelf());
    EXPECT_FALSE(view->_normalHolder->gameObject()->activeSelf());
    const float start = bar->size().y;
    // The bar starts at 4 * 1 + 1.41339 = 5.41339 units and loses the distance travelled while
    // held: after 0.5 s it is 3.41339. The looser tolerance there allows one frame of travel, 4 /
    // 64 = 0.0625.
    EXPECT_NEAR(start, SPEED * 1.0f + 1.41339f, 1e-4f);
    Until(0.5f);
    EXPECT_LT(bar->size().y, start);
    EXPECT_NEAR(bar->size().y, SPEED * 0.5f + 1.41339f, SPEED * DT + 1e-4f);
    // The arrow must not go below its minimum depth, checked here halfway through the hold.
    EXPECT_GE(holding->_spriteArrow->localPosition().z, holding->_arrowMinZ);
}

}  // namespace
