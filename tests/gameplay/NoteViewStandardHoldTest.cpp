/*
 * Checks hold notes from the tap to their end, and the drawing that goes with them. The first
 * tests tap a hold at its perfect time and count ticks, ends and recyclings as frames pass. The
 * later ones set up views by hand and compare body length, holding sprite, arrow and material with
 * formulas built on speed, time left and the head size 1.41339. Fields of a view must be wired
 * before Initialized or SetUp runs, because those calls already compute the lengths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "NoteViewTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "gameplay/notes/HoldNoteTapView.h"
#include "gameplay/notes/HoldSwipeNoteTapView.h"
#include "gameplay/notes/NoteViewStandardHold.h"
#include "gameplay/play/TouchContact.h"

using namespace notetest;

namespace {

class NoteViewStandardHoldTest : public NoteViewFixture {
protected:
    // A hold view with a body renderer and a plain holding sprite, tapped at its perfect time.
    NoteViewStandardHold* HeldNote(float duration, float speed = SPEED) {
        auto* view = Spawn<NoteViewStandardHold>(NoteType::Hold, duration, speed);
        // The perfect time divided by the frame length gives 160 frames, which puts the note on
        // the perfect line when it is tapped.
        Frames(static_cast<int>(TIME_TO_PERFECT / DT));
        EXPECT_TRUE(view->OnInputTap(view->transform()->position()));
        EXPECT_EQ(view->State(), NoteState::Holding);
        return view;
    }
};

// Ticks come every 0.5 s, so 2 s allow 2.0 / 0.5 = 4. The 200 frames last 3.125 s, long enough to
// show that no fifth tick follows and that the hold ends and recycles by itself.
TEST_F(NoteViewStandardHoldTest, TwoSecondHoldTicksOnEveryBeatAndEndsWhenHeld) {
    auto* view = HeldNote(2.0f);
    EXPECT_EQ(view->MaxHoldTickCount(), 4);
    Frames(200);
    // The hold point sits 0.35 into the head, so the first tick comes 0.35 / speed early.
    ASSERT_EQ(events.ticks, 4);
    // With speed 4 this is 0.5 - 0.35 / 4 = 0.4125 s. A tick can only fall on a frame, so it is
    // allowed to come up to one frame later.
    const float first = 0.5f - NoteViewStandardHold::TICK_HEAD_START / SPEED;
    EXPECT_GT(events.tickHoldingTimes[0], first);
    EXPECT_LE(events.tickHoldingTimes[0], first + DT);
    for (size_t i = 1; i < events.tickHoldingTimes.size(); ++i)
        EXPECT_NEAR(events.tickHoldingTimes[i] - events.tickHoldingTimes[i - 1], 0.5f, DT + 1e-4f);
    EXPECT_EQ(events.endHolds, 1);
    EXPECT_EQ(events.recycles, 1);
    EXPECT_TRUE(events.misses.empty());
    EXPECT_FALSE(view->gameObject()->activeSelf());
}

// Two ticks fall within the first second, at about 0.41 and 0.91 s. A lift then ends the hold as a
// success, lets go of the finger and stops the ticks.
TEST_F(NoteViewStandardHoldTest, EarlyLiftEndsTheHoldWithoutAMissOrFurtherTicks) {
    auto* view = HeldNote(2.0f);
    auto contact = std::make_shared<TouchContact>();
    view->AttachToFinger(contact);
    Until(1.0f);
    EXPECT_EQ(events.ticks, 2);
    view->OnInputEndHold();
    EXPECT_EQ(events.endHolds, 1);
    EXPECT_TRUE(events.misses.empty());
    EXPECT_FALSE(contact->hasNoteView);
    // A second report of the same end (the duration running out, a late lift) changes nothing.
    view->OnInputEndHold();
    // These frames run past the 2 s at which the hold would have ended by itself, so a second end
    // or a late tick would show.
    Frames(100);
    EXPECT_EQ(events.endHolds, 1);
    EXPECT_EQ(events.ticks, 2);
    EXPECT_EQ(events.recycles, 1);
}

// At 0.4 s the hold ends just before the first tick could come at 0.4125 s. It still ends normally
// and without ticks.
TEST_F(NoteViewStandardHoldTest, HoldShorterThanABeatGivesNoTick) {
    HeldNote(0.4f);
    Frames(60);
    EXPECT_EQ(events.ticks, 0);
    EXPECT_EQ(events.endHolds, 1);
}

// The head start is a distance divided by the speed, which has no finite value at speed 0. Taken
// as it stands it would make a tick due on every frame, so 20 frames, 0.3125 s, must still give
// none.
TEST_F(NoteViewStandardHoldTest, ZeroSpeedHoldTicksOnTheBeatNotEveryFrame) {
    HeldNote(2.0f, 0.0f);
    Frames(20);
    EXPECT_EQ(events.ticks, 0);
    Frames(200);
    EXPECT_EQ(events.ticks, 4);
    EXPECT_EQ(events.endHolds, 1);
}

TEST_F(NoteViewStandardHoldTest, BodyLengthGoesIntoTheRenderersPropertyBlock) {
    note.Type = NoteType::Hold;
    note.Duration = 1.5f;
    auto* go = engine::GameObject::Create("hold");
    // The object stays inactive while it is built by hand, and the renderer and the height to take
    // off are set before Initialized reads them.
    go->SetActive(false);
    auto* view = go->AddComponent<NoteViewStandardHold>();
    auto* body = go->AddComponent<engine::MeshRenderer>();
    view->_renderer = body;
    view->_reduceAssetHeight = 0.2f;
    Wire(view);
    view->Initialized(&note, {0, 0, 10}, {0, 0, -4}, {0, 0, -2}, {0, 0, 0.7f}, SPEED, TIME_TO_PERFECT);
    // The body covers 4 * 1.5 = 6 units plus half a head, 6.706695 in all. Taking off 0.2 leaves
    // 6.506695, and the extension is (6.506695 - 0.706695) / 1.41339, about 4.104 heads.
    const float length = SPEED * 1.5f + 0.706695f;
    EXPECT_FLOAT_EQ(view->CachedDistance(), length - 0.2f);
    EXPECT_FLOAT_EQ(view->CachedLengthExtend(), (length - 0.2f - 0.706695f) / 1.41339f);
    EXPECT_FLOAT_EQ(view->CachedLengthExtendWithoutReduceAssetHeight(), (length - 0.706695f) / 1.41339f);
    // The length goes to this renderer's own block, so holds that share a material can differ in
    // length.
    EXPECT_FLOAT_EQ(body->propertyBlock().GetFloat(NoteViewStandardHold::LengthExtend()), view->CachedLengthExtend());
}

class HoldingViewTest : public NoteViewFixture {
protected:
    // Builds a holding view with a normal and an alternative material but leaves SetUp to the
    // caller, who may have more fields to fill in first.
    template <typename TView>
    TView* MakeHoldingView() {
        auto* go = engine::GameObject::Create("holding");
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite(engine::Sprite::Create(engine::Texture::Create(8, 8), {}, {0.5f, 0.0f}, 8.0f));
        sprite->SetSize({0.9f, 1.0f});
        sprite->SetSharedMaterial(engine::Material::Create("Default", "normal"));
        auto* view = go->AddComponent<TView>();
        view->_spriteHolding = sprite;
        view->_alternativeSpriteMaterial = engine::Material::Create("Default", "alternative");
        return view;
    }
};

// The height is speed times time left plus one head: 4 * 2 + 1.41339 = 9.41339 at the start and
// 3.41339 with 0.5 s left. Time below zero counts as zero, so a frame that overshoots the end
// cannot shrink the sprite further. The width stays as it was.
TEST_F(HoldingViewTest, HoldingSpriteFollowsTheTimeLeftAndNeverDropsBelowOneHead) {
    auto* view = MakeHoldingView<HoldNoteTapView>();
    view->SetUp(SPEED, 2.0f);
    auto* sprite = view->_spriteHolding.get();
    EXPECT_FLOAT_EQ(sprite->size().y, SPEED * 2.0f + 1.41339f);
    EXPECT_FLOAT_EQ(sprite->size().x, 0.9f);
    view->UpdateViewLength(0.5f);
    EXPECT_FLOAT_EQ(sprite->size().y, SPEED * 0.5f + 1.41339f);
    view->UpdateViewLength(0.0f);
    EXPECT_FLOAT_EQ(sprite->size().y, 1.41339f);
    view->UpdateViewLength(-1.0f);
    EXPECT_FLOAT_EQ(sprite->size().y, 1.41339f);
    // Sizing the fail effect does not resize the sprite.
    EXPECT_FLOAT_EQ(view->CalculateYSize(SPEED, 1.0f), SPEED + 1.41339f);
    EXPECT_FLOAT_EQ(sprite->size().y, 1.41339f);
}

// The arrow sits at the sprite's length less the padding, 5.41339 - 0.5 = 4.91339. With 0.01 s
// left that would be 0.95339, so the minimum of 1.2 applies. Only z is computed; x comes from the
// configured position.
TEST_F(HoldingViewTest, HoldSwipeArrowRidesTheFarEndDownToItsMinimum) {
    auto* view = MakeHoldingView<HoldSwipeNoteTapView>();
    auto* arrow = engine::GameObject::Create("arrow", view->transform())->transform();
    view->_spriteArrow = arrow;
    view->_arrowPaddingZ = 0.5f;
    view->_arrowMinZ = 1.2f;
    view->_arrowPosition = {0.1f, 0.2f, 0.0f};
    view->SetUp(SPEED, 1.0f);
    EXPECT_FLOAT_EQ(arrow->localPosition().z, SPEED + 1.41339f - 0.5f);
    EXPECT_FLOAT_EQ(arrow->localPosition().x, 0.1f);
    view->UpdateViewLength(0.01f);
    EXPECT_FLOAT_EQ(arrow->localPosition().z, 1.2f);
}

// Two holds side by side get different materials only if their durations differ, and then just the
// one on the lower lane changes. Comparing lanes gives both views the same answer, so they never
// both switch.
TEST_F(HoldingViewTest, TwinHoldsOfDifferentLengthsTellThemselvesApart) {
    const struct {
        int lane;
        int twinLane;
        float twinDuration;
        bool alternative;
    } cases[] = {
        {0, 2, 1.0f, true},   // the lower lane of two different holds
        {2, 0, 1.0f, false},  // the higher lane
        {0, 2, 2.0f, false},  // equal lengths: both normal
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lane * 10 + c.twinLane);
        ConfigNote twin;
        twin.Type = NoteType::Hold;
        twin.Duration = c.twinDuration;
        twin.Lane = c.twinLane;
        note.Twin = &twin;
        note.Lane = c.lane;
        note.Type = NoteType::Hold;
        note.Duration = 2.0f;
        auto* holding = MakeHoldingView<HoldNoteTapView>();
        auto* go = engine::GameObject::Create("hold");
        go->SetActive(false);
        auto* view = go->AddComponent<NoteViewStandardHold>();
        view->_holdingView = holding;
        Wire(view);
        view->Initialized(&note, {0, 0, 10}, {0, 0, -4}, {0, 0, -2}, {0, 0, 0.7f}, SPEED, TIME_TO_PERFECT);
        EXPECT_EQ(holding->_spriteHolding->sharedMaterial()->name(), c.alternative ? "alternative" : "normal");
        // Recycling puts the normal material back.
        view->OnUnused();
        EXPECT_EQ(holding->_spriteHolding->sharedMaterial()->name(), "normal");
        // The twin lives only for this turn of the loop while note outlives it, so the pointer is
        // cleared before it would dangle.
        note.Twin = nullptr;
    }
}

}  // namespace
