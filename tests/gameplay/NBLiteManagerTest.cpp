// The in-game controller in the real play scene: its status machine on the main paths, the
// end of the game with the best-result rule, and the note handlers' scoring.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/InGameMessageType.h"
#include "common/PoolName.h"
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
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "gameplay/effects/LaneColorEffect.h"
#include "gameplay/effects/LaneColorEffects.h"
#include "gameplay/input/NoteViewsManager.h"
#include "gameplay/notes/NoteViewBase.h"
#include "gameplay/play/ActionPhaseOption.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/play/rules/ScoreFormulaV2.h"
#include "gameplay/scene/GameRunTime.h"
#include "gameplay/scene/GameplaySceneBuilder.h"
#include "gameplay/scene/NBLiteManager.h"
#include "gameplay/seams/PlaySeams.h"
#include "gameplay/theme/ThemeColorEffect.h"
#include "gameplay/tutorial/TapOnFocus.h"
#include "tests/gameplay/PlaySceneTestKit.h"

namespace {

// A tap at 3 s, a stage note at 4 s, then taps every quarter second over the three lanes:
// enough notes for the score formula to give every touch its points.
constexpr int NOTE_COUNT = 60;
const std::string CHART_ROWS = [] {
    std::string rows = "1,,3,0,0,0,O,,,\n2,,4,0,0,0,,S,,\n";
    const char* lanes[3] = {"O,,", ",O,", ",,O"};
    for (int id = 3; id <= NOTE_COUNT; ++id)
        rows += std::to_string(id) + ",," + std::to_string(5.0f + (id - 3) * 0.25f) + ",0,0,0," + lanes[id % 3] + ",\n";
    return rows;
}();

// Records what the controller asks of the player progress, the navigation and the dialogs.
class RecordingServices : public PlayerProgressStandIn,
                          public PlayNavigationStandIn,
                          public PlayDialogsStandIn,
                          public PlayRecommendationsStandIn,
                          public PlayAnalyticsStandIn {
public:
    bool autoPlay = false;
    std::optional<SongStatModel> stored;
    int started = 0, finished = 0, ended = 0, commits = 0, goHome = 0, resultDialogs = 0;
    std::vector<SongStatModel> upserts;
    std::vector<MissingReason> endReasons;

    bool IsAutoPlay() override { return autoPlay; }
    bool Vibrations() override { return false; }
    bool IsContentTool() override { return false; }
    bool IsShowNoteId() override { return false; }
    int32_t UserLatencyMs() override { return 0; }
    void IncStartedCount() override { ++started; }
    void IncFinishedCount() override { ++finished; }
    void IncEndedCount() override { ++ended; }
    void CommitNow() override { ++commits; }
    std::optional<SongStatModel> FindSongStat(int32_t) override { return stored; }
    void UpsertSongStat(const SongStatModel& stat, bool) override { upserts.push_back(stat); }
    void PushDataToServerAfterSeconds(float) override {}
    SequenceTutorialStep GetSequenceTutorialStep() override { return SequenceTutorialStep::Step7_DONE; }
    void GoHome(float) override { ++goHome; }
    void ShowResultDialog(const PlayResultData&) override { ++resultDialogs; }
    std::vector<std::shared_ptr<CfgSong>> Find10RecommendSong() override { return {}; }
    std::shared_ptr<CfgSong> FindNextSong(const std::shared_ptr<CfgSong>&) override { return nullptr; }
    void LogFunnelEventOnce(const std::string&) override {}
    void LogEndGame(MissingReason reason, const SongStatModel&, const PlaySession&, bool) override {
        endReasons.push_back(reason);
    }
    void LogStartScreenExit(const std::string&) override {}

    PlaySeams All() { return {this, this, this, this, this}; }
};

class NBLiteManagerTest : public playscene::PlaySceneFixture {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        engine::Resources::SetFolders({TOLVA_TEST_RESOURCES});
        ContentSettings::SetChartCipher("0123456789abcdef0123456789abcdef", "fedcba9876543210");
        seams.emplace(services.All());
    }
    void TearDown() override {
        seams.reset();
        engine::Engine::Get().Reset();
    }

    // Loads the play scene for a Normal song of `rows`; the controller sets the play up on
    // the first frame.
    void LoadPlay(const std::string& rows = CHART_ROWS) {
        cfg = Song(77, 120, Difficulty::Normal);
        chart = Chart(rows);
        ASSERT_TRUE(chart->IsValid());
        clip = engine::AudioClip::Create("song", 26 * 8000, 1, 8000);
        ASSERT_NO_FATAL_FAILURE(LoadPlayScene(cfg, clip, chart));
        scene = GameplaySceneBuilder::Find();
        Step();
        session = controller->Session();
        // No shield unless a test gives one.
        session->numOfRemainShield = 0;
    }

    float SongTime() const { return controller->GetCurrentAudioTime(); }

    // A view of `tag` for a note of its own at the perfect line on `lane`, not moving.
    NoteViewBase* Place(const char* tag, NoteType type, int lane, int32_t id, float duration = 0.0f) {
        ConfigNote& note = placed.emplace_back();
        note.ID = id;
        note.Type = type;
        note.Lane = lane;
        note.PerfectTime = 3.0f;
        note.Duration = duration;
        engine::GameObject* go = engine::Templates::Instantiate(tag, scene.noteHolder);
        EXPECT_NE(go, nullptr) << tag;
        if (!go) return nullptr;
        go->SetActive(false);
        NoteViewBase* view = go->GetComponent<NoteViewBase>();
        view->Session = session;
        view->OnUse({}, {}, {}, {}, {}, nullptr);
        const float x = NoteViewsManager::LaneX[static_cast<size_t>(lane)];
        view->Initialized(&note, {x, 0, 0}, {x, 0, -3.5f}, {x, 0, -2.0f}, {x, 0, 0.7f}, 4.0f, 0.0f);
        view->Pause();
        return view;
    }

    RecordingServices services;
    std::optional<PlaySeamsScope> seams;
    std::shared_ptr<CfgSong> cfg;
    std::shared_ptr<ConfigNotes> chart;
    std::shared_ptr<engine::AudioClip> clip;
    GameplayScene scene;
    std::shared_ptr<PlaySession> session;
    std::deque<ConfigNote> placed;
};

// ---- status machine ----

TEST_F(NBLiteManagerTest, AutoPlayedSongRunsToDoneAndStoresItsResultOnce) {
    services.autoPlay = true;
    LoadPlay();
    EXPECT_EQ(controller->Status(), NBLiteStatus::None);
    EXPECT_EQ(services.started, 1);
    StartGame();
    ASSERT_TRUE(StepUntil([&] { return controller->Status() == NBLiteStatus::Done; }, 30.0f));
    EXPECT_EQ(services.finished, 1);
    EXPECT_FALSE(controller->IsGameEnded());
    StepSeconds(NBLiteManager::END_GAME_DELAY + 0.1f);
    ASSERT_TRUE(controller->IsGameEnded());
    ASSERT_TRUE(controller->LastResult());
    EXPECT_EQ(session->perfectPlus, NOTE_COUNT);
    EXPECT_EQ(session->stage, 1);
    ASSERT_EQ(services.upserts.size(), 1u);
    EXPECT_EQ(services.upserts[0].songId, 77);
    EXPECT_EQ(services.upserts[0].perfectPlus, NOTE_COUNT);
    EXPECT_EQ(services.ended, 1);
    EXPECT_EQ(services.resultDialogs, 1);
    EXPECT_EQ(services.endReasons, std::vector<MissingReason>{MissingReason::end_complete_song});
    // A second "END_GAME" changes nothing.
    engine::Messenger::Send(InGameMessageType::WIN_GAME);
    StepSeconds(1.5f);
    EXPECT_EQ(services.finished, 1);
    EXPECT_EQ(services.ended, 1);
    EXPECT_EQ(services.upserts.size(), 1u);
}

TEST_F(NBLiteManagerTest, BestResultRuleStoresOnlyABetterScore) {
    struct Case {
        std::optional<int32_t> storedScore;
        bool stores;
    };
    for (const Case& c : {Case{std::nullopt, true}, Case{1, true}, Case{1000000, false}}) {
        SCOPED_TRACE(c.storedScore ? std::to_string(*c.storedScore) : "none");
        TearDown();
        SetUp();
        services = RecordingServices{};
        services.autoPlay = true;
        if (c.storedScore) services.stored = SongStatModel{.score = *c.storedScore};
        LoadPlay();
        StartGame();
        ASSERT_TRUE(StepUntil([&] { return controller->IsGameEnded(); }, 30.0f));
        EXPECT_EQ(services.upserts.size(), c.stores ? 1u : 0u);
        EXPECT_EQ(services.resultDialogs, 1);
        EXPECT_EQ(controller->LastResult()->isNewBest, c.stores);
    }
    // A tie is not a new best.
    TearDown();
    SetUp();
    services = RecordingServices{};
    services.autoPlay = true;
    LoadPlay();
    StartGame();
    ASSERT_TRUE(StepUntil([&] { return controller->IsGameEnded(); }, 30.0f));
    const int32_t score = controller->LastResult()->result.score;
    TearDown();
    SetUp();
    services = RecordingServices{};
    services.autoPlay = true;
    services.stored = SongStatModel{.score = score};
    LoadPlay();
    StartGame();
    ASSERT_TRUE(StepUntil([&] { return controller->IsGameEnded(); }, 30.0f));
    EXPECT_TRUE(services.upserts.empty());
}

// What a real miss (no shield) leads to, by the play's options and stage.
TEST_F(NBLiteManagerTest, RealMissMovesBackOrEndsTheGame) {
    struct Case {
        const char* name;
        bool failToPerfectLine;
        int32_t stage;
        bool movesBack;
    };
    const Case cases[] = {
        {"before the first stage", false, 0, true},
        {"after a stage, options off", false, 1, false},
        {"after a stage, fail-to-perfect-line", true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        services = RecordingServices{};
        GlobalSharedData::Option_IsFailToPerfectLine = c.failToPerfectLine;
        LoadPlay();
        StartGame();
        session->stage = c.stage;
        ASSERT_TRUE(StepUntil([&] { return controller->Status() == NBLiteStatus::Asking_For_Continue; }, 6.0f));
        const float missedAt = SongTime();
        StepSeconds(NBLiteManager::MISS_DECISION_DELAY - 0.1f);
        EXPECT_EQ(controller->Status(), NBLiteStatus::Asking_For_Continue);
        EXPECT_FALSE(controller->IsGameEnded());
        StepSeconds(NBLiteManager::MOVE_BACK_AFTER_MISS + 1.0f);
        if (c.movesBack) {
            EXPECT_EQ(controller->Status(), NBLiteStatus::Waiting_For_Continue);
            EXPECT_FALSE(controller->IsGameEnded());
            auto* prompt = engine::World::Get().FindObjectOfType<TapOnFocus>(true);
            ASSERT_NE(prompt, nullptr);
            EXPECT_TRUE(prompt->IsShown());
            // Play stands at the missed note's perfect time, not where the miss happened.
            EXPECT_NEAR(SongTime(), 3.0f, 0.05f);
            EXPECT_GT(missedAt, 3.0f);
            // The resuming tap, then the prompt's continue.
            controller->SetPreparingForContinue();
            engine::Messenger::Send(InGameMessageType::HIDE_TAP_ON_FOCUS);
            StepSeconds(0.3f);
            EXPECT_EQ(controller->Status(), NBLiteStatus::Running);
        } else {
            EXPECT_EQ(controller->Status(), NBLiteStatus::Asking_For_Continue);
            EXPECT_TRUE(controller->IsGameEnded());
            EXPECT_EQ(services.endReasons, std::vector<MissingReason>{MissingReason::end_missed_note});
            EXPECT_EQ(services.ended, 1);
            EXPECT_EQ(services.resultDialogs, 1);
        }
    }
}

TEST_F(NBLiteManagerTest, ShieldedMissKeepsPlayingAndScoresPerfectPlus) {
    LoadPlay();
    session->numOfRemainShield = 1;
    StartGame();
    StepSeconds(4.0f);  // note 1 (3 s) is missed and absorbed
    EXPECT_EQ(controller->Status(), NBLiteStatus::Running);
    EXPECT_EQ(session->numOfRemainShield, 0);
    EXPECT_EQ(session->perfectPlus, 1);
    EXPECT_GT(session->score, 0.0f);
}

// The controller follows the referee's announcements: a hold's end completes a stage hold, and
// a shield spent on a wrong lane spares the tap while the other lane's note plays on.
TEST_F(NBLiteManagerTest, TheControllerFollowsTheRefereesAnnouncements) {
    services.autoPlay = true;
    LoadPlay("1,,3,0,1,0,,S,,\n2,,8,0,0,0,O,,,\n");
    StartGame();
    ASSERT_TRUE(StepUntil([&] { return session->stage == 1; }, 6.0f));
    EXPECT_EQ(scene.noteViews->ActiveViewOf(1), nullptr);

    // Note 2 on lane 0, on its perfect window: a tap on lane 1 is on the wrong lane.
    NoteViewBase* other = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            other = scene.noteViews->ActiveViewOf(2);
            return other && Referee::IsPerfectOrBetter(Referee::Grade(other->DepthZ())) && other->DepthZ() > 0.0f;
        },
        8.0f));
    session->numOfRemainShield = 1;
    session->lastActiveShield = -1.0e9f;
    const int32_t perfectPlus = session->perfectPlus;
    std::array<Referee::LaneFront, 3> fronts{};
    fronts[0] = Referee::LaneFront{true, 2, other->Data()->PerfectTime, other->DepthZ()};
    EXPECT_EQ(controller->PlayReferee()->JudgeWrongLane(1, fronts), -1);
    EXPECT_EQ(session->numOfRemainShield, 0);
    EXPECT_EQ(scene.noteViews->ActiveViewOf(2), other);
    EXPECT_EQ(other->State(), NoteState::Moving);
    EXPECT_EQ(session->perfectPlus, perfectPlus);
}

TEST_F(NBLiteManagerTest, LaneOverlaysAreDrivenThroughTheThemeColourEntry) {
    LoadPlay();
    ThemeColorEffect* entry = controller->_themeColorEffect.get();
    ASSERT_NE(entry, nullptr);
    LaneColorEffects* lanes = engine::World::Get().FindObjectOfType<LaneColorEffects>();
    ASSERT_NE(lanes, nullptr);
    EXPECT_EQ(entry->_laneColor.get(), lanes);
    EXPECT_NE(entry->_configThemes.get(), nullptr);
    StartGame();
    auto alpha = [&](int lane) { return lanes->Lane(lane)->_spriteColor->color.a; };
    // A wrong-lane tap reaches the overlays through the entry and lights only its lane.
    controller->VisualTapOnMissingLane(2);
    EXPECT_EQ(lanes->PendingRequests().size(), 1u);
    Step(2);
    EXPECT_GT(alpha(2), 0.0f);
    EXPECT_EQ(alpha(0), 0.0f);
    EXPECT_EQ(alpha(1), 0.0f);
}

TEST_F(NBLiteManagerTest, PauseAndResume) {
    services.autoPlay = true;
    LoadPlay();
    StartGame();
    // No note on screen yet: resume is immediate.
    controller->OnTapPauseOnButtonPause();
    EXPECT_EQ(controller->Status(), NBLiteStatus::Pause);
    const float pausedAt = SongTime();
    StepSeconds(1.0f);
    EXPECT_NEAR(SongTime(), pausedAt, 1e-3f);
    controller->OnTapResumeOnDialogPause();
    EXPECT_EQ(controller->Status(), NBLiteStatus::Running);

    // With notes on screen: the song restarts 1.5 s before the earliest note's perfect time,
    // 0.2 s after the 1 s return of the notes.
    ASSERT_TRUE(StepUntil([&] { return SongTime() > 2.0f; }, 3.0f));
    controller->OnTapPauseOnButtonPause();
    controller->OnTapResumeOnDialogPause();
    EXPECT_EQ(controller->Status(), NBLiteStatus::Pause);
    StepSeconds(NBLiteManager::MOVE_BACK_AFTER_PAUSE - 0.05f);
    EXPECT_GT(SongTime(), 2.0f);
    ASSERT_TRUE(StepUntil([&] { return SongTime() < 2.0f; }, 1.0f));
    EXPECT_EQ(controller->Status(), NBLiteStatus::Pause);
    EXPECT_NEAR(SongTime(), 3.0f - 1.5f, 0.05f);
    StepSeconds(NBLiteManager::CONTINUE_DELAY + 0.05f);
    EXPECT_EQ(controller->Status(), NBLiteStatus::Running);
    // The game still ends cleanly.
    ASSERT_TRUE(StepUntil([&] { return controller->IsGameEnded(); }, 30.0f));
    EXPECT_EQ(session->perfectPlus, NOTE_COUNT);
}

TEST_F(NBLiteManagerTest, ContentToolScrubsToTheSliderPosition) {
    services.autoPlay = true;
    LoadPlay();
    StartGame();
    controller->PauseGame_ContentTool();
    EXPECT_EQ(controller->Status(), NBLiteStatus::Pause);
    controller->ResumeGame_ContentTool(0.5f);
    EXPECT_NEAR(SongTime(), 0.5f * controller->GetSongLength(), 0.05f);
    EXPECT_EQ(controller->Status(), NBLiteStatus::Pause);
    StepSeconds(NBLiteManager::CONTINUE_DELAY + 0.05f);
    EXPECT_EQ(controller->Status(), NBLiteStatus::Running);
    ASSERT_TRUE(StepUntil([&] { return controller->IsGameEnded(); }, 30.0f));
    // Every note from the slider's time on is still played.
    EXPECT_GT(session->perfectPlus, 0);
}

TEST_F(NBLiteManagerTest, AppSentToBackgroundWhileRunningPauses) {
    LoadPlay();
    StartGame();
    engine::Engine::Get().SendPause(true);
    EXPECT_EQ(controller->Status(), NBLiteStatus::Pause);
}

TEST_F(NBLiteManagerTest, QuitFromPauseCountsAnEndedPlayAndStoresNothing) {
    LoadPlay();
    StartGame();
    controller->OnTapPauseOnButtonPause();
    controller->OnTapQuitOnDialogPause();
    controller->OnTapQuitOnDialogPause();
    EXPECT_EQ(services.ended, 1);
    EXPECT_EQ(services.goHome, 1);
    EXPECT_TRUE(services.upserts.empty());
    EXPECT_EQ(services.endReasons, std::vector<MissingReason>{MissingReason::end_quit_game});
}

// A quit or app close while the result is computed, or within the second after the song
// ended, neither counts the play twice nor loses the finished song's result.
TEST_F(NBLiteManagerTest, QuitOrCloseAroundTheEndCountsOnceAndKeepsTheResult) {
    enum class When { WithinASecond, AfterResult };
    enum class How { Quit, AppClose };
    for (When when : {When::WithinASecond, When::AfterResult})
        for (How how : {How::Quit, How::AppClose}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(when)) + "/" + std::to_string(static_cast<int>(how)));
            TearDown();
            SetUp();
            services = RecordingServices{};
            services.autoPlay = true;
            LoadPlay();
            StartGame();
            ASSERT_TRUE(StepUntil([&] { return controller->Status() == NBLiteStatus::Done; }, 30.0f));
            if (when == When::AfterResult) StepSeconds(NBLiteManager::END_GAME_DELAY + 0.1f);
            if (how == How::Quit)
                controller->OnTapQuitOnDialogPause();
            else
                engine::Engine::Get().SendQuit();
            StepSeconds(2.0f);
            EXPECT_EQ(services.finished, 1);
            EXPECT_EQ(services.ended, 1);
            ASSERT_EQ(services.upserts.size(), 1u);
            EXPECT_EQ(services.upserts[0].perfectPlus, NOTE_COUNT);
            EXPECT_EQ(services.endReasons, std::vector<MissingReason>{MissingReason::end_complete_song});
            if (how == How::AppClose) {
                EXPECT_EQ(services.commits, 1);
            }
        }
}

// A quit while a real miss is decided ends the play there: the decision that follows neither
// computes a result nor opens the result dialog.
TEST_F(NBLiteManagerTest, QuitWhileAMissIsDecidedEndsThePlayThere) {
    LoadPlay();
    StartGame();
    ASSERT_TRUE(StepUntil([&] { return controller->Status() == NBLiteStatus::Asking_For_Continue; }, 6.0f));
    controller->OnTapQuitOnDialogPause();
    StepSeconds(NBLiteManager::MISS_DECISION_DELAY + 1.0f);
    EXPECT_FALSE(controller->IsGameEnded());
    EXPECT_EQ(services.resultDialogs, 0);
    EXPECT_EQ(services.ended, 1);
    EXPECT_EQ(services.endReasons, std::vector<MissingReason>{MissingReason::end_quit_game});
    EXPECT_EQ(controller->Phase(), PlayPhase::Left);
}

// The moves of the phase that matter: taken, dropped as late events, or illegal.
TEST(NBLiteManagerPhaseTest, MovesAndTheirOutwardStatus) {
    using P = PlayPhase;
    using M = NBLiteManager::Move;
    struct Case {
        P from, to;
        M move;
    };
    const Case cases[] = {
        {P::Ready, P::Starting, M::Take},
        {P::Starting, P::Running, M::Take},
        {P::Ready, P::Running, M::Illegal},   // a continue before the start
        {P::Missed, P::Running, M::Illegal},  // a continue while a miss is decided
        {P::Missed, P::Missed, M::Drop},      // a second miss
        {P::Running, P::Paused, M::Take},
        {P::Missed, P::Paused, M::Drop},  // the app pausing during a miss
        {P::Paused, P::ReturningNotes, M::Take},
        {P::MovingBack, P::WaitingForTap, M::Take},
        {P::WaitingForTap, P::PreparingContinue, M::Take},
        {P::PreparingContinue, P::Running, M::Take},
        {P::SongFinished, P::Won, M::Take},
        {P::SongFinished, P::Running, M::Drop},  // a continue still on its way
        {P::Running, P::Won, M::Illegal},        // a result without the song's end
        {P::Won, P::Missed, M::Drop},
        {P::Won, P::Left, M::Take},
        {P::Left, P::Left, M::Drop},
        {P::Left, P::Closed, M::Drop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.from) + " -> " + engine::EnumName(c.to));
        EXPECT_EQ(NBLiteManager::MoveOf(c.from, c.to), c.move);
    }
    // In a tutorial a note halted on the line waits straight from a running play, a tap on a
    // note leaves the play running, and everything else moves as outside a tutorial.
    EXPECT_EQ(NBLiteManager::TutorialMoveOf(P::Running, P::WaitingForTap), M::Take);
    EXPECT_EQ(NBLiteManager::TutorialMoveOf(P::Running, P::PreparingContinue), M::Drop);
    EXPECT_EQ(NBLiteManager::MoveOf(P::Running, P::WaitingForTap), M::Illegal);
    for (const Case& c : cases) EXPECT_EQ(NBLiteManager::TutorialMoveOf(c.from, c.to), c.move);
    EXPECT_EQ(NBLiteManager::StatusOf(P::ReturningNotes), NBLiteStatus::Pause);
    EXPECT_EQ(NBLiteManager::StatusOf(P::Lost), NBLiteStatus::Asking_For_Continue);
    EXPECT_EQ(NBLiteManager::StatusOf(P::Left), NBLiteStatus::Done);
}

TEST_F(NBLiteManagerTest, AppCloseMidSongCountsAnEndedPlayAndCommits) {
    LoadPlay();
    StartGame();
    engine::Engine::Get().SendQuit();
    EXPECT_EQ(services.ended, 1);
    EXPECT_EQ(services.commits, 1);
    EXPECT_TRUE(services.upserts.empty());
    EXPECT_EQ(services.endReasons, std::vector<MissingReason>{MissingReason::end_kill_app});
}

// ---- note handlers ----

TEST_F(NBLiteManagerTest, StageNotesRaiseTheStageOnceAndAtTheRightEvent) {
    LoadPlay();
    NoteViewBase* stage = Place(PoolName::StageNote, NoteType::Stage, 1, 50);
    controller->OnNoteTap(stage);
    EXPECT_EQ(session->stage, 1);
    EXPECT_EQ(stage->Result, TapResult::PerfectPlus);
    controller->OnNoteTap(stage);
    EXPECT_EQ(session->stage, 1);

    NoteViewBase* stageHold = Place(PoolName::StageNoteHold, NoteType::StageHold, 0, 51, 1.0f);
    controller->OnNoteTap(stageHold);
    EXPECT_EQ(session->stage, 1);
    controller->OnNoteEndHold(stageHold);
    EXPECT_EQ(session->stage, 2);

    // A shielded stage note completes its stage and scores PerfectPlus.
    const int32_t before = session->perfectPlus;
    NoteViewBase* shielded = Place(PoolName::StageNote, NoteType::Stage, 2, 52);
    controller->OnNoteMissingButShielded(shielded, MissingReason::end_missed_note, true);
    EXPECT_EQ(session->stage, 3);
    EXPECT_EQ(session->perfectPlus, before + 1);
}

TEST_F(NBLiteManagerTest, SwipeNotesScoreAtTheRightTouch) {
    LoadPlay();
    NoteViewBase* shortSwipe = Place(PoolName::SwipeTop, NoteType::Top, 0, 60);
    controller->OnNoteTap(shortSwipe);
    EXPECT_EQ(session->score, 0.0f);
    controller->OnNoteSwipe(shortSwipe, NoteSwipeDirection::TOP);
    EXPECT_GT(session->score, 0.0f);
    EXPECT_TRUE(shortSwipe->Data()->Finished);

    NoteViewBase* longSwipe = Place(PoolName::SwipeTopNoteHold, NoteType::TopHold, 1, 61, 1.0f);
    const float beforeTap = session->score;
    controller->OnNoteTap(longSwipe);
    const float afterTap = session->score;
    EXPECT_GT(afterTap, beforeTap);
    EXPECT_FALSE(longSwipe->Data()->Finished);
    controller->OnNoteSwipe(longSwipe, NoteSwipeDirection::TOP);
    EXPECT_GT(session->score, afterTap);
    EXPECT_TRUE(longSwipe->Data()->Finished);
    EXPECT_EQ(session->perfectPlus, 2);
}

// A shield that absorbs the missed swipe of a long swipe whose touch-down was scored gives
// the swipe's points, not the touch-down's a second time.
TEST_F(NBLiteManagerTest, ShieldedHoldSwipeDoesNotScoreTheTouchDownTwice) {
    LoadPlay();
    NoteViewBase* longSwipe = Place(PoolName::SwipeTopNoteHold, NoteType::TopHold, 1, 70, 1.0f);
    controller->OnNoteTap(longSwipe);
    ASSERT_EQ(session->perfectPlus, 1);
    const float afterTap = session->score;
    const float swipePoints =
        ScoreFormulaV2::CalHoldSwipeScore(NoteType::TopHold, TapResult::PerfectPlus, session->streakFormula.level);
    controller->OnNoteMissingButShielded(longSwipe, MissingReason::no_swipe, true);
    EXPECT_EQ(session->perfectPlus, 1);
    EXPECT_FLOAT_EQ(session->score, afterTap + swipePoints);

    // Missed before its touch-down, it counts as a PerfectPlus touch.
    NoteViewBase* untouched = Place(PoolName::SwipeTopNoteHold, NoteType::TopHold, 2, 71, 1.0f);
    controller->OnNoteMissingButShielded(untouched, MissingReason::end_missed_note, true);
    EXPECT_EQ(session->perfectPlus, 2);
}

// Stage notes counted in one chart (a tutorial) do not swallow the stage notes of the next
// chart set up in the same scene (the real song), even with the same ids.
TEST_F(NBLiteManagerTest, StageIdsDoNotCarryOverToTheNextChart) {
    LoadPlay();
    NoteViewBase* tutorialStage = Place(PoolName::StageNote, NoteType::Stage, 1, 2);
    controller->OnNoteTap(tutorialStage);
    ASSERT_EQ(session->stage, 1);
    ASSERT_TRUE(controller->SetUpPlay(cfg, clip, Chart(CHART_ROWS)));
    NoteViewBase* songStage = Place(PoolName::StageNote, NoteType::Stage, 1, 2);
    controller->OnNoteTap(songStage);
    EXPECT_EQ(session->stage, 2);
}

}  // namespace
