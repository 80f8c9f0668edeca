// The holding views and segment refresh of the lane-switch notes: the single-change view's 2D
// tail, the multi-lane view's choice of sprite head, what a held segment hides, the sprite
// segments below the hold point, off-screen culling, and the colour hook of the segments.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/GameStaticObj.h"
#include "common/PoolName.h"
#include "content/ConfigNote.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/input/NoteTapInput.h"
#include "gameplay/notes/NoteColorTint.h"
#include "gameplay/notes/switch/CurveSpriteMaterialPooler.h"
#include "gameplay/notes/switch/DiagonalLineDecor.h"
#include "gameplay/notes/switch/NoteViewSwitchNote.h"
#include "gameplay/notes/switch/NoteViewSwitchNoteV2_RoundJoin.h"
#include "gameplay/notes/switch/SwitchNoteTapView.h"
#include "gameplay/notes/switch/SwitchNoteTapViewV2_RoundJoin.h"
#include "gameplay/notes/switch/SwitchNoteTapView_MultipleV2.h"
#include "gameplay/notes/switch/SwitchNoteTemplates.h"
#include "gameplay/notes/switch/SwitchTapFail.h"
#include "gameplay/notes/switch/TrimSubSwitchNoteViewV2.h"
#include "gameplay/notes/switch/TrimSubSwitchNoteViewV2_Sprites.h"

namespace {

constexpr float EPS = 1e-3f;
// Used on both sides of the split between mesh and tail: taken off the mesh's length and added to
// the tail's.
constexpr float H = 0.706695f;

class SwitchHoldingViewsTest : public ::testing::Test {
protected:
    // The reset comes first, since the camera, the templates and the material pool set up here
    // have to be in place when a test instantiates a view.
    void SetUp() override {
        engine::Engine::Get().Reset();
        // The play camera of the scene builder: above and behind the perfect line, tilted down.
        engine::GameObject* cam = engine::GameObject::Create("camera");
        cam->transform()->SetPosition({0.0f, 4.0f, -4.6f});
        cam->transform()->SetRotation(engine::Quaternion::Euler(30.0f, 0.0f, 0.0f));
        camera = cam->AddComponent<engine::Camera>();
        camera->fieldOfView = 62.0f;
        // The tests work out screen heights with this same camera, so their hide rates can be
        // compared with those of the views.
        NoteTapInput::RenderNoteCamera = camera;
        SwitchNoteTemplates::RegisterSwitchNoteTemplates();
        SwitchNoteTemplates::BuildMaterialPool(nullptr);
    }
    void TearDown() override { engine::Engine::Get().Reset(); }

    // The path is a flat list of triples: lane, start time and end time of each rest. {0, 0.0,
    // 1.0, 2, 1.2, 3.0} rests on lane 0 until 1.0, changes lane until 1.2 and rests on lane 2
    // until 3.0. At least one full triple is needed, because EndLane is read three places from the
    // end.
    static ConfigNote Note(NoteType type, int lane, float duration, std::vector<float> path) {
        ConfigNote n;
        n.ID = 7;
        n.Type = type;
        n.Lane = lane;
        n.PerfectTime = path.size() > 1 ? path[1] : 0.0f;
        n.Duration = n.OriginalDuration = duration;
        // The path is moved away here, so PerfectTime is taken from it before this line and
        // EndLane from n.Switch after it.
        n.Switch = std::move(path);
        n.EndLane = static_cast<int32_t>(n.Switch[n.Switch.size() - 3]);
        return n;
    }

    // A single-change holding view with a mesh body and a tail sprite.
    SwitchNoteTapViewV2_RoundJoin* SingleHolding() {
        engine::GameObject* go = engine::GameObject::Create("holding");
        auto* view = go->AddComponent<SwitchNoteTapViewV2_RoundJoin>();
        view->_renderer = go->AddComponent<engine::MeshRenderer>();
        // The tail is a child of the view, so its localPosition is measured from the view's own
        // origin.
        engine::GameObject* tailGo = engine::GameObject::Create("tail", go->transform());
        auto* tail = tailGo->AddComponent<engine::SpriteRenderer>();
        tail->SetSize({0.8f, 1.0f});
        view->_tailSpriteRenderer = tail;
        return view;
    }

    // The multi-lane holding view of the scene's fail-effect template.
    SwitchNoteTapView_MultipleV2* MultipleHolding() {
        engine::GameObject* go = engine::Templates::Instantiate(PoolName::SwitchMultipleNoteTouchFail);
        // A missing template or component ends in a null result, which the tests assert on before
        // they use the view.
        auto* fail = go ? go->GetComponent<SwitchTapFail_MultipleV2>() : nullptr;
        return fail ? fail->_switchNoteTapView.get() : nullptr;
    }

    // Hiding and culling are refreshed by the engine's frame, so tests call this after moving or
    // holding something and before reading the result.
    static void Frame() { engine::Engine::Get().StepFrame(1.0f / 60.0f); }

    engine::Camera* camera = nullptr;
};

TEST_F(SwitchHoldingViewsTest, SingleChangeDrawsALongEndRestAsA2DTail) {
    // At 4 units a second the first note has 7.2 units of rest after its bend and gets a tail. The
    // third is 4 units long in all, and the fourth has 0.6 s, or 2.4 units, left after the bend;
    // each falls under one of the two limits.
    const struct {
        const char* name;
        float duration;
        std::vector<float> path;
        bool tail;
    } cases[] = {
        {"long end rest", 3.0f, {0, 0.0f, 1.0f, 2, 1.2f, 3.0f}, true},
        {"no rests (the \"SwitchNote\" kind)", 3.0f, {0, 0.0f, 0.0f, 2, 0.0f, 0.0f}, false},
        {"note of 5 units or less", 1.0f, {0, 0.0f, 0.2f, 2, 0.3f, 1.0f}, false},
        {"3 units or less past the bend", 2.0f, {0, 0.0f, 1.2f, 1, 1.4f, 2.0f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ConfigNote note = Note(NoteType::Switch, 0, c.duration, c.path);
        auto* view = SingleHolding();
        // Data is a pointer to the test's note, so the note has to outlive the use of the view,
        // and it is set before SetUp() lays the view out.
        view->Data = &note;
        view->SetUp(4.0f, note.Duration);
        EXPECT_EQ(view->IsShow2DTail(), c.tail);
        EXPECT_EQ(view->_tailSpriteRenderer->enabled(), c.tail);
        const auto& d = view->ShaderData();
        // With a tail, the mesh covers just the first rest and the bend, and the sprite draws what
        // follows. Without one, the mesh covers the whole note.
        const float meshLength = c.tail ? d.ChangeLaneNote + d.DiagonalHeight : view->Distance();
        EXPECT_NEAR(view->LengthExtendValue(), (meshLength - H) / 1.41339f, EPS);
    }

    // Once the bend has passed the hold point only the tail is left, shortened by what was held
    // beyond the bend.
    const ConfigNote note = Note(NoteType::Switch, 0, 3.0f, {0, 0.0f, 1.0f, 2, 1.2f, 3.0f});
    auto* view = SingleHolding();
    view->Data = &note;
    view->SetUp(4.0f, 3.0f);
    const auto& d = view->ShaderData();
    const float bend = d.ChangeLaneNote + d.DiagonalHeight;
    // The tail takes everything past the bend, plus H.
    const float full = view->Distance() - bend + H;
    EXPECT_NEAR(view->_tailSpriteRenderer->size().y, full, EPS);
    // The argument is the time still to be held, not the time held: 2.5 s left of 3 means 0.5 s at
    // 4 units a second.
    view->UpdateViewLength(2.5f);  // 2 units held: the bend is still ahead
    EXPECT_TRUE(view->_renderer->enabled());
    EXPECT_NEAR(view->_tailSpriteRenderer->size().y, full, EPS);
    // With 1 s left, 2 s have been held, which carries the hold point past the bend.
    view->UpdateViewLength(1.0f);  // 8 units held
    EXPECT_FALSE(view->_renderer->enabled());
    EXPECT_NEAR(view->_tailSpriteRenderer->size().y, full - (8.0f - bend), EPS);
    // The tail moves by the length it loses. The bend cancels out, leaving H - 8, about -7.29.
    EXPECT_NEAR(view->_tailSpriteRenderer->transform()->localPosition().z, H - bend - (8.0f - bend), EPS);
}

TEST_F(SwitchHoldingViewsTest, MultiLaneHoldingViewStartsWithTheSpriteHeadOnlyForALongFirstRest) {
    auto* view = MultipleHolding();
    ASSERT_NE(view, nullptr);
    // 4.24017 units at 4 units a second: a first rest above 1.06 s takes the sprite head.
    const ConfigNote longRest = Note(NoteType::Switch, 0, 2.0f, {0, 0.0f, 1.1f, 1, 1.3f, 1.5f, 2, 1.7f, 2.0f});
    // The first rest lasts 1.1 s, or 4.4 units, just above the limit. The 1.0 s rest of the next
    // note gives 4.0 units, just below it.
    view->Data = &longRest;
    view->SetUp(4.0f, longRest.Duration);
    // Three rests and the two changes between them make five segments.
    ASSERT_EQ(view->Subs().size(), 5u);
    EXPECT_NE(dynamic_cast<TrimSubSwitchNoteViewV2_SpriteHead*>(view->Subs().front().get()), nullptr);
    EXPECT_NE(dynamic_cast<TrimSubSwitchNoteViewV2_SpriteTail*>(view->Subs().back().get()), nullptr);

    const ConfigNote shortRest = Note(NoteType::Switch, 0, 2.0f, {0, 0.0f, 1.0f, 1, 1.3f, 1.5f, 2, 1.7f, 2.0f});
    // One view serves three notes in this test. Release() ends the previous layout before Data and
    // SetUp() start the next, and the count of five below shows that no old segments remain.
    view->Release();
    view->Data = &shortRest;
    view->SetUp(4.0f, shortRest.Duration);
    ASSERT_EQ(view->Subs().size(), 5u);
    EXPECT_EQ(dynamic_cast<TrimSubSwitchNoteViewV2_SpriteHead*>(view->Subs().front().get()), nullptr);
    EXPECT_NE(dynamic_cast<TrimSubSwitchNoteViewV2_SpriteTail*>(view->Subs().back().get()), nullptr);
    // The mesh segments of a holding view lie flat.
    for (const auto& weak : view->Subs())
        if (weak->_renderer) {
            // Segments without a mesh renderer are passed over.
            EXPECT_FLOAT_EQ(weak->_renderer->transform()->localScale().y, 0.001f);
        }

    // A switch-swipe's sprite tail shows the arrow of its direction.
    const ConfigNote swipe = Note(NoteType::SwitchSwipeLeft, 0, 2.0f, {0, 0.0f, 1.0f, 2, 1.3f, 2.0f});
    view->Release();
    view->Data = &swipe;
    view->SetUp(4.0f, swipe.Duration);
    auto* tail = dynamic_cast<TrimSubSwitchNoteViewV2_SpriteTail*>(view->Subs().back().get());
    ASSERT_NE(tail, nullptr);
    EXPECT_TRUE(tail->IsShowArrow());
    // Arrow() must be the very renderer of the left arrow, not merely one that is enabled.
    EXPECT_EQ(tail->Arrow(), tail->_spriteArrowLeft.get());
    EXPECT_TRUE(tail->_spriteArrowLeft->enabled());
    EXPECT_FALSE(tail->_spriteArrowUp->enabled());
}

TEST_F(SwitchHoldingViewsTest, AHeldSegmentHidesBelowTheHoldPoint) {
    const ConfigNote note = Note(NoteType::Switch, 0, 2.0f, {0, 0.0f, 0.5f, 2, 1.0f, 2.0f});
    engine::GameObject* go = engine::GameObject::Create("diagonal");
    auto* sub = go->AddComponent<TrimSubSwitchNoteViewV2>();
    sub->_renderer = go->AddComponent<engine::MeshRenderer>();
    // Segment 1 is the change from lane 0 to lane 2, between the two rests.
    sub->SetUp(1, &note, 4.0f, nullptr, 1.0f);
    Frame();
    // Something is hidden at the bottom even before a hold, so the held value is compared with
    // this baseline and not with zero.
    const float unheld = sub->HideBottom();
    EXPECT_GT(unheld, 0.0f);
    // The hold point well above the segment's bottom trim on screen.
    const engine::Vector3 hold{0.0f, 0.0f, sub->BottomTrim().z + 1.0f};
    // The hide point is a fraction of the screen's height, while WorldToScreenPoint gives pixels:
    // a point at 540 on a screen 1080 high would be 0.5.
    const float rate = camera->WorldToScreenPoint(hold).y / static_cast<float>(engine::Screen::height());
    sub->SetHoldingHidePoint(rate, hold);
    Frame();
    EXPECT_NEAR(sub->HideBottom(), rate, EPS);
    EXPECT_GT(sub->HideBottom(), unheld);
    // The value must also reach the renderer's property block, since that is where the shader
    // reads it.
    EXPECT_NEAR(sub->_renderer->propertyBlock().GetFloat(TrimSubSwitchNoteViewV2::HIDE_BOTTOM()), rate, EPS);
}

TEST_F(SwitchHoldingViewsTest, ASpriteSegmentBelowTheHoldPointShowsNothing) {
    auto* view = MultipleHolding();
    ASSERT_NE(view, nullptr);
    // A first rest of 1.5 s is 6 units long, enough for the sprite head this test needs.
    const ConfigNote note = Note(NoteType::Switch, 0, 3.0f, {0, 0.0f, 1.5f, 2, 2.0f, 3.0f});
    view->Data = &note;
    view->SetUp(4.0f, note.Duration);
    auto* head = dynamic_cast<TrimSubSwitchNoteViewV2_SpriteHead*>(view->Subs().front().get());
    ASSERT_NE(head, nullptr);
    EXPECT_GT(head->YSize(), 0.0f);
    // A hold point far beyond the head's end.
    view->SetHidePoint(0.9f, {0.0f, 0.0f, 40.0f});
    Frame();
    // The size must stop at zero and not turn negative once the hold point has passed the end.
    EXPECT_FLOAT_EQ(head->YSize(), 0.0f);
    EXPECT_FALSE(head->_centerLine->IsShown());
}

TEST_F(SwitchHoldingViewsTest, SegmentsOffScreenSwitchTheirRendererOff) {
    const ConfigNote note = Note(NoteType::Switch, 0, 2.0f, {0, 0.0f, 0.5f, 2, 1.0f, 2.0f});
    engine::GameObject* parent = engine::GameObject::Create("note");
    engine::GameObject* go = engine::GameObject::Create("segment", parent->transform());
    auto* sub = go->AddComponent<TrimSubSwitchNoteViewV2>();
    sub->_renderer = go->AddComponent<engine::MeshRenderer>();
    sub->SetUp(0, &note, 4.0f, nullptr, 1.0f);
    Frame();
    EXPECT_TRUE(sub->_renderer->enabled());
    // The parent moves, not the segment, as culling has to follow the segment's place in the
    // world.
    parent->transform()->SetPosition({0.0f, 0.0f, 10.5f});
    Frame();
    EXPECT_TRUE(sub->IsOffscreen());
    EXPECT_FALSE(sub->_renderer->enabled());
    // The near limit includes the segment's own length, so a long segment stays drawn until all of
    // it has passed.
    parent->transform()->SetPosition({0.0f, 0.0f, -10.0f - sub->TotalDistance() - 0.5f});
    Frame();
    EXPECT_FALSE(sub->_renderer->enabled());
    // Culling is not final: the renderer has to come back on when the segment returns to view.
    parent->transform()->SetPosition({0.0f, 0.0f, 3.0f});
    Frame();
    EXPECT_FALSE(sub->IsOffscreen());
    EXPECT_TRUE(sub->_renderer->enabled());
}

TEST_F(SwitchHoldingViewsTest, BodySegmentsTakeTheStageColourThroughTheColourHook) {
    // Set before the segment is activated and laid out, since it is expected to pick the colour up
    // by then, without a SetColor() call.
    GameStaticObj::NoteTargetColor = engine::Color{0.2f, 0.9f, 0.4f, 1.0f};
    engine::GameObject* go = engine::Templates::Instantiate(SwitchNoteTemplates::SEGMENT);
    ASSERT_NE(go, nullptr);
    go->SetActive(true);
    auto* sub = go->GetComponent<TrimSubSwitchNoteViewV2>();
    const ConfigNote note = Note(NoteType::Switch, 0, 2.0f, {0, 0.0f, 0.5f, 2, 1.0f, 2.0f});
    sub->SetUp(1, &note, 4.0f, nullptr, 1.0f);
    EXPECT_EQ(sub->_renderer->propertyBlock().GetColor(engine::Shader::ColorId()), GameStaticObj::NoteTargetColor);
    // The shape values stay beside the colour.
    EXPECT_NEAR(sub->_renderer->propertyBlock().GetFloat(TrimSubSwitchNoteViewV2::NUM_OF_SWITCH_LANE()), -2.14f, EPS);
    // Holding-view segments take neither the stage colour nor a fail colour.
    engine::GameObject* held = engine::Templates::Instantiate(SwitchNoteTemplates::HOLDING_SEGMENT);
    auto* heldSub = held->GetComponent<TrimSubSwitchNoteViewV2>();
    held->SetActive(true);
    heldSub->SetUp(1, &note, 4.0f, nullptr, 0.001f);
    // The explicit colour must be ignored too: afterwards the block holds neither of the two
    // colour properties.
    heldSub->SetColor(engine::Color::red());
    EXPECT_FALSE(heldSub->_renderer->propertyBlock().HasColor(engine::Shader::ColorId()));
    EXPECT_FALSE(heldSub->_renderer->propertyBlock().HasColor(TrimSubSwitchNoteViewV2::MAIN_COLOR()));
}

TEST_F(SwitchHoldingViewsTest, FirstGenerationDrawsAFixedBendWhateverTheTiming) {
    // The flag is static and matters while the template is instantiated. It is cleared straight
    // after, ahead of the assertions, so that a failing one cannot leave it set for later tests.
    SwitchNoteTemplates::UseFirstGeneration = true;
    engine::GameObject* go = engine::Templates::Instantiate(PoolName::SwitchNote);
    SwitchNoteTemplates::UseFirstGeneration = false;
    ASSERT_NE(go, nullptr);
    auto* view = go->GetComponent<NoteViewSwitchNote>();
    ASSERT_NE(view, nullptr);
    auto* holding = dynamic_cast<SwitchNoteTapView*>(view->_holdingView.get());
    ASSERT_NE(holding, nullptr);
    // Every time in this path is 3.0, so it has neither rests nor time for the change; the bend
    // values expected below cannot come from the timing.
    ConfigNote note = Note(NoteType::Switch, 0, 1.0f, {0, 3.0f, 3.0f, 2, 3.0f, 3.0f});
    view->OnUse({}, {}, {}, {}, {}, nullptr);
    view->Initialized(&note, {-1.1f, 0, 10}, {-1.1f, 0, -4}, {-1.1f, 0, -2}, {-1.1f, 0, 0.7f}, 4.0f, 2.5f);
    const int x = engine::Shader::PropertyToID("_X");
    const int straight = engine::Shader::PropertyToID("_ChangeLaneNote1");
    const engine::MaterialPropertyBlock& body = view->_renderer->propertyBlock();
    EXPECT_NEAR(body.GetFloat(x), -2.22f, EPS);
    EXPECT_NEAR(body.GetFloat(straight), 0.9f, EPS);
    // The holding view writes the same values on every call.
    const engine::MaterialPropertyBlock& held = holding->_renderer->propertyBlock();
    EXPECT_NEAR(held.GetFloat(x), -2.22f, EPS);
    // Copied out before the update, because held refers to the renderer's live block and would
    // show the new value.
    const float extend = held.GetFloat(TrimSubSwitchNoteViewV2::LengthExtend());
    // A second-generation view would shorten here as the hold goes on; this one must keep its bend
    // and its length.
    holding->UpdateViewLength(0.25f);
    EXPECT_NEAR(holding->_renderer->propertyBlock().GetFloat(x), -2.22f, EPS);
    EXPECT_NEAR(holding->_renderer->propertyBlock().GetFloat(TrimSubSwitchNoteViewV2::LengthExtend()), extend, EPS);
    // The span stays zero although the path crosses from lane 0 to lane 2.
    const engine::Vector2 span = view->GetMaxSwitchDeltaX();
    EXPECT_FLOAT_EQ(span.x, 0.0f);
    EXPECT_FLOAT_EQ(span.y, 0.0f);
}

}  // namespace
