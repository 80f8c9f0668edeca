// The in-game tutorials in the real play scene with the tutorial songs of the addressable
// store: the tap tutorial's steps on scripted touches, the hand-over to the real song, the
// swipe tutorial's end, and a tutorial song that cannot be loaded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/InGameMessageType.h"
#include "content/CfgSong.h"
#include "content/ConfigNote.h"
#include "content/ConfigNotes.h"
#include "content/DataHelper.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Messenger.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/KeyboardTouches.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerInput.h"
#include "gameplay/input/NoteViewsManager.h"
#include "gameplay/notes/NoteViewBase.h"
#include "gameplay/play/ActionPhaseOption.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/scene/GameRunTime.h"
#include "gameplay/scene/GameplaySceneBuilder.h"
#include "gameplay/scene/NBLiteManager.h"
#include "gameplay/seams/PlaySeams.h"
#include "gameplay/tutorial/TapOnFocus.h"
#include "gameplay/tutorial/TapOnFocusTutorial.h"
#include "gameplay/tutorial/TapPromptTemplates.h"
#include "gameplay/tutorial/TapToStart.h"
#include "tests/gameplay/PlaySceneTestKit.h"

namespace {

using S = ActionPhaseTutorialStep;

// Records the tutorial's analytics, the swipe tutorial's mark and any way home.
class TutorialServices : public PlayerProgressStandIn,
                         public PlayNavigationStandIn,
                         public PlayDialogsStandIn,
                         public PlayRecommendationsStandIn,
                         public PlayAnalyticsStandIn {
public:
    std::vector<std::string> tutorialStarts, tutorialEnds;
    int goHome = 0;
    int pauseDialogs = 0;
    bool swipeTutorialShown = false;

    bool Vibrations() override { return false; }
    bool IsContentTool() override { return false; }
    bool IsAutoPlay() override { return false; }
    bool IsShowNoteId() override { return false; }
    int32_t UserLatencyMs() override { return 0; }
    void IncStartedCount() override {}
    void IncFinishedCount() override {}
    void IncEndedCount() override {}
    void SetIsShowedSwipeANoteTutorial(bool shown) override { swipeTutorialShown = shown; }
    void GoHome(float) override { ++goHome; }
    void ShowResultDialog(const PlayResultData&) override {}
    void ShowPauseDialog(NBLiteManager*) override { ++pauseDialogs; }
    void LogFunnelEventOnce(const std::string&) override {}
    void LogStartScreenExit(const std::string&) override {}
    void LogTutorialStart(const std::string& type) override { tutorialStarts.push_back(type); }
    void LogTutorialEnd(const std::string& type, int32_t lastNote, const std::string& how) override {
        tutorialEnds.push_back(type + "/" + std::to_string(lastNote) + "/" + how);
    }

    PlaySeams All() { return {this, this, this, this, this}; }
};

// The real song: taps every half second over the three lanes from 3 s on.
std::string RealChartRows() {
    std::string rows;
    const char* lanes[3] = {"O,,", ",O,", ",,O"};
    for (int id = 1; id <= 30; ++id)
        rows += std::to_string(id) + ",," + std::to_string(3.0f + (id - 1) * 0.5f) + ",0,0,0," + lanes[id % 3] + ",\n";
    return rows;
}

// The prompt texts by what they say, for the tables.
enum class Text { None, Ready, TapNow, TapInSeconds, TapTilesOnPerfect, SwipeInArrowDirection };

class InGameTutorialTest : public playscene::PlaySceneFixture {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        engine::Resources::SetFolders({TOLVA_TEST_RESOURCES, TOLVA_GENERATED_RESOURCES});
        services = TutorialServices{};
        seams.emplace(services.All());
    }
    void TearDown() override {
        seams.reset();
        engine::Engine::Get().Reset();
    }

    // Loads the play scene for the first-run song with the tap (or swipe) tutorial on.
    void LoadPlay(bool tap) {
        cfg = Song(1, 100, Difficulty::Tutorial);
        realChart = Chart(RealChartRows());
        ASSERT_TRUE(realChart->IsValid());
        realClip = engine::AudioClip::Create("real-song", 22 * 8000, 1, 8000);
        GlobalSharedData::Option_IsActiveTapANoteTutorial = tap;
        GlobalSharedData::Option_IsActiveSwipeANoteTutorial = !tap;
        GlobalSharedData::Option_IsFailToPerfectLine = tap;
        GlobalSharedData::Option_IsSwipeFailToPerfectLine = !tap;
        ASSERT_NO_FATAL_FAILURE(LoadPlayScene(cfg, realClip, realChart, "retry_tutorial"));
        scene = GameplaySceneBuilder::Find();
        Step(3);
        session = controller->Session();
        prompt = engine::World::Get().FindObjectOfType<TapOnFocusTutorial>(true);
    }

    // The start prompt's tap, a press on its full-screen button above the lanes.
    void TapToStartPrompt() {
        Step(static_cast<int>(TapToStart::INTERACTABLE_DELAY / DT) + 2);
        const engine::Vector3 at = scene.camera->WorldToScreenPoint({0.0f, 0.0f, 3.0f});
        engine::PointerInput::Down({at.x, at.y});
        engine::PointerInput::Up({at.x, at.y});
        ASSERT_TRUE(StepUntil([&] { return controller->Status() == NBLiteStatus::Running; }, 1.0f));
    }

    NoteViewBase* View(int32_t id) const {
        for (const auto& weak : scene.noteViews->ActiveNotes())
            if (NoteViewBase* v = weak.get(); v && v->Data() && v->Data()->ID == id) return v;
        return nullptr;
    }
    // A finger on a lane at the perfect line; a swipe upwards when `swipe`.
    void TouchLane(int lane, bool swipe = false) {
        const engine::Vector3 s = scene.camera->WorldToScreenPoint({NoteViewsManager::LaneX[lane], 0.0f, 0.0f});
        const double now = engine::Time::realtimeSinceStartupAsDouble() + 0.001;
        if (swipe)
            engine::ScriptedInput::Swipe(now, {s.x, s.y}, {s.x, s.y + 120.0f}, 0.05);
        else
            engine::ScriptedInput::Tap(now, {s.x, s.y}, 0.02);
        Step(swipe ? 6 : 2);
    }
    // Touches the note when it has come within `depth` of the line.
    bool TouchNoteAt(int32_t id, float depth, bool swipe = false) {
        if (!StepUntil(
                [&] {
                    NoteViewBase* v = View(id);
                    return v && v->DepthZ() <= depth;
                },
                6.0f))
            return false;
        TouchLane(View(id)->Data()->Lane, swipe);
        return true;
    }

    Text Shown() const {
        const engine::Label* label = prompt ? prompt->ShownText() : nullptr;
        if (!label) return Text::None;
        if (label == prompt->_txtReady.get()) return Text::Ready;
        if (label == prompt->_txtTapNow.get()) return Text::TapNow;
        if (label == prompt->_txtTapInSeconds.get()) return Text::TapInSeconds;
        if (label == prompt->_txtTapTilesOnPerfect.get()) return Text::TapTilesOnPerfect;
        return Text::SwipeInArrowDirection;
    }

    // The real song runs: the tutorial is off and the run loop plays the real clip.
    bool RealSongRuns() const {
        return !session->IsRunningTutorial() && controller->Phase() == PlayPhase::Running &&
               scene.runTime->IsRunning() && std::fabs(controller->GetSongLength() - realClip->length()) < 0.01f;
    }

    TutorialServices services;
    std::optional<PlaySeamsScope> seams;
    std::shared_ptr<CfgSong> cfg;
    std::shared_ptr<ConfigNotes> realChart;
    std::shared_ptr<engine::AudioClip> realClip;
    TapOnFocusTutorial* prompt = nullptr;
    GameplayScene scene;
    std::shared_ptr<PlaySession> session;
};

// What the player does next in a tap tutorial, and what must follow.
enum class Act {
    WaitForFirstNoteToStop,  // the first note stops on the line and waits
    TapTheWaitingNote,       // a tap on the note that waits on the line (or the resume prompt's)
    WaitForTheNextNote,      // the next note comes into the perfect zone
    TapNoteOnTheLine,        // a tap on the coming note as it reaches the line
    TapNoteEarlyInTheZone,   // a Perfect tap on the coming note before it reaches the line
    LetTheNoteGo,            // the coming note passes untouched and is set back on the line
};
struct Beat {
    Act act;
    int32_t note;
    S step;
    Text text;
};

TEST_F(InGameTutorialTest, TapTutorialStepsOnScriptedTouchesThenTheRealSong) {
    struct Case {
        const char* name;
        std::vector<Beat> beats;
    };
    const Case cases[] = {
        {"every note tapped on the line",
         {{Act::WaitForFirstNoteToStop, 1, S::Step2_Tap_TapInPerfect, Text::TapNow},
          {Act::TapTheWaitingNote, 1, S::Step3_Tap_TapInSeconds_1, Text::TapInSeconds},
          {Act::WaitForTheNextNote, 2, S::Step4_Tap_TapTilesOnPerfect_1, Text::TapNow},
          {Act::TapNoteOnTheLine, 2, S::Step6_Tap_TapNow_2, Text::TapInSeconds},
          {Act::WaitForTheNextNote, 3, S::Step7_Tap_TapTilesOnPerfect_2, Text::TapNow},
          {Act::TapNoteOnTheLine, 3, S::Step8_Tap_TappedFinishedStage, Text::None}}},
        {"the first note tapped before it stops",
         {{Act::TapNoteEarlyInTheZone, 1, S::Step3_Tap_TapInSeconds_1, Text::TapInSeconds},
          {Act::WaitForTheNextNote, 2, S::Step4_Tap_TapTilesOnPerfect_1, Text::TapNow},
          {Act::TapNoteOnTheLine, 2, S::Step6_Tap_TapNow_2, Text::TapInSeconds},
          {Act::WaitForTheNextNote, 3, S::Step7_Tap_TapTilesOnPerfect_2, Text::TapNow},
          {Act::TapNoteOnTheLine, 3, S::Step8_Tap_TappedFinishedStage, Text::None}}},
        {"the second note missed",
         {{Act::WaitForFirstNoteToStop, 1, S::Step2_Tap_TapInPerfect, Text::TapNow},
          {Act::TapTheWaitingNote, 1, S::Step3_Tap_TapInSeconds_1, Text::TapInSeconds},
          {Act::WaitForTheNextNote, 2, S::Step4_Tap_TapTilesOnPerfect_1, Text::TapNow},
          {Act::LetTheNoteGo, 2, S::Step5_Tap_TapInSeconds_2, Text::TapTilesOnPerfect},
          {Act::TapTheWaitingNote, 2, S::Step6_Tap_TapNow_2, Text::TapInSeconds},
          {Act::WaitForTheNextNote, 3, S::Step7_Tap_TapTilesOnPerfect_2, Text::TapNow},
          {Act::TapNoteOnTheLine, 3, S::Step8_Tap_TappedFinishedStage, Text::None}}},
        {"the third note missed",
         {{Act::WaitForFirstNoteToStop, 1, S::Step2_Tap_TapInPerfect, Text::TapNow},
          {Act::TapTheWaitingNote, 1, S::Step3_Tap_TapInSeconds_1, Text::TapInSeconds},
          {Act::WaitForTheNextNote, 2, S::Step4_Tap_TapTilesOnPerfect_1, Text::TapNow},
          {Act::TapNoteOnTheLine, 2, S::Step6_Tap_TapNow_2, Text::TapInSeconds},
          {Act::WaitForTheNextNote, 3, S::Step7_Tap_TapTilesOnPerfect_2, Text::TapNow},
          {Act::LetTheNoteGo, 3, S::Step8_Tap_TappedFinishedStage, Text::TapTilesOnPerfect},
          {Act::TapTheWaitingNote, 3, S::Step8_Tap_TappedFinishedStage, Text::None}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        LoadPlay(true);
        ASSERT_NE(prompt, nullptr);
        ASSERT_EQ(session->actionPhaseTutorialStep, S::Step1_Tap_FocusAtNote0) << "the tutorial song is set up";
        EXPECT_EQ(services.tutorialStarts, std::vector<std::string>{"tap_tutorial"});
        TapToStartPrompt();
        EXPECT_EQ(Shown(), Text::Ready);

        double decidedAt = 0.0;
        for (size_t i = 0; i < c.beats.size(); ++i) {
            const Beat& b = c.beats[i];
            SCOPED_TRACE("beat " + std::to_string(i));
            const S before = session->actionPhaseTutorialStep;
            switch (b.act) {
                case Act::WaitForFirstNoteToStop:
                    ASSERT_TRUE(StepUntil([&] { return before != session->actionPhaseTutorialStep; }, 8.0f));
                    // It waits on the line with the play stopped until it is tapped.
                    Step(60);
                    EXPECT_EQ(controller->Status(), NBLiteStatus::Waiting_For_Continue);
                    ASSERT_NE(View(b.note), nullptr);
                    EXPECT_NEAR(View(b.note)->DepthZ(), 0.0f, 0.05f);
                    break;
                case Act::TapTheWaitingNote: {
                    ASSERT_NE(View(b.note), nullptr);
                    const int32_t perfectPlus = session->perfectPlus, perfect = session->perfect;
                    TouchLane(View(b.note)->Data()->Lane);
                    if (i > 0 && c.beats[i - 1].act == Act::LetTheNoteGo) {
                        // A missed note set back on the line is no PERFECT+ when it is tapped.
                        EXPECT_EQ(session->perfectPlus, perfectPlus);
                        EXPECT_EQ(session->perfect, perfect + 1);
                    }
                    break;
                }
                case Act::WaitForTheNextNote:
                    ASSERT_TRUE(StepUntil([&] { return before != session->actionPhaseTutorialStep; }, 6.0f));
                    ASSERT_NE(View(b.note), nullptr) << "the step moves on as the note comes";
                    break;
                case Act::TapNoteOnTheLine:
                    ASSERT_TRUE(TouchNoteAt(b.note, 0.1f));
                    break;
                case Act::TapNoteEarlyInTheZone:
                    ASSERT_TRUE(TouchNoteAt(b.note, 0.6f));
                    break;
                case Act::LetTheNoteGo: {
                    auto* resume = engine::World::Get().FindObjectOfType<TapOnFocus>(true);
                    ASSERT_NE(resume, nullptr);
                    ASSERT_TRUE(StepUntil([&] { return resume->IsShown(); }, 8.0f));
                    EXPECT_FALSE(resume->ShowOverlay()) << "its bands stay hidden in the tutorial";
                    break;
                }
            }
            EXPECT_EQ(session->actionPhaseTutorialStep, b.step);
            EXPECT_EQ(Shown(), b.text);
            if (i + 1 == c.beats.size()) decidedAt = engine::Time::timeAsDouble();
        }
        // The end was decided: the real song runs 0.55 s later; the session keeps what the
        // tutorial's taps counted.
        const int32_t goodAfterTutorial = session->perfect + session->perfectPlus;
        EXPECT_GE(goodAfterTutorial, 2);
        ASSERT_TRUE(StepUntil([&] { return RealSongRuns(); }, 2.0f));
        EXPECT_NEAR(engine::Time::timeAsDouble() - decidedAt, 0.55, 0.1);
        EXPECT_EQ(session->actionPhaseTutorialStep, S::Not_Tutorial);
        EXPECT_EQ(session->perfect + session->perfectPlus, goodAfterTutorial);
        EXPECT_EQ(services.tutorialEnds, std::vector<std::string>{"tap_tutorial/2/end_complete_tutorial"});
        auto* resume = engine::World::Get().FindObjectOfType<TapOnFocus>(true);
        ASSERT_NE(resume, nullptr);
        EXPECT_TRUE(resume->ShowOverlay()) << "the resume prompt has its bands back";
        // The real song's first note is tapped as in any play.
        ASSERT_TRUE(TouchNoteAt(1, 0.1f));
        EXPECT_EQ(session->perfect + session->perfectPlus, goodAfterTutorial + 1);
        EXPECT_EQ(controller->Status(), NBLiteStatus::Running);
    }
}

// The back key in a tutorial goes one step back as in any play: it pauses and opens the
// pause dialog, both while a note waits on the line for its tap and while the tutorial runs;
// the resume goes back to where the tutorial was.
TEST_F(InGameTutorialTest, BackKeyPausesTheTutorialAndResumeGoesBackToIt) {
    const auto back = [this] {
        engine::KeyboardTouches::KeyDown(engine::KeyAction::Back, false, engine::Time::realtimeSinceStartupAsDouble());
        Step(1);
    };
    LoadPlay(true);
    TapToStartPrompt();
    ASSERT_TRUE(StepUntil([&] { return controller->Phase() == PlayPhase::WaitingForTap; }, 8.0f));
    ASSERT_EQ(session->actionPhaseTutorialStep, S::Step2_Tap_TapInPerfect);

    back();
    EXPECT_EQ(controller->Phase(), PlayPhase::Paused);
    EXPECT_EQ(services.pauseDialogs, 1);
    EXPECT_EQ(services.goHome, 0) << "the back key no longer leaves a tutorial";
    Step(60);
    EXPECT_EQ(controller->Phase(), PlayPhase::Paused);
    controller->OnTapResumeOnDialogPause();
    EXPECT_EQ(controller->Phase(), PlayPhase::WaitingForTap);
    // The note still waits on the line, and its tap carries the tutorial on.
    ASSERT_NE(View(1), nullptr);
    TouchLane(View(1)->Data()->Lane);
    EXPECT_EQ(session->actionPhaseTutorialStep, S::Step3_Tap_TapInSeconds_1);
    ASSERT_TRUE(StepUntil([&] { return controller->Phase() == PlayPhase::Running; }, 2.0f));

    back();
    EXPECT_EQ(controller->Phase(), PlayPhase::Paused);
    EXPECT_EQ(services.pauseDialogs, 2);
    controller->OnTapResumeOnDialogPause();
    ASSERT_TRUE(StepUntil([&] { return controller->Phase() == PlayPhase::Running; }, 3.0f));
    EXPECT_TRUE(session->IsRunning_TapTutorial());
    EXPECT_EQ(services.goHome, 0);
}

// The note waiting on the line says which input it waits for: at a desktop, where the keys
// play the game, the lane key and for a swipe the arrow, beside the prompt's own text.
TEST_F(InGameTutorialTest, TheWaitingNoteNamesItsKeysAtADesktop) {
    struct Case {
        bool tap;
        bool keysAtHand;
    };
    for (const Case& c : {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}}) {
        SCOPED_TRACE(std::string(c.tap ? "tap" : "swipe") + (c.keysAtHand ? ", keys" : ", touch"));
        TearDown();
        SetUp();
        engine::KeyboardTouches::SetKeysAtHand(c.keysAtHand);
        LoadPlay(c.tap);
        TapToStartPrompt();
        ASSERT_TRUE(StepUntil([&] { return controller->Phase() == PlayPhase::WaitingForTap; }, 8.0f));
        ASSERT_NE(View(1), nullptr);
        // The swipe tutorial's first note is swiped up on the middle lane.
        std::string hint = c.tap ? engine::KeyboardTouches::LaneKeyName(View(1)->Data()->Lane) : "S then \u2191";
        if (!c.keysAtHand) hint.clear();
        // The resume prompt's text (its own wording, then the keys) and the tutorial's.
        auto* resume = engine::World::Get().FindObjectOfType<TapOnFocus>(true);
        ASSERT_NE(resume, nullptr);
        ASSERT_NE(resume->_textTutorial.get(), nullptr);
        const std::string own = c.tap ? TapOnFocus::TAP_TEXT : TapOnFocus::SWIPE_TEXT;
        EXPECT_EQ(resume->_textTutorial->text(), hint.empty() ? own : own + "<br>" + hint);
        ASSERT_NE(prompt->ShownText(), nullptr);
        const std::string shown = prompt->ShownText()->text();
        if (hint.empty()) {
            EXPECT_EQ(shown.find(" then "), std::string::npos) << shown;
            EXPECT_FALSE(shown.ends_with("<br>A") || shown.ends_with("<br>S") || shown.ends_with("<br>D")) << shown;
        } else {
            EXPECT_TRUE(shown.ends_with("<br>" + hint)) << shown;
        }
    }
}

TEST_F(InGameTutorialTest, SwipeTutorialEndsAtTheThirdGoodSwipeAndMarksItShown) {
    LoadPlay(false);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(services.tutorialStarts, std::vector<std::string>{"swipe_tutorial"});
    TapToStartPrompt();
    // The first swipe note stops on the line with the swipe text.
    ASSERT_TRUE(StepUntil([&] { return controller->Status() == NBLiteStatus::Waiting_For_Continue; }, 8.0f));
    EXPECT_EQ(Shown(), Text::SwipeInArrowDirection);
    ASSERT_NE(View(1), nullptr);
    TouchLane(1, true);
    EXPECT_EQ(session->perfect + session->perfectPlus, 1);
    EXPECT_EQ(Shown(), Text::Ready);
    for (int32_t id = 2; id <= 3; ++id) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(TouchNoteAt(id, 0.1f, true));
        EXPECT_EQ(session->perfect + session->perfectPlus, id);
    }
    EXPECT_EQ(Shown(), Text::None);
    EXPECT_TRUE(services.swipeTutorialShown);
    ASSERT_TRUE(StepUntil([&] { return RealSongRuns(); }, 2.0f));
    EXPECT_EQ(services.tutorialEnds, std::vector<std::string>{"swipe_tutorial/2/end_complete_tutorial"});
}

// A tutorial song that is missing from the store, or whose clip or chart is unusable: the
// play says so and goes on with the real song, without the tutorial.
TEST_F(InGameTutorialTest, AnUnusableTutorialSongLeavesTheRealSongToPlay) {
    // Broken tutorial songs in a folder of their own, beside the real resources.
    const std::filesystem::path broken =
        std::filesystem::temp_directory_path() / ("tolva-broken-tutorials-" + std::to_string(::getpid()));
    std::filesystem::create_directories(broken / "Bundles");
    const auto write = [&broken](const std::string& path, const std::string& text) {
        std::ofstream(broken / path, std::ios::binary) << text;
    };
    const std::string header =
        "ID,SFX,AppearTime,Duration1,Duration2,Duration3,Lane1,Lane2,Lane3,Switch\n"
        "int,string,float,float,float,float,string,string,string,float[]\n";
    write("Bundles/no-audio.song.json", R"({"mp3": "Songs/no-such-track.ogg", "csv": "Tutorials/tutorial-tap.csv"})");
    write("Bundles/empty-chart.song.json", R"({"mp3": "Songs/1.ogg", "csv": "empty.csv"})");
    write("empty.csv", "");
    write("Bundles/no-notes.song.json", R"({"mp3": "Songs/1.ogg", "csv": "no-notes.csv"})");
    write("no-notes.csv", header);

    struct Case {
        const char* name;
        const char* path;  // the catalogue path of "tutorial-tap", or null for no entry
    };
    const Case cases[] = {
        {"not in the store", nullptr},
        {"an audio file that is not there", "Bundles/no-audio"},
        {"an empty chart text", "Bundles/empty-chart"},
        {"a chart without notes", "Bundles/no-notes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        engine::Resources::SetFolders({TOLVA_TEST_RESOURCES, TOLVA_GENERATED_RESOURCES, broken});
        nlohmann::json assets = nlohmann::json::array();
        if (c.path) assets.push_back({{"address", "tutorial-tap"}, {"path", c.path}, {"type", "song-asset"}});
        engine::Addressables::SetCatalog({{"bundles", nlohmann::json::array()}, {"assets", assets}});
        LoadPlay(true);
        Step(5);
        EXPECT_FALSE(session->IsRunningTutorial());
        EXPECT_EQ(engine::World::Get().FindObjectOfType<TapOnFocusTutorial>(true), nullptr);
        EXPECT_EQ(services.goHome, 0);
        // The start prompt starts the real song.
        TapToStartPrompt();
        ASSERT_TRUE(StepUntil([&] { return View(1) != nullptr; }, 4.0f));
        EXPECT_NEAR(controller->GetSongLength(), realClip->length(), 0.01f);
        ASSERT_TRUE(TouchNoteAt(1, 0.1f));
        EXPECT_GT(session->score, 0.0f);
    }
    std::filesystem::remove_all(broken);
}

// The tap tutorial's prompt for docs/ (when TOLVA_DOCS_DIR is set): the first note waits on
// the line under the "tap now" text.
TEST_F(InGameTutorialTest, TapTutorialPromptFrame) {
    LoadPlay(true);
    TapToStartPrompt();
    ASSERT_TRUE(StepUntil([&] { return session->actionPhaseTutorialStep == S::Step2_Tap_TapInPerfect; }, 8.0f));
    Step(30);
    ASSERT_EQ(Shown(), Text::TapNow);
    EXPECT_EQ(prompt->ShownText()->text(), TapPromptTemplates::TUTORIAL_TAP_NOW_TEXT);
    const char* docs = std::getenv("TOLVA_DOCS_DIR");
    if (docs && *docs) {
        EXPECT_TRUE(engine::Screenshot::SaveFrame(std::string(docs) + "/gameplay-tap-tutorial.png"));
    }
}

// The swipe tutorial's prompt for docs/ (when TOLVA_DOCS_DIR is set): the first swipe note
// waits on the line under the swipe text, drawn as the note it is.
TEST_F(InGameTutorialTest, SwipeTutorialPromptFrame) {
    LoadPlay(false);
    TapToStartPrompt();
    ASSERT_TRUE(StepUntil([&] { return controller->Status() == NBLiteStatus::Waiting_For_Continue; }, 8.0f));
    Step(30);
    ASSERT_EQ(Shown(), Text::SwipeInArrowDirection);
    const char* docs = std::getenv("TOLVA_DOCS_DIR");
    if (docs && *docs) {
        EXPECT_TRUE(engine::Screenshot::SaveFrame(std::string(docs) + "/gameplay-swipe-tutorial.png"));
    }
}

}  // namespace
