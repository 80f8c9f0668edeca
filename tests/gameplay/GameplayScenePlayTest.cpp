// Plays a sample chart in the play scene headless, with scripted perfect touches derived
// from the chart: every note is touched at its perfect time by the kind of touch it asks
// for, and every note must be judged PerfectPlus with no miss.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/pools/SimpleObjectPooler.h"
#include "common/GameStaticFlag.h"
#include "common/InGameMessageType.h"
#include "content/CfgSong.h"
#include "content/ConfigNote.h"
#include "content/ConfigNotes.h"
#include "content/ContentSettings.h"
#include "content/DataHelper.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Messenger.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "gameplay/input/NoteViewsManager.h"
#include "gameplay/notes/NoteViewBase.h"
#include "gameplay/play/ActionPlaySettings.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/play/Referee.h"
#include "gameplay/play/SongData.h"
#include "gameplay/scene/GameRunTime.h"
#include "gameplay/scene/GameplaySceneBuilder.h"

namespace {

constexpr float DT = 1.0f / 60.0f;
// Screen pixels a scripted swipe travels.
constexpr float SWIPE_PIXELS = 90.0f;

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

engine::Vector2 SwipeVector(NoteSwipeDirection d) {
    const float k = SWIPE_PIXELS / std::sqrt(2.0f);
    switch (d) {
        case NoteSwipeDirection::TOP:
            return {0, SWIPE_PIXELS};
        case NoteSwipeDirection::BOTTOM:
            return {0, -SWIPE_PIXELS};
        case NoteSwipeDirection::LEFT:
            return {-SWIPE_PIXELS, 0};
        case NoteSwipeDirection::RIGHT:
            return {SWIPE_PIXELS, 0};
        case NoteSwipeDirection::LEFT_TOP:
            return {-k, k};
        case NoteSwipeDirection::RIGHT_TOP:
            return {k, k};
        case NoteSwipeDirection::LEFT_BOTTOM:
            return {-k, -k};
        case NoteSwipeDirection::RIGHT_BOTTOM:
            return {k, -k};
        case NoteSwipeDirection::UNKNOWN:
            break;
    }
    return {};
}

class GameplayScenePlayTest : public ::testing::Test {
protected:
    void SetUp() override { BuildScene(std::nullopt); }
    void TearDown() override { engine::Engine::Get().Reset(); }

    // The scene built again as a process that draws nothing (or one that draws) builds it.
    void ReloadScene(bool drawsNothing) { BuildScene(drawsNothing); }

    // A fresh engine and the play scene in it; unset: the process's default for drawing.
    void BuildScene(std::optional<bool> drawsNothing) {
        engine::Engine::Get().Reset();
        if (drawsNothing) GameStaticFlag::DrawsNothing = *drawsNothing;  // back to its default with the next reset
        engine::Resources::SetFolders({TOLVA_TEST_RESOURCES});
        ContentSettings::SetChartCipher("0123456789abcdef0123456789abcdef", "fedcba9876543210");
        RegisterGameplayScene();
        ASSERT_TRUE(engine::SceneManager::LoadScene(GameplaySceneBuilder::SCENE_NAME));
        scene = GameplaySceneBuilder::Find();
        ASSERT_NE(scene.runTime, nullptr);
    }

    // The song record and chart model of a sample song, with a silent clip that outlasts it.
    void LoadSong(int songId, int bpm, Difficulty difficulty) {
        cfg = std::make_shared<CfgSong>();
        cfg->ID = songId;
        cfg->Bpm = bpm;
        cfg->Difficulty = difficulty;
        cfg->Speed1 = 100, cfg->Speed2 = 105, cfg->Speed3 = 110, cfg->Speed4 = 115, cfg->Speed5 = 120;
        const std::string csv =
            ReadText(std::string(TOLVA_TEST_RESOURCES) + "/Charts/" + std::to_string(songId) + ".csv");
        const auto bytes = DataHelper::ConvertCsvToBin(std::vector<uint8_t>(csv.begin(), csv.end()));
        auto model = std::make_shared<ConfigNotes>(bytes, scene.settings->baseVelocity.z, cfg->GetSpeedRates(), 0.0f);
        ASSERT_TRUE(model->IsValid());
        const float lastTime = model->Records.empty() ? 0.0f : model->Records.back().PerfectTime;
        auto clip = engine::AudioClip::Create("song", static_cast<int>((lastTime + 6.0f) * 8000), 1, 8000);
        song = std::make_shared<SongData>(model, clip);
        session = std::make_shared<PlaySession>(cfg, false, false, false, false);
    }

    // Judges as the controller will: a tap on the touch-down (short swipes at their swipe),
    // a long swipe's swipe as PerfectPlus.
    void WireJudge() {
        NoteViewsManager* views = scene.noteViews;
        views->OnNoteTap = [this](NoteViewBase* v) {
            if (!v->Data()->IsShortSwipe()) judged[v->Data()->ID].push_back(Referee::Grade(v->DepthZ()));
        };
        views->OnNoteSwipe = [this](NoteViewBase* v, NoteSwipeDirection) {
            const ConfigNote& n = *v->Data();
            if (n.IsShortSwipe()) judged[n.ID].push_back(Referee::Grade(v->DepthZ()));
            if (n.IsLongSwipe()) swipedLong.insert(n.ID);
        };
        views->OnNoteMissing = [this](NoteViewBase* v, MissingReason r, bool) { misses[v->Data()->ID] = r; };
        views->OnNoteMissingButShielded = [this](NoteViewBase* v, MissingReason r, bool) { misses[v->Data()->ID] = r; };
    }

    engine::Vector2 LaneScreen(int lane) const {
        const engine::Vector3 s = scene.camera->WorldToScreenPoint({NoteViewsManager::LaneX[lane], 0.0f, 0.0f});
        return {s.x, s.y};
    }

    // The touch each note asks for, at its perfect time on the frame clock.
    void ScriptPerfectTouches(double songStart) {
        for (ConfigNote* n : song->Notes) {
            if (n->Skipped) continue;
            const double t = songStart + n->PerfectTime;
            const engine::Vector2 at = LaneScreen(n->Lane);
            const engine::Vector2 swipe = SwipeVector(NoteViewBase::SwipeDirectionOf(n->Type));
            if (n->IsShortSwipe()) {
                const int f = engine::ScriptedInput::Down(t - 0.01, at);
                engine::ScriptedInput::Move(f, t + 0.02, at + swipe);
                engine::ScriptedInput::Up(f, t + 0.04, at + swipe);
            } else if (n->IsLongSwipe()) {
                const int f = engine::ScriptedInput::Down(t, at);
                engine::ScriptedInput::Move(f, t + n->Duration + 0.05, at + swipe);
                engine::ScriptedInput::Up(f, t + n->Duration + 0.08, at + swipe);
            } else if (n->IsLong()) {
                engine::ScriptedInput::Tap(t, at, n->Duration + 0.1);
            } else {
                engine::ScriptedInput::Tap(t, at, 0.03);
            }
        }
    }

    GameplayScene scene;
    std::shared_ptr<CfgSong> cfg;
    std::shared_ptr<SongData> song;
    std::shared_ptr<PlaySession> session;
    std::map<int32_t, std::vector<TapResult>> judged;
    std::map<int32_t, MissingReason> misses;
    std::set<int32_t> swipedLong;
};

TEST_F(GameplayScenePlayTest, SampleChartPlayedWithPerfectTouchesIsAllPerfectPlus) {
    LoadSong(104, 128, Difficulty::Hard);
    WireJudge();
    bool won = false;
    engine::Messenger::AddListener(InGameMessageType::WIN_GAME, [&won](const std::any&) { won = true; });

    scene.runTime->Initialized(cfg, song, session);
    scene.runTime->Run();
    ScriptPerfectTouches(engine::Time::realtimeSinceStartupAsDouble());

    // Several kinds on screen at once, for the saved frame.
    const char* docs = std::getenv("TOLVA_DOCS_DIR");
    const std::string framePathText = docs && *docs ? std::string(docs) + "/gameplay-midsong.png" : std::string();
    const char* framePath = framePathText.empty() ? nullptr : framePathText.c_str();
    bool savedFrame = false;
    std::set<NoteType> kindsSeen;
    for (int frame = 0; frame < 60 * 90 && !won; ++frame) {
        engine::Engine::Get().StepFrame(DT);
        std::set<NoteType> onScreen;
        for (const auto& weak : scene.noteViews->ActiveNotes())
            if (NoteViewBase* v = weak.get()) onScreen.insert(v->Type()), kindsSeen.insert(v->Type());
        if (framePath && !savedFrame && onScreen.size() >= 4 && scene.noteViews->ActiveNotes().size() >= 7)
            savedFrame = engine::Screenshot::SaveFrame(framePath);
    }

    EXPECT_TRUE(won);
    EXPECT_TRUE(misses.empty()) << misses.size() << " misses, first note " << misses.begin()->first;
    size_t playable = 0;
    for (const ConfigNote* n : song->Notes) {
        if (n->Skipped) continue;
        ++playable;
        auto it = judged.find(n->ID);
        ASSERT_NE(it, judged.end()) << "note " << n->ID << " never judged";
        EXPECT_EQ(it->second, std::vector<TapResult>{TapResult::PerfectPlus}) << "note " << n->ID;
        if (n->IsLongSwipe()) {
            EXPECT_TRUE(swipedLong.count(n->ID)) << "long swipe " << n->ID;
        }
    }
    EXPECT_GT(playable, 200u);
    EXPECT_GE(kindsSeen.size(), 8u);
    EXPECT_TRUE(scene.noteViews->ActiveNotes().empty());
    EXPECT_FALSE(scene.runTime->IsRunning());
    if (framePath) {
        EXPECT_TRUE(savedFrame);
    }
}

// The note views are made in advance for what the chart can show at once, and they are
// enough: playing the whole song makes no view on the way.
TEST_F(GameplayScenePlayTest, NoteViewsMadeInAdvanceAreWhatTheChartShowsAtOnceAndPlayMakesNoMore) {
    LoadSong(103, 120, Difficulty::Hard);
    WireJudge();
    bool won = false;
    engine::Messenger::AddListener(InGameMessageType::WIN_GAME, [&won](const std::any&) { won = true; });
    scene.runTime->Initialized(cfg, song, session);

    std::map<std::string, size_t> notesOfTag;
    for (const ConfigNote* n : song->Notes) ++notesOfTag[*NoteViewsManager::PoolTagOf(*n)];
    ASSERT_GE(notesOfTag.size(), 8u);
    const auto atOnce = scene.noteViews->ViewsInUseAtOnce(song->Notes);
    std::set<std::string> tags;
    for (const ObjectPoolItem& item : scene.pooler->itemsToPool) tags.insert(item.poolName);
    size_t made = 0, fewerThanTheNotes = 0;
    for (const std::string& tag : tags) {
        const size_t notes = notesOfTag.count(tag) ? notesOfTag[tag] : 0;
        const auto it = atOnce.find(tag);
        const size_t shown = it == atOnce.end() ? 0 : static_cast<size_t>(it->second);
        EXPECT_LE(shown, notes) << tag;
        EXPECT_EQ(shown > 0, notes > 0) << tag;
        const size_t expected = std::min(shown, static_cast<size_t>(GameplaySceneBuilder::NOTE_VIEWS_PER_KIND));
        EXPECT_EQ(scene.pooler->CountOf(tag), expected) << tag << ", " << notes << " notes, " << shown << " at once";
        made += expected;
        if (expected < std::min(notes, static_cast<size_t>(GameplaySceneBuilder::NOTE_VIEWS_PER_KIND)))
            ++fewerThanTheNotes;
    }
    EXPECT_GE(fewerThanTheNotes, 3u);  // the chart's timing sizes some pools below their notes
    ASSERT_EQ(scene.pooler->pooledObjects().size(), made);

    scene.runTime->Run();
    ScriptPerfectTouches(engine::Time::realtimeSinceStartupAsDouble());
    for (int frame = 0; frame < 60 * 90 && !won; ++frame) engine::Engine::Get().StepFrame(DT);
    EXPECT_TRUE(won);
    EXPECT_TRUE(misses.empty()) << misses.size() << " misses";
    EXPECT_EQ(scene.pooler->pooledObjects().size(), made);
}

// The hit effects' pool makes its copies in advance (so that a drawn frame never makes one),
// except in a process that draws nothing: there each copy is made when its effect is shown
// with none free. The play is the same either way, and the effects are shown in both.
TEST_F(GameplayScenePlayTest, EffectCopiesAreMadeInAdvanceUnlessNothingIsDrawn) {
    struct Run {
        bool won = false;
        size_t misses = 0;
        std::map<int32_t, std::vector<TapResult>> judged;
        std::map<std::string, size_t> before, after;
        size_t shownAtOnce = 0;
    };
    auto play = [this](bool drawsNothing) {
        Run run;
        ReloadScene(drawsNothing);
        LoadSong(103, 120, Difficulty::Hard);
        WireJudge();
        engine::Messenger::AddListener(InGameMessageType::WIN_GAME, [&run](const std::any&) { run.won = true; });
        engine::GameObject* poolObject = engine::World::Get().Find("EffectPool");
        SimpleObjectPooler* pool = poolObject ? poolObject->GetComponent<SimpleObjectPooler>() : nullptr;
        if (!pool) return run;
        auto counts = [pool] {
            std::map<std::string, size_t> out;
            for (const ObjectPoolItem& item : pool->itemsToPool) out[item.poolName] = pool->CountOf(item.poolName);
            return out;
        };
        scene.runTime->Initialized(cfg, song, session);
        engine::Engine::Get().StepFrame(DT);  // the pools' Start
        run.before = counts();
        scene.runTime->Run();
        ScriptPerfectTouches(engine::Time::realtimeSinceStartupAsDouble());
        for (int frame = 0; frame < 60 * 90 && !run.won; ++frame) {
            engine::Engine::Get().StepFrame(DT);
            size_t active = 0;
            for (const ObjectPoolObject& copy : pool->pooledObjects())
                if (engine::GameObject* go = copy.gameObject.get(); go && go->activeSelf()) ++active;
            run.shownAtOnce = std::max(run.shownAtOnce, active);
        }
        run.after = counts();
        run.misses = misses.size();
        run.judged = judged;
        judged.clear();
        misses.clear();
        return run;
    };
    const Run drawn = play(false);
    const Run headless = play(true);

    ASSERT_FALSE(drawn.before.empty());
    for (const auto& [tag, count] : drawn.before) {
        EXPECT_GT(count, 0u) << tag;
        EXPECT_EQ(headless.before.at(tag), 0u) << tag;
    }
    for (const Run* run : {&drawn, &headless}) {
        EXPECT_TRUE(run->won);
        EXPECT_EQ(run->misses, 0u);
        EXPECT_GT(run->shownAtOnce, 1u);
    }
    EXPECT_EQ(headless.judged, drawn.judged);
    // Made as shown: some kinds of effect came up in the song, never more copies of one than
    // the drawn run made (the song never shows more of a kind at once than it makes in advance).
    size_t kindsShown = 0;
    for (const auto& [tag, count] : headless.after) {
        if (count > 0) ++kindsShown;
        EXPECT_LE(count, drawn.after.at(tag)) << tag;
    }
    EXPECT_GE(kindsShown, 3u);
    EXPECT_LT(kindsShown, headless.after.size());
}

}  // namespace
