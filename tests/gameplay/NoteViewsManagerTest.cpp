/*
 * Runs the note views manager inside the full gameplay scene and checks how chart notes become
 * pooled views: placing, queueing on lanes, recycling, pool tags, stage speed and the number of
 * views needed at once. Where views are needed, a test releases hand-made notes through
 * GenerateNewNotes and reads the result from the active list and the lanes. The manager and the
 * fixture share one song config, so a test can alter a speed and ask for a new calculation.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/pools/SimpleObjectPooler.h"
#include "common/InGameMessageType.h"
#include "common/PoolName.h"
#include "content/CfgSong.h"
#include "content/ConfigNote.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/input/LaneInput.h"
#include "gameplay/input/NoteTapInput.h"
#include "gameplay/input/NoteViewsManager.h"
#include "gameplay/notes/NoteIDView.h"
#include "gameplay/notes/NoteViewBase.h"
#include "gameplay/play/ActionPlaySettings.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/scene/GameplaySceneBuilder.h"

namespace {

class NoteViewsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        scene = GameplaySceneBuilder::Build();
        cfg = std::make_shared<CfgSong>();
        // Percentages of the base speed of 4 units a second, one per stage counted from 0: 100,
        // 150 and 200 give 4, 6 and 8. The expected velocities and start points below are derived
        // from these.
        cfg->Speed1 = 100, cfg->Speed2 = 150, cfg->Speed3 = 200, cfg->Speed4 = 200, cfg->Speed5 = 200;
        session = std::make_shared<PlaySession>(cfg, false, false, false, false);
        scene.noteViews->Initialized(cfg, session);
        scene.pooler->Initialize();
        engine::Engine::Get().StepFrame(1.0f / 60.0f);
    }
    void TearDown() override { engine::Engine::Get().Reset(); }

    ConfigNote* Note(int32_t id, NoteType type, int lane, int stage = 0) {
        // A deque keeps its elements in place as it grows at the end, so the returned pointers
        // stay valid for the views that use them; a vector could move the notes.
        ConfigNote& n = notes.emplace_back();
        n.ID = id, n.Type = type, n.Lane = lane, n.Stage = stage, n.PerfectTime = 10.0f;
        return &n;
    }
    std::vector<int32_t> ActiveIds() const {
        std::vector<int32_t> ids;
        // An expired handle gives -1, an id no test uses, so the comparison fails instead of the
        // helper crashing.
        for (const auto& w : scene.noteViews->ActiveNotes()) ids.push_back(w.get() ? w->Data()->ID : -1);
        return ids;
    }

    GameplayScene scene;
    std::shared_ptr<CfgSong> cfg;
    std::shared_ptr<PlaySession> session;
    std::deque<ConfigNote> notes;
};

TEST_F(NoteViewsManagerTest, RecycledViewLeavesTheActiveListByIdentityEvenWithRepeatedIds) {
    // A chart may repeat an id: recycling the second view must not drop the first.
    scene.noteViews->GenerateNewNotes({Note(5, NoteType::Tap, 0), Note(5, NoteType::Tap, 2)});
    ASSERT_EQ(scene.noteViews->ActiveNotes().size(), 2u);
    NoteViewBase* first = scene.noteViews->ActiveNotes()[0].get();
    NoteViewBase* second = scene.noteViews->ActiveNotes()[1].get();
    second->OnUnused();
    ASSERT_EQ(scene.noteViews->ActiveNotes().size(), 1u);
    EXPECT_EQ(scene.noteViews->ActiveNotes()[0].get(), first);
    EXPECT_EQ(first->Data()->Lane, 0);
}

TEST_F(NoteViewsManagerTest, ViewsArePlacedOnTheirLaneAndQueued) {
    // Lane 0 lies one pitch to the left of the centre and lane 2 one pitch to the right. Notes 3
    // and 4 share lane 1, so its queue holds two views and its front is the one listed first.
    scene.noteViews->GenerateNewNotes(
        {Note(1, NoteType::Tap, 0), Note(2, NoteType::Mini, 2), Note(3, NoteType::Hold, 1), Note(4, NoteType::Top, 1)});
    EXPECT_EQ(ActiveIds(), (std::vector<int32_t>{1, 2, 3, 4}));
    const auto& views = scene.noteViews->ActiveNotes();
    EXPECT_FLOAT_EQ(views[0]->transform()->position().x, -GameplaySceneBuilder::LANE_PITCH);
    EXPECT_FLOAT_EQ(views[1]->transform()->position().x, GameplaySceneBuilder::LANE_PITCH);
    // Start depth: base speed × rate × time to perfect.
    EXPECT_FLOAT_EQ(views[0]->transform()->position().z, 4.0f * 1.0f * 2.5f);
    EXPECT_EQ(scene.lanes->Lane(1)->Count(), 2u);
    EXPECT_EQ(scene.lanes->Lane(1)->PeekActiveNote(), views[2].get());
    EXPECT_EQ(views[3]->Lane.get(), scene.lanes->Lane(1));
}

TEST_F(NoteViewsManagerTest, NoteIdLabelShowsTheIdOnlyWhenThePlaySettingsAskForIt) {
    // False has to come first: recycled views keep their label, so a pass with labels would leave
    // them on pooled views that the other pass expects to be bare.
    for (bool show : {false, true}) {
        scene.settings->showNoteId = show;
        scene.noteViews->GenerateNewNotes({Note(41, NoteType::Tap, 0), Note(7, NoteType::Hold, 2)});
        const auto& views = scene.noteViews->ActiveNotes();
        ASSERT_EQ(views.size(), 2u);
        for (const auto& weak : views) {
            NoteViewBase* view = weak.get();
            NoteIDView* label = view->debugNoteIDView.get();
            if (!show) {
                EXPECT_EQ(label, nullptr);
                EXPECT_EQ(view->gameObject()->GetComponentInChildren<NoteIDView>(), nullptr);
                continue;
            }
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->transform()->parent(), view->transform());
            EXPECT_EQ(label->text(), std::to_string(view->Data()->ID));
            engine::SpriteRenderer* text = label->_tmpText.get();
            ASSERT_NE(text, nullptr);
            EXPECT_TRUE(text->enabled());
            EXPECT_NE(text->sprite(), nullptr) << "the id is drawn over the note";
        }
        // Recycled views keep their label and show the next note's id.
        std::vector<NoteViewBase*> used;
        // A recycled view drops out of the active list at once, so the pointers are copied before
        // the list starts to shrink.
        for (const auto& weak : views) used.push_back(weak.get());
        for (NoteViewBase* view : used) view->OnUnused();
        ASSERT_TRUE(scene.noteViews->ActiveNotes().empty());
    }
    scene.noteViews->GenerateNewNotes({Note(1234, NoteType::Tap, 0)});
    NoteViewBase* view = scene.noteViews->ActiveNotes()[0].get();
    ASSERT_NE(view->debugNoteIDView.get(), nullptr);
    EXPECT_EQ(view->debugNoteIDView->text(), "1234");
}

TEST_F(NoteViewsManagerTest, KindsWithoutViewAreLoggedAndSkipped) {
    engine::LogCapture log;
    ConfigNote* sw = Note(2, NoteType::Switch, 1);
    sw->Switch.clear();  // a switch note whose path the chart reader dropped
    // Three notes that cannot get a view come before the good one, so the test also shows that a
    // refused note does not stop the rest of the batch.
    scene.noteViews->GenerateNewNotes(
        {Note(1, NoteType::None, 0), sw, Note(3, NoteType::Tap, 7), Note(4, NoteType::Tap, 1)});
    EXPECT_EQ(ActiveIds(), std::vector<int32_t>{4});
    bool kindLogged = false, switchLogged = false, laneLogged = false;
    for (const std::string& line : log.Texts()) {
        kindLogged |= line.find("Note implement note type None") != std::string::npos;
        switchLogged |= line.find("Switch note 2 has no lane-switch path; skipped") != std::string::npos;
        laneLogged |= line.find("outside the three lanes") != std::string::npos;
    }
    EXPECT_TRUE(kindLogged);
    EXPECT_TRUE(switchLogged);
    EXPECT_TRUE(laneLogged);
}

// The two switch rows each hold two triples of lane, start and end: with every time at 0 the
// single pool is chosen, with a first leg from 0 to 0.5 the multiple one. A switch swipe gets the
// multiple pool even without a path. The tag for LeftBottom starts with Switch, but its template
// carries the plain swipe view.
TEST_F(NoteViewsManagerTest, PoolTagPerKind) {
    const struct {
        NoteType type;
        std::vector<float> sw;
        const char* tag;
    } cases[] = {
        {NoteType::Tap, {}, "StandardNote"},
        {NoteType::Bottom, {}, "SwipeBottom"},
        {NoteType::StageHold, {}, "StageNoteHold"},
        {NoteType::RightHold, {}, "SwipeRightNoteHold"},
        {NoteType::Switch, {1, 0, 0, 2, 0, 0}, "SwitchNote"},
        {NoteType::Switch, {1, 0, 0.5f, 2, 0.5f, 0.5f}, "SwitchNote_Multiple"},
        {NoteType::SwitchSwipeLeft, {}, "SwitchNote_Multiple"},
        {NoteType::LeftBottom, {}, "SwitchSwipeLeftBottomNote"},
        {NoteType::None, {}, nullptr},
    };
    for (const auto& c : cases) {
        ConfigNote n;
        n.Type = c.type;
        n.Switch = c.sw;
        const std::string* tag = NoteViewsManager::PoolTagOf(n);
        if (!c.tag) {
            EXPECT_EQ(tag, nullptr);
        } else {
            ASSERT_NE(tag, nullptr);
            EXPECT_EQ(*tag, c.tag);
        }
    }
}

// A note asking for stage 2 lifts the stage only from 0 to 1, and a second one to 2. The speeds
// follow the percentages: 4 * 1.5 = 6, then 4 * 2 = 8. The start point moves back to 8 * 2.5 = 20,
// so the trip still takes 2.5 s.
TEST_F(NoteViewsManagerTest, StageRisesOneStepPerReleasedNoteAndSetsTheVelocity) {
    scene.noteViews->GenerateNewNotes({Note(1, NoteType::Tap, 0, 2)});
    EXPECT_EQ(scene.noteViews->CurStage(), 1);
    EXPECT_FLOAT_EQ(scene.noteViews->Velocity().z, 4.0f * 1.5f);
    scene.noteViews->GenerateNewNotes({Note(2, NoteType::Tap, 0, 2)});
    EXPECT_EQ(scene.noteViews->CurStage(), 2);
    EXPECT_FLOAT_EQ(scene.noteViews->Velocity().z, 8.0f);
    EXPECT_FLOAT_EQ(scene.noteViews->StartPoint(0).z, 8.0f * 2.5f);
}

TEST_F(NoteViewsManagerTest, ZeroStageSpeedPlaysAtFullSpeedInsteadOfStandingStill) {
    cfg->Speed1 = 0;
    engine::LogCapture log;
    // The changed config takes effect through this call. Speed1 belongs to stage 0, the current
    // one, so its 0 would otherwise give a velocity of 0; the base speed of 4 is used and a line
    // is logged.
    scene.noteViews->CalculateStats();
    EXPECT_FLOAT_EQ(scene.noteViews->Velocity().z, 4.0f);
    EXPECT_FALSE(log.Texts().empty());
}

// Stage 0 leaves nothing pending, while stage 1 does. The flag is read before each step, so it
// must hold through three finished frames and drop during the fourth.
TEST_F(NoteViewsManagerTest, StageChangeRecoloursOnTheFourthFrame) {
    engine::Messenger::Send(InGameMessageType::ON_CHANGE_STAGE, int32_t{0});
    EXPECT_FALSE(scene.noteViews->IsThemeColorPending());
    engine::Messenger::Send(InGameMessageType::ON_CHANGE_STAGE, int32_t{1});
    for (int frame = 1; frame <= 4; ++frame) {
        EXPECT_TRUE(scene.noteViews->IsThemeColorPending()) << frame;
        engine::Engine::Get().StepFrame(1.0f / 60.0f);
    }
    EXPECT_FALSE(scene.noteViews->IsThemeColorPending());
}

TEST_F(NoteViewsManagerTest, MissedNoteReturnsToThePerfectLineWithEveryView) {
    scene.noteViews->GenerateNewNotes({Note(1, NoteType::Tap, 0), Note(2, NoteType::Tap, 1)});
    NoteViewBase* missed = scene.noteViews->ActiveNotes()[0].get();
    NoteViewBase* other = scene.noteViews->ActiveNotes()[1].get();
    // Paused views do not advance on their own, so the depth changes checked below come from the
    // manager.
    missed->Pause(), other->Pause();
    missed->transform()->SetLocalPosition({missed->transform()->localPosition().x, 0, -1.0f});
    other->transform()->SetLocalPosition({other->transform()->localPosition().x, 0, 3.0f});
    bool done = false;
    scene.noteViews->MoveToPerfectLine(
        missed, 0.3f, [&done] { done = true; }, 0.25f);
    // The limit of 60 frames, one second, ends the loop with a failed check if the callback never
    // comes.
    for (int i = 0; i < 60 && !done; ++i) engine::Engine::Get().StepFrame(1.0f / 60.0f);
    EXPECT_TRUE(done);
    EXPECT_EQ(missed->State(), NoteState::None);
    // 0.25 s of travel at speed 4 before the line, the other view moved alike.
    EXPECT_NEAR(missed->DepthZ(), 1.0f, 1e-4f);
    // The missed view goes from -1 to 1, a shift of 2, and the other gets the same shift: 3 + 2 =
    // 5. ResetPosition then takes the missed view back to where it was.
    EXPECT_NEAR(other->DepthZ(), 5.0f, 1e-4f);
    scene.noteViews->ResetPosition();
    EXPECT_NEAR(missed->DepthZ(), -1.0f, 1e-4f);
}

TEST_F(NoteViewsManagerTest, EarliestNoteSkipsHeldNotesAndReleaseClearsEverything) {
    EXPECT_EQ(scene.noteViews->GetEarliestNote(), nullptr);
    scene.noteViews->GenerateNewNotes({Note(1, NoteType::Tap, 0), Note(2, NoteType::Tap, 1)});
    NoteViewBase* a = scene.noteViews->ActiveNotes()[0].get();
    NoteViewBase* b = scene.noteViews->ActiveNotes()[1].get();
    EXPECT_EQ(scene.noteViews->GetEarliestNote(), a);  // equal depth: the earlier view
    // Depth 1 is nearer the line than the 10 of the first view, so the later view in the list now
    // wins.
    b->transform()->SetLocalPosition({0, 0, 1.0f});
    EXPECT_EQ(scene.noteViews->GetEarliestNote(), b);
    scene.noteViews->ReleaseAllActiveNotes();
    EXPECT_TRUE(scene.noteViews->ActiveNotes().empty());
    for (int lane = 0; lane < 3; ++lane) EXPECT_FALSE(scene.lanes->Lane(lane)->HasNote());
    // Released views are switched off, not destroyed, so the pointer can still be read.
    EXPECT_FALSE(a->gameObject()->activeSelf());
}

// A view is in use from its note's perfect time less the time to perfect (2.5 s) to the end of
// its path: past the perfect line to the target (3.5 units at 4 units a second on the slowest
// stage, 0.875 s at 100 %), its length on, and a margin of half a second.
TEST_F(NoteViewsManagerTest, ViewsInUseAtOnceCountTheNotesWhosePathsOverlap) {
    struct N {
        NoteType type;
        float perfect;
        float duration;
    };
    struct Case {
        const char* what;
        int32_t slowestPercent;  // Speed3; the others are 100 % and more
        std::vector<N> notes;
        std::map<std::string, int> expected;
    };
    const std::string tap = PoolName::StandardNote, hold = PoolName::StandardNoteHold, mini = PoolName::MiniNote;
    // A tap at 10 s uses its view from 7.5 to 10 + 0.875 + 0.5 = 11.375 s. One at 13.9 s starts at
    // 11.4 and can take the same view; one at 13.8 s starts at 11.3 and cannot. At 50 percent the
    // stretch past the line takes 1.75 s, so the first ends at 12.25 and overlaps. A hold of 2 s
    // ends at 13.375, after the next one starts at 12.5.
    const Case cases[] = {
        {"apart", 100, {{NoteType::Tap, 10.0f, 0.0f}, {NoteType::Tap, 13.9f, 0.0f}}, {{tap, 1}}},
        {"just overlapping", 100, {{NoteType::Tap, 10.0f, 0.0f}, {NoteType::Tap, 13.8f, 0.0f}}, {{tap, 2}}},
        {"a hold's length", 100, {{NoteType::Hold, 10.0f, 2.0f}, {NoteType::Hold, 15.0f, 0.0f}}, {{hold, 2}}},
        {"a slower stage", 50, {{NoteType::Tap, 10.0f, 0.0f}, {NoteType::Tap, 13.9f, 0.0f}}, {{tap, 2}}},
        {"kinds apart",
         100,
         {{NoteType::Tap, 10.0f, 0.0f},
          {NoteType::Mini, 10.0f, 0.0f},
          {NoteType::Mini, 10.1f, 0.0f},
          {NoteType::Mini, 10.2f, 0.0f},
          {NoteType::Tap, 30.0f, 0.0f}},
         {{tap, 1}, {mini, 3}}},
        {"none", 100, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cfg->Speed3 = c.slowestPercent;
        std::vector<ConfigNote*> chart;
        for (const N& n : c.notes) {
            ConfigNote* note = Note(static_cast<int32_t>(chart.size()) + 1, n.type, 0);
            note->PerfectTime = n.perfect;
            note->Duration = n.duration;
            chart.push_back(note);
        }
        const auto atOnce = scene.noteViews->ViewsInUseAtOnce(chart);
        // Copied into an ordered map to compare directly with the expected one; an empty chart
        // must give an empty map, not tags with a count of 0.
        const std::map<std::string, int> got(atOnce.begin(), atOnce.end());
        EXPECT_EQ(got, c.expected);
    }
}

}  // namespace
