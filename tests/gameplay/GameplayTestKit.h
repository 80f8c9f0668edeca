/*
 * Builds a fresh scene and session before a test, then lets the test put notes on lanes, tap at
 * points and read back what happened. Place fills a ConfigNote, ties a view to it and enters that
 * view in both the shared active list and its lane's queue. TapAt scripts a touch and steps the
 * engine once; the callbacks that Place attached write note IDs into rec. The engine is a
 * singleton, so it is reset both before and after a test.
 */
#pragma once
// A play scene for run-loop and input tests: the scene of the game's own builder, with note
// views placed by hand where a test wants them and a record of every event they raise.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "content/ConfigNote.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "gameplay/input/LaneInput.h"
#include "gameplay/input/NoteTapInput.h"
#include "gameplay/input/NoteViewsManager.h"
#include "gameplay/input/ThreeLaneInput.h"
#include "gameplay/notes/NoteViewBase.h"
#include "gameplay/play/ActionPhaseOption.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/play/Referee.h"
#include "gameplay/play/rules/ScoreFormulaV2.h"
#include "gameplay/scene/GameplaySceneBuilder.h"

namespace playtest {

// A power of two, 0.015625 s, is exact in binary floating point; at SPEED 4 one frame covers
// exactly 0.0625 units of depth.
inline constexpr float DT = 1.0f / 64.0f;
inline constexpr float SPEED = 4.0f;

struct Recorded {
    std::vector<int32_t> taps;
    std::vector<TapResult> tapResults;
    std::vector<int32_t> swipes;
    std::vector<int32_t> endHolds;
    std::vector<std::pair<int32_t, MissingReason>> misses;
};

class GameplayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        rec = {};
        notes.clear();
        ScoreFormulaV2::TickDuration = 0.5f;
        scene = GameplaySceneBuilder::Build();
        session = std::make_shared<PlaySession>(nullptr, false, false, false, false);
        session->lastActiveShield = -1000.0f;
        session->numOfRemainShield = 0;
        // The input and Place work on this same list, so it has to exist before Initialized
        // receives it.
        activeNotes = std::make_shared<ActiveNoteList>();
        scene.input->Initialized(activeNotes, session);
        scene.input->SetEnabled(true);
        engine::Engine::Get().StepFrame(DT);
    }
    void TearDown() override { engine::Engine::Get().Reset(); }

    // A view of the template `tag` standing still at depth `z` on `lane`, queued on its lane.
    NoteViewBase* Place(const char* tag, NoteType type, int lane, float z, float perfectTime, int32_t id,
                        float duration = 0.0f) {
        // A deque keeps references to its elements valid across emplace_back, which matters
        // because the view is handed &note and later calls add more notes.
        ConfigNote& note = notes.emplace_back();
        note.ID = id;
        note.Type = type;
        note.Lane = lane;
        note.PerfectTime = perfectTime;
        note.Duration = duration;
        engine::GameObject* go = engine::Templates::Instantiate(tag, scene.noteHolder);
        EXPECT_NE(go, nullptr) << tag;
        // EXPECT_NE records the failure without returning, so this check keeps a missing template
        // from being dereferenced.
        if (!go) return nullptr;
        go->SetActive(false);
        NoteViewBase* view = go->GetComponent<NoteViewBase>();
        view->Session = session;
        view->OnUse([this](NoteViewBase* v) { Tapped(v); },
                    [this](NoteViewBase* v, NoteSwipeDirection) { rec.swipes.push_back(v->Data()->ID); },
                    [this](NoteViewBase* v) { rec.endHolds.push_back(v->Data()->ID); },
                    [this](NoteViewBase* v, MissingReason r, bool) { rec.misses.emplace_back(v->Data()->ID, r); },
                    [](NoteViewBase*) {}, nullptr);
        const float x = LaneX(lane);
        // z / SPEED is the travel time from z to depth 0: for z = 2 it is 0.5 s.
        view->Initialized(&note, {x, 0, z}, {x, 0, -3.5f}, {x, 0, -2.0f}, {x, 0, 0.7f}, SPEED, z / SPEED);
        view->Pause();
        activeNotes->push_back(view);
        scene.lanes->Lane(lane)->PushActiveNote(view);
        return view;
    }

    // Pushes to both vectors, so tapResults[i] grades the tap in taps[i], by the view's depth at
    // the moment of the callback.
    void Tapped(NoteViewBase* v) {
        rec.taps.push_back(v->Data()->ID);
        rec.tapResults.push_back(Referee::Grade(v->DepthZ()));
    }

    // Lane 1 is the centre: lanes 0, 1 and 2 give minus one pitch, 0 and plus one pitch.
    static float LaneX(int lane) { return (lane - 1) * GameplaySceneBuilder::LANE_PITCH; }

    // The screen point over a lane-plane point.
    engine::Vector2 Screen(float x, float z) const {
        const engine::Vector3 s = scene.camera->WorldToScreenPoint({x, 0.0f, z});
        return {s.x, s.y};
    }

    // A tap shorter than a frame at a lane-plane point, delivered by the next frame.
    void TapAt(float x, float z) {
        // The touch starts 1 ms from now and lasts 2 ms, so it is over 3 ms into a frame of about
        // 15.6 ms.
        const double now = engine::Time::realtimeSinceStartupAsDouble();
        engine::ScriptedInput::Tap(now + 0.001, Screen(x, z), 0.002);
        engine::Engine::Get().StepFrame(DT);
    }

    GameplayScene scene;
    std::shared_ptr<PlaySession> session;
    std::shared_ptr<ActiveNoteList> activeNotes;
    std::deque<ConfigNote> notes;
    Recorded rec;
};

}  // namespace playtest
