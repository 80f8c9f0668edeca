#pragma once
// A small stage for note-view tests: one view on a lane from z = 10 to the far end at z = -4,
// speed 4, perfect at 2.5 s of moving time, missing point at z = -2, and a record of every
// event the view raises.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/ConfigNote.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "gameplay/effects/INoteTapEffectManager.h"
#include "gameplay/notes/NoteViewBase.h"
#include "gameplay/play/ActionPhaseOption.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/play/Referee.h"
#include "gameplay/play/rules/ScoreFormulaV2.h"

namespace notetest {

// Frames of 1/64 s add up exactly, so scripted times land on frame boundaries.
inline constexpr float DT = 1.0f / 64.0f;
inline constexpr float SPEED = 4.0f;
inline constexpr float TIME_TO_PERFECT = 2.5f;

struct EffectCall {
    NoteType kind;
    bool isFail;
    int delayFrames;
    float size;
};

class RecordingEffects : public INoteTapEffectManager {
public:
    std::vector<EffectCall> calls;
    void Show_Delay(NoteType direction, engine::Vector3, int delayFrames, float, bool isFail, float size, bool,
                    const ConfigNote*) override {
        calls.push_back({direction, isFail, delayFrames, size});
    }
    void Show(NoteType direction, engine::Vector3, float size, float, const ConfigNote*) override {
        calls.push_back({direction, false, 0, size});
    }
};

struct Events {
    std::vector<TapResult> taps;  // judged by depth at the moment of the tap
    std::vector<NoteSwipeDirection> swipes;
    int endHolds = 0;
    int recycles = 0;
    int ticks = 0;
    std::vector<float> tickHoldingTimes;
    std::vector<MissingReason> misses;
    std::vector<bool> missShowAni;
    std::vector<MissingReason> shielded;
    std::vector<bool> newShield;
};

class NoteViewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        ScoreFormulaV2::TickDuration = 0.5f;
        session = std::make_shared<PlaySession>(nullptr, false, false, false, false);
        // No shield window running and no shield left unless a test gives some.
        session->lastActiveShield = -1000.0f;
        session->numOfRemainShield = 0;
        effects = engine::GameObject::Create("effects")->AddComponent<RecordingEffects>();
        note.ID = 10;
        note.Type = NoteType::Tap;
    }
    void TearDown() override { engine::Engine::Get().Reset(); }

    template <typename TView>
    TView* Spawn(NoteType type, float duration = 0.0f, float speed = SPEED) {
        note.Type = type;
        note.Duration = duration;
        auto* go = engine::GameObject::Create("note");
        go->SetActive(false);
        auto* view = go->AddComponent<TView>();
        Wire(view);
        view->Initialized(&note, {0, 0, speed * TIME_TO_PERFECT}, {0, 0, -4}, {0, 0, -2}, {0, 0, 0.7f}, speed,
                          TIME_TO_PERFECT);
        return view;
    }

    void Wire(NoteViewBase* view) {
        view->Session = session;
        view->OnUse([this](NoteViewBase* v) { events.taps.push_back(Referee::Grade(v->DepthZ())); },
                    [this](NoteViewBase*, NoteSwipeDirection d) { events.swipes.push_back(d); },
                    [this](NoteViewBase*) { ++events.endHolds; },
                    [this](NoteViewBase*, MissingReason r, bool ani) {
                        events.misses.push_back(r);
                        events.missShowAni.push_back(ani);
                    },
                    [this](NoteViewBase*) { ++events.recycles; }, effects);
        view->SetOnShieldActive([this](NoteViewBase*, MissingReason r, bool isNew) {
            events.shielded.push_back(r);
            events.newShield.push_back(isNew);
        });
        view->SetOnScoreWhileHolding([this](NoteViewBase* v) {
            ++events.ticks;
            events.tickHoldingTimes.push_back(v->LifeTime().holding);
        });
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::Engine::Get().StepFrame(DT);
    }
    // Steps until `seconds` of frame time have passed since the spawn (a multiple of DT).
    static void Until(float seconds) { Frames(static_cast<int>(seconds / DT + 0.5f)); }

    ConfigNote note;
    std::shared_ptr<PlaySession> session;
    RecordingEffects* effects = nullptr;
    Events events;
};

}  // namespace notetest
