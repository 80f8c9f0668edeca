// Lane-switch notes in the play scene, run by the run loop and played with scripted touches
// through the real touch input, with either generation of switch views: a finger that follows
// the path is judged PerfectPlus with every tick, a switch-swipe ends with its swipe judged,
// both generations take their rules from the one lane-switch flow, a lifted or missed note
// shows its fail effect, a note released mid-hold gives every segment and sprite material
// back, and a run that draws nothing plays a note without laying out its segments.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/pools/SimpleObjectPooler.h"
#include "common/GameStaticFlag.h"
#include "content/CfgSong.h"
#include "content/ConfigNote.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/KeyboardTouches.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "gameplay/effects/NoteTapEffectManager.h"
#include "gameplay/input/NoteViewsManager.h"
#include "gameplay/notes/NoteViewStandardHold.h"
#include "gameplay/notes/switch/CurveSpriteMaterialPooler.h"
#include "gameplay/notes/switch/LaneSwitchView.h"
#include "gameplay/notes/switch/NoteViewSwitchNote.h"
#include "gameplay/notes/switch/NoteViewSwitchNoteV2_RoundJoin.h"
#include "gameplay/notes/switch/NoteViewSwitchNoteV2_RoundJoin_MultipleV2.h"
#include "gameplay/notes/switch/SwitchNoteTapView_MultipleV2.h"
#include "gameplay/notes/switch/SwitchNoteTemplates.h"
#include "gameplay/notes/switch/SwitchTapFail.h"
#include "gameplay/notes/switch/TrimSubSwitchNoteView.h"
#include "gameplay/play/ActionPhaseOption.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/play/Referee.h"
#include "gameplay/play/SongData.h"
#include "gameplay/play/rules/ScoreFormulaV2.h"
#include "gameplay/scene/GameRunTime.h"
#include "gameplay/scene/GameplaySceneBuilder.h"
#include "gameplay/tutorial/TapToStart.h"

namespace {

constexpr float DT = 1.0f / 60.0f;
constexpr float SWIPE_PIXELS = 90.0f;

struct NoteSpec {
    int32_t id;
    NoteType type;
    int lane;
    float perfect;
    float duration;
    std::vector<float> path;
};

class SwitchNotePlayTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        engine::Resources::SetFolders({TOLVA_TEST_RESOURCES});
        SwitchNoteTemplates::ForceFirstGeneration = GetParam();
        RegisterGameplayScene();
        ASSERT_TRUE(engine::SceneManager::LoadScene(GameplaySceneBuilder::SCENE_NAME));
        scene = GameplaySceneBuilder::Find();
        ASSERT_NE(scene.runTime, nullptr);
    }
    void TearDown() override { engine::Engine::Get().Reset(); }

    void Play(const std::vector<NoteSpec>& specs) {
        cfg = std::make_shared<CfgSong>();
        cfg->Bpm = 120;
        cfg->Difficulty = Difficulty::Normal;
        cfg->Speed1 = cfg->Speed2 = cfg->Speed3 = cfg->Speed4 = cfg->Speed5 = 100;
        song = std::make_shared<SongData>();
        float last = 0.0f;
        for (const NoteSpec& s : specs) {
            ConfigNote& n = notes.emplace_back();
            n.ID = s.id;
            n.Type = s.type;
            n.Lane = s.lane;
            n.PerfectTime = n.AppearTime = s.perfect;
            n.Duration = n.OriginalDuration = s.duration;
            n.Switch = s.path;
            n.EndLane = static_cast<int32_t>(s.path[s.path.size() - 3]);
            song->Notes.push_back(&n);
            last = std::max(last, s.perfect + s.duration);
        }
        song->Music = engine::AudioClip::Create("song", static_cast<int>((last + 6.0f) * 8000), 1, 8000);
        session = std::make_shared<PlaySession>(cfg, false, false, false, false);
        // No shield: a miss is a miss.
        session->lastActiveShield = -1000.0f;
        session->numOfRemainShield = 0;

        NoteViewsManager* views = scene.noteViews;
        views->OnNoteTap = [this](NoteViewBase* v) {
            results[v->Data()->ID].push_back(Referee::Grade(v->DepthZ()));
            if (auto* hold = dynamic_cast<NoteViewStandardHold*>(v)) maxTicks[v->Data()->ID] = hold->MaxHoldTickCount();
            chartNoteSeen[v->Data()->ID] = v->Data();
            // As the controller's tap reaction does for every lane-switch note.
            if (v->Data()->IsSwitch()) v->OnTappedAndSnapped();
        };
        views->OnNoteSwipe = [this](NoteViewBase* v, NoteSwipeDirection d) { swipes[v->Data()->ID] = d; };
        views->OnNoteEndHold = [this](NoteViewBase* v) { ++endHolds[v->Data()->ID]; };
        views->OnScoreWhileHolding = [this](NoteViewBase* v) { ++ticks[v->Data()->ID]; };
        views->OnNoteMissing = [this](NoteViewBase* v, MissingReason r, bool) { misses[v->Data()->ID] = r; };
        views->OnNoteMissingButShielded = [this](NoteViewBase* v, MissingReason r, bool) { misses[v->Data()->ID] = r; };
        scene.runTime->Initialized(cfg, song, session);
        // Set after the run loop's set-up, which takes the tick from the tempo.
        ScoreFormulaV2::TickDuration = 0.25f;
        scene.runTime->Run();
        start = engine::Time::realtimeSinceStartupAsDouble();
    }

    engine::Vector2 LaneScreen(int lane) const {
        const engine::Vector3 s = scene.camera->WorldToScreenPoint({NoteViewsManager::LaneX[lane], 0.0f, 0.0f});
        return {s.x, s.y};
    }

    // A finger down on the note's first lane at its perfect time that follows its path lane
    // by lane, lifted `liftAfter` seconds after the perfect time.
    int Follow(const NoteSpec& s, double liftAfter) {
        const int f = engine::ScriptedInput::Down(start + s.perfect, LaneScreen(s.lane));
        for (size_t k = 3; k + 2 < s.path.size(); k += 3)
            engine::ScriptedInput::Move(f, start + s.path[k + 1], LaneScreen(static_cast<int>(s.path[k])));
        const double upAt = start + s.perfect + liftAfter;
        engine::ScriptedInput::Up(f, upAt, LaneScreen(static_cast<int>(s.path[s.path.size() - 3])));
        return f;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::Engine::Get().StepFrame(DT);
    }
    void UntilSongTime(float t) {
        while (engine::Time::realtimeSinceStartupAsDouble() - start < t) engine::Engine::Get().StepFrame(DT);
    }

    template <typename T>
    T* ActiveView(int32_t id) const {
        for (const auto& weak : scene.noteViews->ActiveNotes())
            if (NoteViewBase* v = weak.get())
                if (v->Data() && v->Data()->ID == id) return dynamic_cast<T*>(v);
        return nullptr;
    }

    // The running effects of a pool tag.
    std::vector<engine::GameObject*> ActiveEffects(const std::string& tag) const {
        std::vector<engine::GameObject*> out;
        auto* manager = engine::World::Get().FindObjectOfType<NoteTapEffectManager>();
        if (!manager || !manager->_pooler) return out;
        for (const ObjectPoolObject& o : manager->_pooler->pooledObjects())
            if (o.templateItem && o.templateItem->poolName == tag)
                if (engine::GameObject* go = o.gameObject.get(); go && go->activeSelf()) out.push_back(go);
        return out;
    }

    static int MaterialsInUse() {
        CurveSpriteMaterialPooler* pool = CurveSpriteMaterialPooler::Instance();
        int n = 0;
        if (pool)
            for (const auto& m : pool->pooledObjects()) n += m.inUse ? 1 : 0;
        return n;
    }

    static std::string DocsPath(const char* name) {
        const char* docs = std::getenv("TOLVA_DOCS_DIR");
        return docs && *docs ? std::string(docs) + "/" + name : std::string();
    }

    GameplayScene scene;
    std::shared_ptr<CfgSong> cfg;
    std::shared_ptr<SongData> song;
    std::shared_ptr<PlaySession> session;
    std::deque<ConfigNote> notes;
    double start = 0.0;
    std::map<int32_t, std::vector<TapResult>> results;
    std::map<int32_t, int> maxTicks, ticks, endHolds;
    std::map<int32_t, NoteSwipeDirection> swipes;
    std::map<int32_t, MissingReason> misses;
    std::map<int32_t, const ConfigNote*> chartNoteSeen;
};

const NoteSpec MULTI{1, NoteType::Switch, 0, 4.0f, 1.5f, {0, 4.0f, 4.5f, 1, 4.75f, 5.0f, 2, 5.25f, 5.5f}};
const NoteSpec SINGLE{2, NoteType::Switch, 1, 7.0f, 0.5f, {1, 7.0f, 7.0f, 2, 7.0f, 7.0f}};

TEST_P(SwitchNotePlayTest, AFingerFollowingThePathIsPerfectPlusWithEveryTick) {
    Play({MULTI, SINGLE});
    Follow(MULTI, MULTI.duration + 0.1);
    Follow(SINGLE, SINGLE.duration + 0.1);

    // The multi-lane note across the lanes before its tap, then held: the docs frames.
    const bool secondGeneration = !GetParam();
    UntilSongTime(MULTI.perfect - 1.2f);
    // The start prompt is not part of this play; it stays out of the pictures.
    if (auto* prompt = engine::World::Get().FindObjectOfType<TapToStart>()) prompt->gameObject()->SetActive(false);
    if (secondGeneration) {
        auto* view = ActiveView<NoteViewSwitchNoteV2_RoundJoin_MultipleV2>(MULTI.id);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Subs().size(), 5u);
        const std::string path = DocsPath("gameplay-switch-note.png");
        if (!path.empty()) {
            EXPECT_TRUE(engine::Screenshot::SaveFrame(path));
        }
    } else {
        // The first change as one bent body, and one first-generation segment per change.
        auto* view = ActiveView<NoteViewSwitchNoteV2_RoundJoin_Multiple>(MULTI.id);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Subs().size(), 2u);
    }
    UntilSongTime(MULTI.perfect + 0.6f);
    if (auto* view = ActiveView<NoteViewStandardHold>(MULTI.id)) {
        EXPECT_TRUE(view->IsHolding());
        const std::string path = DocsPath("gameplay-switch-held.png");
        if (secondGeneration && !path.empty()) {
            EXPECT_TRUE(engine::Screenshot::SaveFrame(path));
        }
    } else {
        ADD_FAILURE() << "the multi-lane note is not held";
    }
    UntilSongTime(SINGLE.perfect + SINGLE.duration + 1.0f);

    EXPECT_TRUE(misses.empty()) << "note " << misses.begin()->first << " missed";
    for (const NoteSpec* s : {&MULTI, &SINGLE}) {
        SCOPED_TRACE("note " + std::to_string(s->id));
        EXPECT_EQ(results[s->id], std::vector<TapResult>{TapResult::PerfectPlus});
        EXPECT_EQ(endHolds[s->id], 1);
        EXPECT_EQ(ticks[s->id], maxTicks[s->id]);
        // What the play records goes to the chart's own note.
        EXPECT_EQ(chartNoteSeen[s->id], song->Notes[static_cast<size_t>(s->id - 1)]);
    }
    EXPECT_EQ(maxTicks[MULTI.id], 6);
    EXPECT_EQ(MaterialsInUse(), 0);
}

TEST_P(SwitchNotePlayTest, AHeldLaneKeyPlaysASwitchNoteToItsEnd) {
    // The keyboard's finger stays on the key's lane: the held note goes on across the lanes.
    Play({MULTI});
    UntilSongTime(MULTI.perfect);
    engine::KeyboardTouches::KeyDown(engine::KeyAction::Lane0, false, engine::Time::realtimeSinceStartupAsDouble());
    UntilSongTime(MULTI.perfect + MULTI.duration + 0.1f);
    engine::KeyboardTouches::KeyUp(engine::KeyAction::Lane0, engine::Time::realtimeSinceStartupAsDouble());
    UntilSongTime(MULTI.perfect + MULTI.duration + 0.5f);
    EXPECT_TRUE(misses.empty());
    ASSERT_EQ(results[MULTI.id].size(), 1u);
    EXPECT_TRUE(results[MULTI.id][0] == TapResult::PerfectPlus || results[MULTI.id][0] == TapResult::Perfect);
    EXPECT_EQ(ticks[MULTI.id], maxTicks[MULTI.id]);
    EXPECT_EQ(endHolds[MULTI.id], 1);
}

INSTANTIATE_TEST_SUITE_P(SwitchViews, SwitchNotePlayTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("FirstGeneration") : std::string("SecondGeneration");
                         });

class SwitchSwipePlayTest : public SwitchNotePlayTest {};

const NoteSpec SWIPE{3, NoteType::SwitchSwipeTop, 0, 4.0f, 1.5f, {0, 4.0f, 4.5f, 1, 4.75f, 5.0f, 2, 5.25f, 5.5f}};

TEST_P(SwitchSwipePlayTest, ASwitchSwipeEndsWithItsSwipeJudged) {
    Play({SWIPE});
    const int f = engine::ScriptedInput::Down(start + SWIPE.perfect, LaneScreen(0));
    engine::ScriptedInput::Move(f, start + 4.75, LaneScreen(1));
    engine::ScriptedInput::Move(f, start + 5.25, LaneScreen(2));
    // Once the tail's lane is reached the swipe is measured from there.
    engine::ScriptedInput::Move(f, start + 5.5, LaneScreen(2) + engine::Vector2{0.0f, SWIPE_PIXELS});
    engine::ScriptedInput::Up(f, start + 5.55, LaneScreen(2) + engine::Vector2{0.0f, SWIPE_PIXELS});
    UntilSongTime(7.0f);
    EXPECT_TRUE(misses.empty()) << static_cast<int>(misses.begin()->second);
    EXPECT_EQ(results[SWIPE.id], std::vector<TapResult>{TapResult::PerfectPlus});
    EXPECT_EQ(ticks[SWIPE.id], maxTicks[SWIPE.id]);
    if (GetParam()) {
        // The first generation's multi-lane view has no switch-swipe judgement: a plain hold.
        EXPECT_EQ(swipes.count(SWIPE.id), 0u);
        EXPECT_EQ(endHolds[SWIPE.id], 1);
        return;
    }
    ASSERT_EQ(swipes.count(SWIPE.id), 1u);
    EXPECT_EQ(swipes[SWIPE.id], NoteSwipeDirection::TOP);
    EXPECT_EQ(endHolds[SWIPE.id], 0);
}

TEST_P(SwitchSwipePlayTest, BothGenerationsTakeTheirRulesFromTheOneFlow) {
    // Every switch view of either generation is a LaneSwitchView: a swipe end where the view
    // draws an arrow tail, and the swipe measured from the last lane's start (1.25 s in).
    Play({SWIPE, SINGLE});
    UntilSongTime(SWIPE.perfect - 1.0f);
    auto* swipe = ActiveView<LaneSwitchView>(SWIPE.id);
    ASSERT_NE(swipe, nullptr);
    EXPECT_EQ(swipe->Rules().endsInSwipe, !GetParam());
    EXPECT_NEAR(swipe->HoldingTimeToFastSwipe(), 1.25f, 1e-4f);
    UntilSongTime(SINGLE.perfect - 1.0f);
    auto* single = ActiveView<LaneSwitchView>(SINGLE.id);
    ASSERT_NE(single, nullptr);
    EXPECT_FALSE(single->Rules().endsInSwipe);
}

TEST_P(SwitchSwipePlayTest, LiftingMidPathMissesAndShowsTheFailEffect) {
    Play({SWIPE});
    // Lifted while still on the first lane: no swipe at all (a lift after a lane change
    // reads as a swipe across the lanes).
    const int f = engine::ScriptedInput::Down(start + SWIPE.perfect, LaneScreen(0));
    engine::ScriptedInput::Up(f, start + SWIPE.perfect + 0.3, LaneScreen(0));
    UntilSongTime(SWIPE.perfect + 0.3f + 4 * DT);
    EXPECT_EQ(results[SWIPE.id], std::vector<TapResult>{TapResult::PerfectPlus});
    if (GetParam()) {
        // Judged as a plain hold by the first generation: lifting early ends the hold.
        EXPECT_TRUE(misses.empty());
        EXPECT_EQ(endHolds[SWIPE.id], 1);
        return;
    }
    ASSERT_EQ(misses.count(SWIPE.id), 1u);
    EXPECT_EQ(misses[SWIPE.id], MissingReason::no_swipe);
    // The fail effect of the swipe's direction, at the end of the path.
    EXPECT_EQ(ActiveEffects("SwipeTopFail").size(), 1u);
}

TEST_P(SwitchSwipePlayTest, AnUntouchedNoteRedrawsItsNormalisedPathInTheFailColour) {
    // A path with no first rest: the view draws (and the fail effect redraws) its normalised copy.
    const NoteSpec untouched{4, NoteType::Switch, 2, 4.0f, 1.0f, {2, 4.0f, 4.0f, 1, 4.5f, 4.5f, 0, 4.75f, 5.0f}};
    Play({untouched});
    UntilSongTime(untouched.perfect + 1.0f);
    ASSERT_EQ(misses.count(untouched.id), 1u);
    EXPECT_EQ(misses[untouched.id], MissingReason::end_missed_note);
    const std::vector<engine::GameObject*> effects = ActiveEffects("SwitchMultipleNoteTouchFail");
    ASSERT_EQ(effects.size(), 1u);
    if (!GetParam()) {
        auto* fail = effects.front()->GetComponent<SwitchTapFail_MultipleV2>();
        ASSERT_NE(fail, nullptr);
        SwitchNoteTapView_MultipleV2* redraw = fail->_switchNoteTapView.get();
        ASSERT_NE(redraw, nullptr);
        ASSERT_NE(redraw->Data, nullptr);
        EXPECT_GT(redraw->Data->Switch[2], untouched.path[2]);   // the first rest was lengthened
        EXPECT_EQ(song->Notes.front()->Switch, untouched.path);  // the chart's path is untouched
        EXPECT_EQ(redraw->Subs().size(), 5u);
    } else {
        EXPECT_NE(effects.front()->GetComponent<SwitchTapFail>(), nullptr);
    }
}

TEST_P(SwitchSwipePlayTest, ANoteReleasedMidHoldGivesBackItsSegmentsAndMaterials) {
    // A long first rest: the holding view starts with the sprite head, which takes a material.
    const NoteSpec longRest{5, NoteType::Switch, 0, 4.0f, 3.0f, {0, 4.0f, 5.5f, 2, 6.0f, 7.0f}};
    Play({longRest});
    Follow(longRest, 2.0);
    UntilSongTime(longRest.perfect + 0.5f);
    auto* view = ActiveView<NoteViewBase>(longRest.id);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->State(), NoteState::Holding);
    if (!GetParam()) {
        EXPECT_GE(MaterialsInUse(), 1);
    }
    // Quit or restart mid-note: the manager releases every active note.
    scene.noteViews->ReleaseAllActiveNotes();
    EXPECT_EQ(MaterialsInUse(), 0);
    int activeSegments = 0;
    for (auto* sub : engine::World::Get().FindObjectsOfType<TrimSubSwitchNoteViewV2>(true))
        activeSegments += sub->gameObject()->activeSelf() ? 1 : 0;
    for (auto* sub : engine::World::Get().FindObjectsOfType<TrimSubSwitchNoteView>(true))
        activeSegments += sub->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(activeSegments, 0);
}

class SwitchUndrawnPlayTest : public SwitchNotePlayTest {
protected:
    static int ActiveSegments() {
        int n = 0;
        for (auto* sub : engine::World::Get().FindObjectsOfType<TrimSubSwitchNoteViewV2>(true))
            n += sub->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_P(SwitchUndrawnPlayTest, SegmentsWaitForDrawingWhileThePlayGoesOnTheSame) {
    GameStaticFlag::DrawsNothing = true;
    Play({MULTI});
    Follow(MULTI, MULTI.duration + 0.1);
    UntilSongTime(MULTI.perfect - 1.2f);
    auto* view = ActiveView<NoteViewSwitchNoteV2_RoundJoin_MultipleV2>(MULTI.id);
    ASSERT_NE(view, nullptr);
    // The path the play follows is normalised; nothing is laid out to be drawn.
    EXPECT_TRUE(view->IsLayoutPending());
    EXPECT_GT(view->DrawnNote().Switch.back(), MULTI.path.back());
    EXPECT_EQ(ActiveSegments(), 0);

    UntilSongTime(MULTI.perfect + 0.6f);
    ASSERT_TRUE(view->IsHolding());
    auto* holding = dynamic_cast<SwitchNoteTapView_MultipleV2*>(view->_holdingView.get());
    ASSERT_NE(holding, nullptr);
    EXPECT_TRUE(holding->IsLayoutPending());
    EXPECT_EQ(ActiveSegments(), 0);

    // Drawn from here on: the next frame lays out both chains, the holding one cut at the hold
    // point the tap gave.
    GameStaticFlag::DrawsNothing = false;
    Frames(1);
    EXPECT_FALSE(view->IsLayoutPending());
    EXPECT_FALSE(holding->IsLayoutPending());
    ASSERT_EQ(view->Subs().size(), 5u);
    for (const auto& weak : view->Subs()) {
        ASSERT_NE(weak.get(), nullptr);
        EXPECT_TRUE(weak->IsInitialized());
        EXPECT_EQ(weak->gameObject()->activeSelf(), !weak->IgnoreMe());
    }
    ASSERT_EQ(holding->Subs().size(), 5u);
    for (const auto& weak : holding->Subs()) {
        ASSERT_NE(weak.get(), nullptr);
        EXPECT_GT(weak->HoldingHideRate(), 0.0f);
    }

    UntilSongTime(MULTI.perfect + MULTI.duration + 1.0f);
    EXPECT_TRUE(misses.empty());
    EXPECT_EQ(results[MULTI.id], std::vector<TapResult>{TapResult::PerfectPlus});
    EXPECT_EQ(endHolds[MULTI.id], 1);
    EXPECT_EQ(maxTicks[MULTI.id], 6);
    EXPECT_EQ(ticks[MULTI.id], maxTicks[MULTI.id]);
    EXPECT_EQ(ActiveSegments(), 0);
    EXPECT_EQ(MaterialsInUse(), 0);
}

TEST_P(SwitchUndrawnPlayTest, ANoteReleasedBeforeItWasDrawnLeavesNothingShown) {
    GameStaticFlag::DrawsNothing = true;
    const NoteSpec longRest{5, NoteType::Switch, 0, 4.0f, 3.0f, {0, 4.0f, 5.5f, 2, 6.0f, 7.0f}};
    Play({longRest});
    Follow(longRest, 2.0);
    UntilSongTime(longRest.perfect + 0.5f);
    ASSERT_NE(ActiveView<NoteViewBase>(longRest.id), nullptr);
    scene.noteViews->ReleaseAllActiveNotes();
    // Drawing back on: a released note has nothing left to lay out.
    GameStaticFlag::DrawsNothing = false;
    Frames(2);
    EXPECT_EQ(ActiveSegments(), 0);
    EXPECT_EQ(MaterialsInUse(), 0);
}

// The first generation lays its segments out at the spawn, drawn or not.
INSTANTIATE_TEST_SUITE_P(SwitchViews, SwitchUndrawnPlayTest, ::testing::Values(false),
                         [](const ::testing::TestParamInfo<bool>&) { return std::string("SecondGeneration"); });

INSTANTIATE_TEST_SUITE_P(SwitchViews, SwitchSwipePlayTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("FirstGeneration") : std::string("SecondGeneration");
                         });

}  // namespace
