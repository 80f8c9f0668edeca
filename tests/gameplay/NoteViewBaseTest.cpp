/*
 * Spawns single note views and steps them through their path in exact frame counts, checking
 * judgement, misses, shields, tutorial rules and recycling. Spawn builds a view from the fixture's
 * shared note, so fields such as ID or AppearTimeLate are set before it is called. Frames and
 * Until then move time on, and the callbacks of the view are gathered in events. Many tests loop
 * over a table within one fixture, so they empty events and recycle the view between rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "NoteViewTestKit.h"
#include "common/InGameMessageType.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/notes/NoteViewStandard.h"
#include "gameplay/notes/NoteViewSwipe.h"
#include "gameplay/play/AP_TutorialMsgData.h"
#include "gameplay/play/TouchContact.h"

using namespace notetest;

namespace {

class NoteViewBaseTest : public NoteViewFixture {};

// The views' own list of shown views gives what a search through every component of the
// world gives, whatever state each view and its object are in.
TEST_F(NoteViewBaseTest, ShownViewsAreTheViewsTheWorldFindsActive) {
    // Half of the views hang under this parent, so they can be hidden and destroyed through it
    // without being touched themselves.
    auto* parent = engine::GameObject::Create("holder");
    std::vector<NoteViewBase*> views;
    for (int i = 0; i < 6; ++i) {
        auto* view = Spawn<NoteViewStandard>(NoteType::Tap);
        if (i >= 3) view->transform()->SetParent(parent->transform());
        views.push_back(view);
    }
    // Both lists are sorted because their order is no part of the promise; only the set of views
    // must agree. The count is returned so that callers can also pin it where it is known.
    const auto same = [](const char* when) {
        std::vector<NoteViewBase*> shown = NoteViewBase::Shown();
        std::vector<NoteViewBase*> found = engine::World::Get().FindObjectsOfType<NoteViewBase>(false);
        std::sort(shown.begin(), shown.end());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(shown, found) << when;
        return shown.size();
    };
    for (NoteViewBase* view : views) view->gameObject()->SetActive(false);
    EXPECT_EQ(same("all pooled (inactive)"), 0u);
    for (NoteViewBase* view : views) view->gameObject()->SetActive(true);
    EXPECT_EQ(same("all shown"), 6u);
    // The component is switched off while its object stays active. Such a view still counts as
    // shown: it is the one left at the end of this test.
    views[0]->SetEnabled(false);
    same("a view switched off on a shown object");
    parent->SetActive(false);
    same("a parent switched off");
    // From here until the frame is stepped the destructions are pending, and the list has to agree
    // with the search during that time too.
    engine::Object::Destroy(views[1]->gameObject());
    same("an object being destroyed");
    engine::Object::Destroy(views[2]);
    same("a view being destroyed");
    // The pending destructions take effect in this step.
    engine::Engine::Get().StepFrame(1.0f / 60.0f);
    same("after the destructions");
    // The parent is switched on again first, so its three views are shown at the moment they are
    // destroyed and must drop off the list at once.
    parent->SetActive(true);
    engine::Object::DestroyImmediate(parent);
    // Views 1 and 2 were destroyed singly and 3 to 5 went with the parent, which leaves view 0,
    // still switched off.
    EXPECT_EQ(same("the parent and its views gone"), 1u);
}

// A frame lasts 1/64 s, so 150 frames are 2.34375 s and the depth is 10 - 9.375 = 0.625. The clock
// is not reset between rows; the frame counts run from each spawn.
TEST_F(NoteViewBaseTest, TapIsJudgedByDepthAtTheScriptedTime) {
    // Depth = 10 - 4 t: the judgement bands of the perfect line, either side of it.
    const struct {
        int frames;
        TapResult expected;
    } cases[] = {
        {160, TapResult::PerfectPlus},  // z 0
        {150, TapResult::Perfect},      // z 0.625
        {140, TapResult::Great},        // z 1.25
        {128, TapResult::Early},        // z 2
        {186, TapResult::Late},         // z -1.625
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        // The recorder keeps what earlier rows produced, and the checks below expect exactly one
        // tap and one recycling.
        events = {};
        auto* view = Spawn<NoteViewStandard>(NoteType::Tap);
        Frames(c.frames);
        ASSERT_TRUE(view->CanTap());
        EXPECT_TRUE(view->OnInputTap(view->transform()->position()));
        ASSERT_EQ(events.taps.size(), 1u);
        EXPECT_EQ(events.taps[0], c.expected);
        // Taken: the hit effect, then back to the pool.
        EXPECT_EQ(events.recycles, 1);
        EXPECT_FALSE(view->gameObject()->activeSelf());
        EXPECT_EQ(view->State(), NoteState::None);
        EXPECT_FALSE(effects->calls.back().isFail);
        effects->calls.clear();
    }
}

// A note released 0.25 s late starts 0.25 * 4 = 1 unit further on, at depth 9, and so needs 2.25 s
// to the perfect line where an ordinary note needs 2.5 s. It keeps its speed and still arrives on
// the beat.
TEST_F(NoteViewBaseTest, LateReleaseStartsFurtherAlongAndArrivesSooner) {
    note.AppearTimeLate = 0.25f;
    auto* view = Spawn<NoteViewStandard>(NoteType::Tap);
    EXPECT_FLOAT_EQ(view->transform()->position().z, 10.0f - 0.25f * SPEED);
    Until(2.25f);
    EXPECT_NEAR(view->DepthZ(), 0.0f, 1e-4f);
}

// Position follows the time spent moving, not the time since the spawn. After 64 frames moving is
// 1.0 s and the depth 6; 64 paused frames change neither.
TEST_F(NoteViewBaseTest, APausedNoteStandsStillAndMovesOnFromThereWhenResumed) {
    auto* view = Spawn<NoteViewStandard>(NoteType::Tap);
    Frames(64);  // z 6
    view->Pause();
    Frames(64);
    EXPECT_FLOAT_EQ(view->DepthZ(), 6.0f);
    EXPECT_FLOAT_EQ(view->LifeTime().moving, 1.0f);
    view->Resume();
    Frames(64);  // z 2, a second of travel after the pause
    EXPECT_FLOAT_EQ(view->DepthZ(), 2.0f);
    // Paused and resumed within a frame: no frame of travel is lost.
    view->Pause();
    view->Resume();
    // A quarter of a second at speed 4 is one unit, from depth 2 to 1.
    Frames(16);
    EXPECT_FLOAT_EQ(view->DepthZ(), 1.0f);
    EXPECT_TRUE(events.misses.empty());
}

// The missing point is at depth -2, which takes 12 units or 3 s, exactly 192 frames. The miss must
// fall on that frame and not on the one before.
TEST_F(NoteViewBaseTest, UntouchedNoteIsMissedAtTheMissingPoint) {
    auto* view = Spawn<NoteViewStandard>(NoteType::Tap);
    Frames(191);  // z -1.984
    EXPECT_TRUE(events.misses.empty());
    Frames(1);  // z -2
    ASSERT_EQ(events.misses.size(), 1u);
    EXPECT_EQ(events.misses[0], MissingReason::end_missed_note);
    EXPECT_TRUE(events.missShowAni[0]);
    EXPECT_EQ(view->State(), NoteState::Missing);
    EXPECT_FALSE(view->IsRunning());
    // Hidden but still taken: the controller moves it back or clears it.
    EXPECT_TRUE(view->gameObject()->activeSelf());
    EXPECT_EQ(events.recycles, 0);
    ASSERT_FALSE(effects->calls.empty());
    EXPECT_TRUE(effects->calls.back().isFail);
    // The view stays active after its miss, so further frames must not report it again.
    Frames(30);
    EXPECT_EQ(events.misses.size(), 1u);
}

// With the switch on the note passes depth -2 unreported and travels on to -4, 14 units or 224
// frames from its start. There it recycles itself, whereas a missed note waits to be cleared.
TEST_F(NoteViewBaseTest, WithMissingSwitchedOffTheNoteLeavesAtTheEndOfItsPath) {
    ActionPhaseOption::NO_DIE_IF_MISS = true;
    auto* view = Spawn<NoteViewStandard>(NoteType::Tap);
    Frames(223);  // z -3.94
    EXPECT_EQ(events.recycles, 0);
    Frames(1);  // z -4, the far end
    EXPECT_TRUE(events.misses.empty());
    EXPECT_EQ(events.recycles, 1);
    EXPECT_FALSE(view->gameObject()->activeSelf());
}

// A note with speed 0 never covers the distance to the missing point, and dividing by its speed
// would give no finite time. A fixed delay after the perfect time takes the place of the travel.
TEST_F(NoteViewBaseTest, ZeroSpeedNoteIsStillMissedByTime) {
    auto* view = Spawn<NoteViewStandard>(NoteType::Tap, 0.0f, 0.0f);
    EXPECT_TRUE(std::isfinite(view->TimeToMiss()));
    EXPECT_FLOAT_EQ(view->TimeToMiss(), TIME_TO_PERFECT + NoteViewBase::STANDING_NOTE_MISS_DELAY);
    Until(TIME_TO_PERFECT);
    EXPECT_TRUE(events.misses.empty());
    EXPECT_EQ(view->DepthZ(), 0.0f);
    Until(NoteViewBase::STANDING_NOTE_MISS_DELAY);
    ASSERT_EQ(events.misses.size(), 1u);
    EXPECT_EQ(events.misses[0], MissingReason::end_missed_note);
}

// Whether a miss is absorbed depends on more than the shields left. Inside a running window it is
// absorbed free of charge, even with 0 left; outside it costs one shield. A wrong lane, a
// misunderstood note and the tutorial bypass shields altogether, so those rows end as plain misses
// with the count unchanged.
TEST_F(NoteViewBaseTest, ShieldRule) {
    enum class Outcome { Missed, NewShield, ShieldWindow };
    const struct {
        const char* name;
        int shields;
        bool windowRunning;
        bool tutorial;
        MissingReason reason;
        Outcome expected;
    } cases[] = {
        {"no shield left", 0, false, false, MissingReason::end_missed_note, Outcome::Missed},
        {"shield left", 2, false, false, MissingReason::end_missed_note, Outcome::NewShield},
        {"within the window", 2, true, false, MissingReason::end_wrong_swipe, Outcome::ShieldWindow},
        {"window, none left", 0, true, false, MissingReason::no_swipe, Outcome::ShieldWindow},
        {"wrong lane is never absorbed", 2, true, false, MissingReason::end_wrong_lane, Outcome::Missed},
        {"misunderstood note", 2, false, false, MissingReason::end_miss_understand_note, Outcome::Missed},
        {"tutorial", 2, false, true, MissingReason::end_missed_note, Outcome::Missed},
    };
    engine::Engine::Get().StepSeconds(20.0f, 0.25f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events = {};
        session->numOfRemainShield = c.shields;
        // The current time opens the window and -1000 puts the last shield far enough back to
        // close it. Setting it in every row matters, because a row that spends a shield may open a
        // window for the next.
        session->lastActiveShield = c.windowRunning ? engine::Time::time() : -1000.0f;
        session->isActiveTapANoteTutorial = c.tutorial;
        auto* view = Spawn<NoteViewStandard>(NoteType::Tap);
        // OnMissing is called directly, so the rule is tested apart from the movement that
        // normally leads to it.
        view->OnMissing(c.reason, false);
        switch (c.expected) {
            case Outcome::Missed:
                EXPECT_EQ(events.misses.size(), 1u);
                EXPECT_TRUE(events.shielded.empty());
                EXPECT_EQ(view->State(), NoteState::Missing);
                EXPECT_EQ(session->numOfRemainShield, c.shields);
                break;
            case Outcome::NewShield:
            case Outcome::ShieldWindow:
                EXPECT_TRUE(events.misses.empty());
                ASSERT_EQ(events.shielded.size(), 1u);
                EXPECT_EQ(events.shielded[0], c.reason);
                EXPECT_EQ(events.newShield[0], c.expected == Outcome::NewShield);
                EXPECT_EQ(session->numOfRemainShield, c.shields - (c.expected == Outcome::NewShield ? 1 : 0));
                // An absorbed miss must not leave the note in the Missing state, or it would be
                // treated as lost after all.
                EXPECT_NE(view->State(), NoteState::Missing);
                break;
        }
        // A missed view stays taken, so it is recycled by hand before the next row spawns its own.
        view->OnUnused();
    }
}

// The same rule reached by movement: 192 frames bring the note to the missing point, the last
// shield is spent (1 to 0) and its window opens. The note still stops running, since its chance
// has passed.
TEST_F(NoteViewBaseTest, ShieldLeftAbsorbsTheMissAtTheMissingPoint) {
    session->numOfRemainShield = 1;
    // The clock runs on first because the test expects a new shield; a window still running would
    // absorb the miss without spending one.
    engine::Engine::Get().StepSeconds(20.0f, 0.25f);
    auto* view = Spawn<NoteViewStandard>(NoteType::Tap);
    Frames(192);
    EXPECT_TRUE(events.misses.empty());
    ASSERT_EQ(events.shielded.size(), 1u);
    EXPECT_TRUE(events.newShield[0]);
    EXPECT_EQ(session->numOfRemainShield, 0);
    EXPECT_TRUE(session->IsShielding());
    EXPECT_FALSE(view->IsRunning());
}

// After 159 frames the note is at depth 0.0625, close enough for a finger but too early for auto
// play, which waits for the perfect time at frame 160.
TEST_F(NoteViewBaseTest, AutoPlayTapsOnTheFirstFrameAtItsPerfectTime) {
    auto* view = Spawn<NoteViewStandard>(NoteType::Tap);
    view->IsAuto = true;
    Frames(159);
    EXPECT_TRUE(events.taps.empty());
    Frames(1);
    ASSERT_EQ(events.taps.size(), 1u);
    EXPECT_EQ(events.taps[0], TapResult::PerfectPlus);
    EXPECT_FALSE(view->IsRunning());
}

// During some tutorial steps a tap counts only in the perfect band: 140 frames put the note at
// depth 1.25, which is Great, and 155 frames at 0.3125. Step5_Tap_TapInSeconds_2 lets go of this
// rule by note id, refusing a Great tap for id 2 and taking it for id 3.
TEST_F(NoteViewBaseTest, TutorialGateRefusesTapsOutsideThePerfectBand) {
    const struct {
        ActionPhaseTutorialStep step;
        int id;
        int frames;
        bool taken;
    } cases[] = {
        {ActionPhaseTutorialStep::Not_Tutorial, 1, 140, true},
        {ActionPhaseTutorialStep::Step2_Tap_TapInPerfect, 5, 140, false},  // Great, even above id 2
        {ActionPhaseTutorialStep::Step2_Tap_TapInPerfect, 5, 155, true},
        {ActionPhaseTutorialStep::Step4_Tap_TapTilesOnPerfect_1, 5, 140, false},
        {ActionPhaseTutorialStep::Step5_Tap_TapInSeconds_2, 2, 140, false},
        {ActionPhaseTutorialStep::Step5_Tap_TapInSeconds_2, 3, 140, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step) * 100 + c.id);
        events = {};
        session->actionPhaseTutorialStep = c.step;
        // The id has to be in place before Spawn, which sets the view up from this note.
        note.ID = c.id;
        auto* view = Spawn<NoteViewStandard>(NoteType::Tap);
        Frames(c.frames);
        EXPECT_EQ(view->OnInputTap(view->transform()->position()), c.taken);
        EXPECT_EQ(events.taps.size(), c.taken ? 1u : 0u);
        // A refused tap leaves the note moving.
        EXPECT_EQ(view->CanTap(), !c.taken);
        // A refused note is still on its way and must be recycled here. A taken one has already
        // gone back, so OnUnused has to bear a second call.
        view->OnUnused();
    }
}

TEST_F(NoteViewBaseTest, TapTutorialHaltsTheFirstNoteOnThePerfectLine) {
    session->isActiveTapANoteTutorial = true;
    session->actionPhaseTutorialStep = ActionPhaseTutorialStep::Step1_Tap_FocusAtNote0;
    std::vector<std::string> texts;
    engine::Messenger::AddListener(InGameMessageType::AP_TUTORIAL_ACTION, [&](const std::any& payload) {
        // Payloads of another type yield null and are passed over.
        if (const auto* msg = engine::PayloadAs<AP_TutorialMsgData>(payload)) texts.push_back(msg->text);
    });
    auto* view = Spawn<NoteViewStandard>(NoteType::Tap);
    // 200 frames would carry a free note to depth -2.5, past the missing point. Halted at 0 it is
    // never missed, and the prompt is sent once although the note stands there for many frames.
    Frames(200);
    EXPECT_EQ(texts, std::vector<std::string>{"Show-TapNow-Note1"});
    EXPECT_FALSE(view->IsRunning());
    EXPECT_NEAR(view->DepthZ(), 0.0f, 1e-4f);
    EXPECT_TRUE(events.misses.empty());
}

// The direction comes from the note's type and not from the class of its view, which is why one
// view class serves for every row. Plain, hold and switch kinds of a direction share one result.
TEST_F(NoteViewBaseTest, SwipeDirectionOfEveryKind) {
    const struct {
        NoteType type;
        NoteSwipeDirection direction;
    } cases[] = {
        {NoteType::Top, NoteSwipeDirection::TOP},
        {NoteType::TopHold, NoteSwipeDirection::TOP},
        {NoteType::SwitchSwipeTop, NoteSwipeDirection::TOP},
        {NoteType::Bottom, NoteSwipeDirection::BOTTOM},
        {NoteType::BottomHold, NoteSwipeDirection::BOTTOM},
        {NoteType::SwitchSwipeBottom, NoteSwipeDirection::BOTTOM},
        {NoteType::Left, NoteSwipeDirection::LEFT},
        {NoteType::LeftHold, NoteSwipeDirection::LEFT},
        {NoteType::SwitchSwipeLeft, NoteSwipeDirection::LEFT},
        {NoteType::Right, NoteSwipeDirection::RIGHT},
        {NoteType::RightHold, NoteSwipeDirection::RIGHT},
        {NoteType::SwitchSwipeRight, NoteSwipeDirection::RIGHT},
        {NoteType::LeftTop, NoteSwipeDirection::LEFT_TOP},
        {NoteType::RightTop, NoteSwipeDirection::RIGHT_TOP},
        {NoteType::LeftBottom, NoteSwipeDirection::LEFT_BOTTOM},
        {NoteType::RightBottom, NoteSwipeDirection::RIGHT_BOTTOM},
        {NoteType::Tap, NoteSwipeDirection::UNKNOWN},
        {NoteType::Hold, NoteSwipeDirection::UNKNOWN},
        {NoteType::Switch, NoteSwipeDirection::UNKNOWN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.type));
        auto* view = Spawn<NoteViewStandard>(c.type);
        EXPECT_EQ(view->GetSwipeDirection(), c.direction);
        // The loop relies on UNKNOWN being the last enumerator; a direction added after it would
        // not be tried.
        for (int d = 0; d <= static_cast<int>(NoteSwipeDirection::UNKNOWN); ++d) {
            const auto candidate = static_cast<NoteSwipeDirection>(d);
            // A note without a direction accepts no swipe, not even UNKNOWN: for Tap the two
            // values are equal and the answer must still be false.
            EXPECT_EQ(view->CheckSwipeDirection(candidate),
                      c.direction != NoteSwipeDirection::UNKNOWN && candidate == c.direction);
        }
        view->OnUnused();
    }
}

// The link runs both ways, from view to contact and from contact to view. Recycling has to cut
// both ends, or the finger's later movement would act on a view that already shows another note.
TEST_F(NoteViewBaseTest, FingerBindingIsClearedOnRecyclingAndSurvivesAForgottenTouch) {
    auto* view = Spawn<NoteViewStandard>(NoteType::Tap);
    auto contact =
        std::make_shared<TouchContact>(3, engine::Vector2{10, 10}, 0.0, FingerDownSource::Began, engine::Vector3{});
    view->AttachToFinger(contact);
    EXPECT_TRUE(contact->hasNoteView);
    EXPECT_EQ(contact->noteView.get(), view);
    view->OnUnused();
    EXPECT_FALSE(contact->hasNoteView);
    EXPECT_FALSE(contact->noteView);
    EXPECT_EQ(view->AttachedFinger(), nullptr);

    // The input forgets the touch while the note still holds it: nothing is written later.
    auto* second = Spawn<NoteViewStandard>(NoteType::Tap);
    auto forgotten = std::make_shared<TouchContact>();
    second->AttachToFinger(forgotten);
    forgotten.reset();
    // The test has given up its own reference by now, so detaching must cope with a contact that
    // nobody else keeps.
    second->DetachFromFinger();
    EXPECT_EQ(second->AttachedFinger(), nullptr);
}

// Views are used again for other notes, so whatever is left over from this one would leak into the
// next. Ten frames of movement make sure that the timing fields hold something to clear.
TEST_F(NoteViewBaseTest, RecycledViewKeepsNoLaneFingerResultOrTiming) {
    auto* view = Spawn<NoteViewStandard>(NoteType::Tap);
    view->Result = TapResult::Great;
    view->NeedCallTapAtSwipe = true;
    Frames(10);
    view->OnUnused();
    EXPECT_EQ(view->Result, TapResult::None);
    EXPECT_FALSE(view->NeedCallTapAtSwipe);
    EXPECT_FALSE(view->Lane);
    EXPECT_EQ(view->LifeTime().moving, 0.0f);
    EXPECT_EQ(view->LifeTime().elapsed, 0.0f);
    EXPECT_FALSE(view->IsRunning());
}

}  // namespace
