/*
 * Runs one play from set-up to result around a single phase, which the code here changes only
 * through MoveTo. Start prepares settings and session and brings a chart to SetUpPlay, at once or
 * by way of the tutorial; SetUpPlay connects note callbacks, HUD buttons and messages, and from
 * then on those events drive the play. Touches are graded by the referee and scored by ScoreSystem
 * into the shared session, a miss either ends the game or moves the notes back to the line, and
 * each result passes through EndGame. Delayed steps that move the play on test the phase again
 * when they fire, because a quit may have come first.
 */
#include "gameplay/scene/NBLiteManager.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "base/core/MyDebug.h"
#include "base/core/SystemHelper.h"
#include "base/dialogs/BackKey.h"
#include "base/quality/AdaptiveFps.h"
#include "base/settings/GameSettings.h"
#include "base/time/UtcTime.h"
#include "common/InGameMessageType.h"
#include "common/RunFlag.h"
#include "content/CfgSong.h"
#include "content/ConfigNote.h"
#include "content/ConfigNotes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/core/World.h"
#include "engine/input/KeyboardTouches.h"
#include "gameplay/effects/ActionPhaseSoundFXManager.h"
#include "gameplay/effects/NoteTapEffectManager.h"
#include "gameplay/effects/StaticEffectManager.h"
#include "gameplay/input/LaneInput.h"
#include "gameplay/input/NoteViewsManager.h"
#include "gameplay/notes/NoteViewBase.h"
#include "gameplay/play/AP_SwipeTutorialMsgData.h"
#include "gameplay/play/AP_TutorialMsgData.h"
#include "gameplay/play/ActionPhaseMusic.h"
#include "gameplay/play/ActionPlaySettings.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/play/PlayHudServices.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/play/SongData.h"
#include "gameplay/play/rules/EndGameFormula.h"
#include "gameplay/play/rules/ScoreFormulaV2.h"
#include "gameplay/play/rules/ScoreSystem.h"
#include "gameplay/scene/GameRunTime.h"
#include "gameplay/scene/OnNoteEndHoldTrigger.h"
#include "gameplay/scene/OnNoteSwipeTrigger.h"
#include "gameplay/scene/OnNoteTapTrigger.h"
#include "gameplay/theme/ThemeColorEffect.h"
#include "gameplay/tutorial/TapOnFocus.h"
#include "gameplay/tutorial/TapOnFocusTutorial.h"

namespace {

// The run loop starts on the frame after the start message.
engine::Routine StartAfterOneFrame(std::function<void()> start) {
    // The function is taken by value, so the coroutine keeps its own copy across the yield.
    co_await engine::Yield();
    start();
}

}  // namespace

NBLiteManager::NBLiteManager() = default;
NBLiteManager::~NBLiteManager() = default;

// ---- the phase ----

bool NBLiteManager::MoveTo(PlayPhase to, const char* why) {
    // The tutorial has its own table of moves. Only a taken move returns true; a dropped one is
    // refused silently and an illegal one with a warning, and both leave the phase alone. Callers
    // with side effects test the result first, which is how late or repeated events come to
    // nothing.
    switch (IsRunningTutorial() ? TutorialMoveOf(_phase, to) : MoveOf(_phase, to)) {
        case Move::Take:
            if (to != _phase)
                MyDebug::Log("Play: " + engine::EnumName(_phase) + " -> " + engine::EnumName(to) + " (" + why + ")");
            _phase = to;
            return true;
        case Move::Drop:
            return false;
        case Move::Illegal:
            MyDebug::LogWarning("NBLiteManager: illegal move from " + engine::EnumName(_phase) + " to " +
                                engine::EnumName(to) + " (" + why + "); ignored");
            return false;
    }
    return false;
}

// SongFinished is not among these: the song has ended but its result is still to be computed, a
// case that FinishPendingWin handles.
bool NBLiteManager::IsOver() const {
    return _phase == PlayPhase::Won || _phase == PlayPhase::Lost || _phase == PlayPhase::Left ||
           _phase == PlayPhase::Closed;
}

// The answer is not looked at, since a refused move leaves the phase as it was.
void NBLiteManager::SetPreparingForContinue() {
    MoveTo(PlayPhase::PreparingContinue, "resuming tap");
}

// ---- creation and set-up ----

void NBLiteManager::Awake() {
    // The song may be absent here; the session is then made without one and takes it in SetUpPlay.
    const std::shared_ptr<PlayingSong>& playing = GlobalSharedData::PlayingSong;
    _cfgSong = playing ? playing->CfgSong : nullptr;
    _session = std::make_shared<PlaySession>(
        _cfgSong, GlobalSharedData::Option_IsFailToPerfectLine, GlobalSharedData::Option_IsSwipeFailToPerfectLine,
        GlobalSharedData::Option_IsActiveTapANoteTutorial, GlobalSharedData::Option_IsActiveSwipeANoteTutorial);
    _referee = std::make_shared<Referee>(_session);
    // The callback holds a bare pointer to this object, so the handle is kept for OnDestroy to end
    // the listening.
    _refereeListener = _referee->Listen([this](const Referee::Event& event) { OnRefereeEvent(event); });
}

// Gathers the names of the parts not wired into one error message. It only reports: the play goes
// on, and that is why the methods below test each part before they use it.
void NBLiteManager::CheckSceneParts() const {
    std::string missing;
    const auto check = [&missing](bool wired, const char* name) {
        // Puts a comma before each name but the first, for example "HUD, tap trigger".
        if (!wired) missing += std::string(missing.empty() ? "" : ", ") + name;
    };
    check(_settings != nullptr, "play settings");
    check(bool(_gameRunTime), "run loop");
    check(bool(_themeColorEffect), "lane overlays");
    check(bool(_soundFXManager), "sound effects");
    check(bool(_tapEffectManager), "tap effects");
    check(bool(_ui), "HUD");
    check(bool(_staticEffectManager), "static effects");
    check(bool(_noteTapTrigger), "tap trigger");
    check(bool(_noteEndHoldTrigger), "end-hold trigger");
    check(bool(_noteSwipeTrigger), "swipe trigger");
    check(bool(_tapOnFocus), "resume prompt");
    if (!missing.empty()) MyDebug::Error("NBLiteManager: the scene builder did not wire: " + missing);
}

void NBLiteManager::Start() {
    // Start needs the session from Awake and the seams in place: the progress seam is used from
    // here on without a null test.
    CheckSceneParts();
    // The back key goes one step back in the play (OnBackKey) unless a dialog takes it.
    if (!GetComponent<BackKeyHandler>()) gameObject()->AddComponent<BackKeyHandler>()->onBack = [this] { OnBackKey(); };
    PlayerProgress& progress = *_seams.progress;

    // Creation: the player's settings for this play.
    if (_settings) {
        // Written into the shared settings object before a chart is set up, so the set-up already
        // finds the player's choices.
        _settings->vibration = progress.Vibrations();
        _settings->autoPlay = progress.IsAutoPlay() || GameSettings::ForceAutoPlay();
        _settings->showNoteId = progress.IsShowNoteId();
        // Stored in milliseconds, used in seconds: 120 becomes 0.12.
        _settings->latency = static_cast<float>(progress.UserLatencyMs()) / 1000.0f;
    }
    // Hidden while the start prompt shows; OnStartNewGame brings it up for plays that may be
    // paused by button.
    ShowPauseButton(false);
    if (PlayHudServices* hud = Hud()) hud->SetRemainShield(PlaySession::SHIELD_COUNT, false, SHIELD_WINDOW_SECONDS);
    _session->devContentTool = progress.IsContentTool();
    if (_session->devContentTool) {
        _session->immortalDuration = CONTENT_TOOL_IMMORTAL_DURATION;
        _seams.dialogs->ShowContentToolDialog(this);
    }

    // Scene start. An auto-played song has nobody to teach: it plays without its tutorial.
    if (_session->IsRunningTutorial() && _settings && _settings->autoPlay) {
        MyDebug::Log("Auto play: the song plays without its tutorial");
        // With the tutorial information gone, the test below takes the branch of the real song.
        _session->RemoveTutorialInfo();
    }
    if (_session->IsRunningTutorial()) {
        StartTutorialPlay();
    } else {
        SetUpPlayingSong();
        // Without a tutorial to run, its object has no further part in the scene.
        if (TapOnFocusTutorial* tutorial = _tapOnFocusTutorial.get()) engine::Object::Destroy(tutorial->gameObject());
    }
    // Counted when the scene starts, not when the song does. A quit at the start prompt therefore
    // counts an end too, and the two numbers stay in step.
    progress.IncStartedCount();
}

// Needs a song and its chart. The clip is passed on untested, so a missing clip does not stop the
// set-up.
void NBLiteManager::SetUpPlayingSong() {
    const std::shared_ptr<PlayingSong>& playing = GlobalSharedData::PlayingSong;
    if (!playing || !playing->CfgSong || !playing->CsvNotes) {
        MyDebug::Error("NBLiteManager: no playing song with a chart; nothing to play");
        return;
    }
    SetUpPlay(playing->CfgSong, playing->Clip, playing->CsvNotes);
}

// May run more than once in a scene, first for a tutorial's chart and then for the real song.
// Handlers are assigned anew and the message listeners are added only once, so a second run
// doubles nothing. Without a run loop or chart it returns false and has changed nothing.
bool NBLiteManager::SetUpPlay(std::shared_ptr<CfgSong> cfgSong, std::shared_ptr<engine::AudioClip> clip,
                              std::shared_ptr<ConfigNotes> chart) {
    GameRunTime* runTime = _gameRunTime.get();
    if (!runTime || !chart) {
        MyDebug::Error("NBLiteManager.SetUpPlay without a run loop or a chart");
        return false;
    }
    _cfgSong = cfgSong;
    // The session keeps the song it was created with; only one that has none takes this song.
    if (!_session->cfgSong) _session->cfgSong = cfgSong;
    auto songData = std::make_shared<SongData>(chart, std::move(clip));
    // Session and referee are shared with the run loop, so both sides judge and score on the same
    // state.
    runTime->Initialized(cfgSong, songData, _session, _referee);

    if (::NoteViewsManager* views = runTime->NoteViewsManager()) {
        // These assignments replace the handlers of an earlier set-up instead of adding to them.
        views->OnNoteTap = [this](NoteViewBase* v) { OnNoteTap(v); };
        views->OnNoteSwipe = [this](NoteViewBase* v, NoteSwipeDirection d) { OnNoteSwipe(v, d); };
        views->OnNoteMissing = [this](NoteViewBase* v, MissingReason r, bool ani) { OnNoteMissing(v, r, ani); };
        views->OnScoreWhileHolding = [this](NoteViewBase* v) { OnScoreWhileHolding(v); };
    }
    // A stage note of an earlier chart in this scene (the tutorial before the real song) may
    // share its id with a stage note of this one: the counted ids start afresh with each chart.
    if (OnNoteTapTrigger* tap = _noteTapTrigger.get()) {
        tap->onStageChange = [this](NoteViewBase* v) { OnStageChange(v); };
        tap->ResetStageNoteIds();
    }
    if (OnNoteEndHoldTrigger* endHold = _noteEndHoldTrigger.get()) {
        endHold->onStageChange = [this](NoteViewBase* v) { OnStageChange(v); };
        endHold->ResetStageNoteIds();
    }
    if (OnNoteSwipeTrigger* swipe = _noteSwipeTrigger.get()) swipe->ResetStageNoteIds();

    AddListeners();
    if (PlayHudServices* hud = Hud())
        hud->Listen([this] { OnTapPauseOnButtonPause(); }, [this] { OnTapResumeOnDialogPause(); },
                    [this] { OnTapQuitOnDialogPause(); });
    if (StaticEffectManager* statics = _staticEffectManager.get()) statics->CheckConfigVFX(songData.get());
    if (ActionPhaseSoundFXManager* sfx = _soundFXManager.get()) sfx->Play_TapToStart();
    // Announces the current stage after a delay, so that listeners start from the right one before
    // any stage note is tapped.
    engine::Messenger::Send(InGameMessageType::ON_CHANGE_STAGE, _session->stage, SETUP_STAGE_MESSAGE_DELAY);
    if (SystemHelper::IsAndroid())
        engine::Timers::Set(this, ADAPTIVE_FPS_DELAY, this, "adaptive-fps", [this] {
            if (AdaptiveFps* fps = _adaptiveFps.get()) fps->Trigger_WaitingForStartGame();
        });
    // Set before the pending start is replayed: OnStartNewGame would otherwise take the play for
    // unready and put the start off again.
    _playSetUp = true;
    if (_startPending) {
        // Cleared first, so that one early start message starts one game.
        _startPending = false;
        OnStartNewGame();
    }
    return true;
}

void NBLiteManager::AddListeners() {
    // SetUpPlay comes here for each chart. Without this guard a second chart would register all
    // handlers again, and one message would be handled twice.
    if (_listening) return;
    _listening = true;
    using engine::Messenger;
    Messenger::AddListener(InGameMessageType::START_NEW_GAME, this, [this](const std::any&) { OnStartNewGame(); });
    Messenger::AddListener(InGameMessageType::CONTINUE_GAME, this, [this](const std::any&) { OnContinueGame(); });
    Messenger::AddListener(InGameMessageType::WIN_GAME, this, [this](const std::any&) { OnWinGame(); });
    Messenger::AddListener(InGameMessageType::AP_TUTORIAL_ACTION, this, [this](const std::any& message) {
        // The pointer form of any_cast gives null for a payload of another type instead of
        // throwing, so such a message is ignored.
        if (const auto* data = std::any_cast<AP_TutorialMsgData>(&message)) OnReceivedTutorialAction(*data);
    });
    Messenger::AddListener(InGameMessageType::AP_SWIPE_TUTORIAL_ACTION, this, [this](const std::any& message) {
        if (const auto* data = std::any_cast<AP_SwipeTutorialMsgData>(&message)) OnReceivedSwipeTutorialAction(*data);
    });
    Messenger::AddListener(InGameMessageType::AP_END_SHORT_TUTORIAL, this,
                           [this](const std::any&) { OnEndShortTutorial(); });
    // Silences the audio source alone; the phase and the run loop stay as they are.
    Messenger::AddListener(InGameMessageType::STOP_ACTION_PHASE_MUSIC, this, [this](const std::any&) {
        if (GameRunTime* runTime = _gameRunTime.get())
            if (ActionPhaseMusic* music = runTime->Music())
                if (engine::AudioSource* source = music->AudioSource()) source->Stop();
    });
}

// ---- every frame, destruction, app state ----

void NBLiteManager::Update() {
    // A back key pressed while the play moved between two moments pauses it once it runs or
    // waits for a tap again; a game that ended forgets it.
    if (_backPending && (_phase == PlayPhase::Running || _phase == PlayPhase::WaitingForTap)) {
        // Cleared before the pause, so one key press gives one pause.
        _backPending = false;
        PauseByBackKey();
    } else if (_backPending && (IsOver() || _phase == PlayPhase::SongFinished)) {
        // After the end the remembered key must not open a pause dialog over the result.
        _backPending = false;
    }
    // Tested after the pending back key: if that has just paused the play, the phase is Paused and
    // the confirm key taps nothing.
    if (_phase == PlayPhase::WaitingForTap && engine::KeyboardTouches::ConfirmPressed()) TapWaitingNoteByKey();
    _session->UpdateImmortalWindow();
    // Once the last note has spawned the pause button goes away for good; the flag keeps this from
    // being repeated each frame.
    if (!_forceHidePauseButton)
        if (GameRunTime* runTime = _gameRunTime.get(); runTime && runTime->IsSpawnedLastNote()) {
            _forceHidePauseButton = true;
            ShowPauseButton(false);
        }
}

void NBLiteManager::OnDestroy() {
    // Messages, referee events and timers all call back into this object, so each source is cut
    // off before it goes.
    engine::Messenger::RemoveListeners(this);
    // The note views share the referee and may outlive the controller in a scene's teardown.
    if (_referee) _referee->Unlisten(_refereeListener);
    engine::Timers::CancelAll(this);
    // A tutorial song still loading never reaches a controller that is gone.
    if (_tutorialSong.IsValid()) _tutorialSong.Release();
    if (RunFlag::CONTENT_TOOL) _seams.dialogs->HideContentToolDialog();
}

void NBLiteManager::OnApplicationPause(bool paused) {
    // Only going to the background matters here; coming back does not resume the play.
    if (!paused) return;
    // Tutorials and phases other than Running are left alone: there is either nothing moving to
    // stop or the tutorial has its own course.
    if (_phase == PlayPhase::Running && !IsRunningTutorial())
        if (PlayHudServices* hud = Hud()) hud->ForcePause();
}

void NBLiteManager::OnApplicationQuit() {
    PlayAnalytics& analytics = *_seams.analytics;
    // A completed song whose result is not computed yet keeps its result; a game whose end
    // was already counted is not counted again.
    if (FinishPendingWin() || IsOver()) {
        // Saved at once, as the app is closing and a later save might not come.
        _seams.progress->CommitNow();
        return;
    }
    // Makes the game count as over, so that steps still on a timer find a phase they don't act on.
    MoveTo(PlayPhase::Closed, "app closed");
    MoveFirstRunStepOn(false);
    _seams.progress->IncEndedCount();
    // Saved after the first-run step and the count above, so that both are in it.
    _seams.progress->CommitNow();
    // A game closed at the start prompt is logged as an exit from the start screen and, below,
    // also as an ended game.
    if (!_session->isStartedGame) analytics.LogStartScreenExit("kill_app");
    // Calculated for the log only: an abandoned play writes no song result and is never reported
    // as a new best.
    const SongStatModel result = EndGameFormula::Calculate(*_session);
    analytics.LogEndGame(MissingReason::end_kill_app, result, *_session, false);
    if (_session->IsRunningTutorial())
        analytics.LogTutorialEnd(_session->IsRunning_TapTutorial() ? "tap_tutorial" : "swipe_tutorial",
                                 _session->lastNote, "end_kill_app");
}

void NBLiteManager::MoveFirstRunStepOn(bool gameEnded) {
    // The end of a game moves a chosen first song on to its result tooltip. A play whose tap
    // tutorial was done does so at any end (also a quit or a closed app, and for a new player
    // who came to the tutorial before choosing a song), so that the tutorial never runs again.
    PlayerProgress& progress = *_seams.progress;
    // The comparison with < below relies on the enum values rising in the order of the steps.
    const SequenceTutorialStep step = progress.GetSequenceTutorialStep();
    const bool chosenSongPlayed = gameEnded && step == SequenceTutorialStep::Step2_Selected1TutorialSong;
    // Two ways lead on: a finished game at Step2, or a done tap tutorial at a step before Step3. A
    // quit at Step2 without the tutorial done changes nothing, because gameEnded is false then.
    if (!chosenSongPlayed && !(_tapTutorialDone && step < SequenceTutorialStep::Step3_Played1stSong)) return;
    // Both steps are set in turn, so Step3 is passed through and not skipped.
    progress.SetSequenceTutorialStep(SequenceTutorialStep::Step3_Played1stSong);
    progress.SetSequenceTutorialStep(SequenceTutorialStep::Step4_Tooltip_Result_GoHome);
}

void NBLiteManager::OnBackKey() {
    // One step back. At the start prompt that leaves the play (the exit from the start screen,
    // as the pause dialog's quit does); a running play, also a tutorial's, and a note waiting
    // for its resuming tap pause and open the pause dialog; a pause that no dialog shows
    // resumes. In between (the start, a miss being decided, notes moving back) the pause
    // follows as soon as the play runs or waits again. Once the song is over the result
    // dialog takes the key.
    switch (_phase) {
        case PlayPhase::Ready:
            // Shares the quit of the pause dialog, so the exit is counted and logged in the same
            // way.
            OnTapQuitOnDialogPause();
            return;
        case PlayPhase::Running:
        case PlayPhase::WaitingForTap:
            PauseByBackKey();
            return;
        case PlayPhase::Paused:
            // Shares the resume of the pause dialog, including the move back of notes on screen.
            OnTapResumeOnDialogPause();
            return;
        case PlayPhase::Starting:
        case PlayPhase::ReturningNotes:
        case PlayPhase::Missed:
        case PlayPhase::MovingBack:
        case PlayPhase::PreparingContinue:
            // Pausing now would cut into a step under way, so the press is kept and Update acts on
            // it later. Pressing again changes nothing, as it is a flag and not a count.
            _backPending = true;
            return;
        case PlayPhase::SongFinished:
        case PlayPhase::Won:
        case PlayPhase::Lost:
        case PlayPhase::Left:
        case PlayPhase::Closed:
            return;
    }
}

void NBLiteManager::PauseByBackKey() {
    // Read before MoveTo overwrites it: resuming from Running and from WaitingForTap take
    // different paths.
    const PlayPhase from = _phase;
    if (!MoveTo(PlayPhase::Paused, "back key")) return;
    _pausedFrom = from;
    SetPauseInteractable(false);
    // The same arguments as for the pause button. A play that waits for a tap gets Pause(true,
    // false, false) instead.
    if (GameRunTime* runTime = _gameRunTime.get()) runTime->Pause(true, true, false);
    _seams.dialogs->ShowPauseDialog(this);
}

std::string NBLiteManager::KeyHintOf(const ConfigNote& note) {
    if (!engine::KeyboardTouches::KeysAtHand()) return {};
    std::string hint = engine::KeyboardTouches::LaneKeyName(note.Lane);
    if (!note.IsSwipe()) return hint;
    // Stays null for an unknown direction, and the hint is then the lane key alone.
    const char* arrows = nullptr;
    switch (NoteViewBase::SwipeDirectionOf(note.Type)) {
        case NoteSwipeDirection::LEFT:
            arrows = "\u2190";
            break;
        case NoteSwipeDirection::RIGHT:
            arrows = "\u2192";
            break;
        case NoteSwipeDirection::TOP:
            arrows = "\u2191";
            break;
        case NoteSwipeDirection::BOTTOM:
            arrows = "\u2193";
            break;
        case NoteSwipeDirection::LEFT_TOP:
            arrows = "\u2191 + \u2190";
            break;
        case NoteSwipeDirection::RIGHT_TOP:
            arrows = "\u2191 + \u2192";
            break;
        case NoteSwipeDirection::LEFT_BOTTOM:
            arrows = "\u2193 + \u2190";
            break;
        case NoteSwipeDirection::RIGHT_BOTTOM:
            arrows = "\u2193 + \u2192";
            break;
        case NoteSwipeDirection::UNKNOWN:
            break;
    }
    return arrows ? hint + " then " + arrows : hint;
}

void NBLiteManager::TapWaitingNoteByKey() {
    // The confirm key taps the lane of the note waiting on the line, as its lane key would; a
    // swipe note waits for its lane key and arrow.
    GameRunTime* runTime = _gameRunTime.get();
    ::NoteViewsManager* views = runTime ? runTime->NoteViewsManager() : nullptr;
    // Each link may be missing (run loop, views, an active note, its data); any gap ends in a null
    // note and no tap.
    NoteViewBase* waiting = views ? views->GetEarliestNote() : nullptr;
    const ConfigNote* note = waiting ? waiting->Data() : nullptr;
    if (!note || note->IsSwipe()) return;
    static constexpr engine::KeyAction LANE_KEYS[] = {engine::KeyAction::Lane0, engine::KeyAction::Lane1,
                                                      engine::KeyAction::Lane2};
    // The clamp keeps the index inside the table: a lane of 5 would use the key of lane 2.
    const engine::KeyAction key = LANE_KEYS[std::clamp(note->Lane, 0, 2)];
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    // Press and release go through the keyboard path, so the tap is handled like a real lane key.
    // Both carry the same time, which leaves no key held down.
    engine::KeyboardTouches::KeyDown(key, false, now);
    engine::KeyboardTouches::KeyUp(key, now);
}

bool NBLiteManager::IsRunningTutorial() {
    // Tests the session first, because MoveTo asks this question at each move.
    return _session && _session->IsRunningTutorial();
}

// ---- start, continue, pause ----

void NBLiteManager::OnStartNewGame() {
    // A repeated start message would otherwise begin the run a second time on the same session.
    if (_session->isStartedGame) {
        MyDebug::LogWarning("START_NEW_GAME again while a game runs; ignored");
        return;
    }
    if (!_playSetUp) {
        // The tutorial's song is still loading: the game starts once it is set up.
        _startPending = true;
        // The phase has not moved yet, so the replay from SetUpPlay starts from the same state as
        // a direct call.
        return;
    }
    if (!MoveTo(PlayPhase::Starting, "START_NEW_GAME")) return;
    // Set before the frame's wait, so a second start message within that frame is already turned
    // away.
    _session->isStartedGame = true;
    if (_session->IsRunningTutorial()) {
        if (TapOnFocusTutorial* tutorial = _tapOnFocusTutorial.get()) tutorial->OnStartNewGame();
    } else if (!_session->isFailToPerfectLine) {
        // A tutorial, or a play whose misses move back to the line, starts without the button.
        ShowPauseButton(true);
    }
    if (PlayHudServices* hud = Hud()) hud->OnStartGame();
    engine::StartRoutine(this, StartAfterOneFrame([this] {
                             // A quit or an app close may have come during the waited frame; the
                             // run loop then never starts.
                             if (!MoveTo(PlayPhase::Running, "run loop start")) return;
                             _session->startedAt = UtcTime::CurrentSeconds();
                             if (GameRunTime* runTime = _gameRunTime.get()) runTime->Run();
                             // The content tool begins with its long immortal window already open,
                             // and the HUD shows that window with no shields left.
                             if (_session->devContentTool) {
                                 _session->ActiveImmortalAfterContinue();
                                 if (PlayHudServices* hud = Hud())
                                     hud->SetRemainShield(0, true, _session->immortalDuration);
                             }
                         }));
}

void NBLiteManager::OnContinueGame() {
    // A continue still on its way when the game ended changes nothing.
    if (!MoveTo(PlayPhase::Running, "CONTINUE_GAME")) return;
    // Undoes the lock set by the pause or the miss that led here.
    SetPauseInteractable(true);
    if (GameRunTime* runTime = _gameRunTime.get()) runTime->Resume(true);
}

void NBLiteManager::OnTapPauseOnButtonPause() {
    // Running is asked for explicitly, since the back key may also pause from WaitingForTap and
    // the button may not. The test comes first, so a tap in another phase causes no warning.
    if (_phase != PlayPhase::Running || !MoveTo(PlayPhase::Paused, "pause button")) return;
    // Tells the resume that play was moving, so it takes the path that looks for notes on screen.
    _pausedFrom = PlayPhase::Running;
    SetPauseInteractable(false);
    if (GameRunTime* runTime = _gameRunTime.get()) runTime->Pause(true, true, false);
    _seams.dialogs->ShowPauseDialog(this);
}

void NBLiteManager::OnTapResumeOnDialogPause() {
    // Only a paused play resumes, and only once while its notes move back.
    if (_phase != PlayPhase::Paused) return;
    // Three ways out of a pause: back to a note that was waiting for its tap, a move back when
    // notes are on screen, or straight on when the field is empty.
    GameRunTime* runTime = _gameRunTime.get();
    if (_pausedFrom == PlayPhase::WaitingForTap) {
        // Paused while a note waited on the line: it waits for its tap again, the input on.
        _pausedFrom = PlayPhase::Running;
        MoveTo(PlayPhase::WaitingForTap, "resume to the waiting note");
        // The song does not run on here; play goes on once the waiting note is tapped.
        if (runTime) runTime->Pause(true, false, false);
        return;
    }
    ::NoteViewsManager* views = runTime ? runTime->NoteViewsManager() : nullptr;
    NoteViewBase* earliest = views ? views->GetEarliestNote() : nullptr;
    if (earliest && earliest->Data()) {
        MoveTo(PlayPhase::ReturningNotes, "resume with notes on screen");
        // The fields of a missed note serve here for the earliest note on screen, since
        // MoveBackCompleted ends both cases.
        _curMissingNoteView = earliest;
        // Id and kind are copied out, because the views are released before the song is sought to
        // this note.
        _movedNote = MovedNote{earliest->Data()->ID, earliest->Data()->IsSwipe()};
        views->MoveToPerfectLine(
            earliest, MOVE_BACK_AFTER_PAUSE,
            [this] { MoveBackCompleted(_continuePlaybackTime, false, ContinueReason::RESUME_FROM_PAUSE); },
            _continuePlaybackTime);
        if (ActionPhaseSoundFXManager* sfx = _soundFXManager.get()) sfx->Play_ReturnNote();
        return;
    }
    MoveTo(PlayPhase::Running, "resume");
    // With nothing to move back there is no continue message to wait for, so the pause button is
    // freed right here.
    if (runTime) runTime->Resume(false);
    SetPauseInteractable(true);
}

void NBLiteManager::OnTapQuitOnDialogPause() {
    // A second quit does nothing.
    if (_phase == PlayPhase::Left || _phase == PlayPhase::Closed) return;
    PlayAnalytics& analytics = *_seams.analytics;
    // A quit within the second after the song ended keeps the finished song's result; a quit
    // after the result was computed does not count the play again.
    const bool counted = FinishPendingWin() || IsOver();
    // Comes after the count test above: once the phase is Left, IsOver holds and each quit would
    // look counted already.
    MoveTo(PlayPhase::Left, "quit");
    MoveFirstRunStepOn(false);
    if (!counted) {
        _seams.progress->IncEndedCount();
        // No song was begun, so the exit from the start screen is logged in addition to the end
        // below.
        if (!_session->isStartedGame) analytics.LogStartScreenExit("back_button");
        const SongStatModel result = EndGameFormula::Calculate(*_session);
        analytics.LogEndGame(MissingReason::end_quit_game, result, *_session, false);
    }
    // Going home happens in both cases; only the counting and logging depend on whether the end
    // was recorded before.
    _seams.navigation->GoHome(GO_HOME_DELAY);
}

// ---- misses and moving back ----

void NBLiteManager::OnNoteMissing(NoteViewBase* noteView, MissingReason reason, bool showMissingNotTapAni) {
    // Everything below depends on this move, so a miss in a phase that does not allow one neither
    // pauses the play nor starts the timer again.
    if (!MoveTo(PlayPhase::Missed, "real miss")) return;
    ConfigNote* note = noteView ? noteView->Data() : nullptr;
    _curMissingNoteView = noteView;
    // Cleared first, so a miss without note data cannot inherit the note of an earlier one.
    // OnMissTimer ends the game when this is empty.
    _movedNote.reset();
    if (note) _movedNote = MovedNote{note->ID, note->IsSwipe()};
    // Kept until the timer fires, where it becomes the reason for the end of the game.
    _missReason = reason;
    if (GameRunTime* runTime = _gameRunTime.get()) runTime->Pause(true, true, showMissingNotTapAni);
    SetPauseInteractable(false);
    // The outcome is not decided yet; the delay leaves room for the miss to be seen and heard.
    engine::Timers::Set(this, MISS_DECISION_DELAY, this, &NBLiteManager::OnMissTimer);
    if (ActionPhaseSoundFXManager* sfx = _soundFXManager.get()) sfx->Play_Miss();
}

void NBLiteManager::OnMissTimer() {
    // A quit or an app close while the miss was decided has ended the play.
    if (_phase != PlayPhase::Missed) return;
    const bool isSwipe = _movedNote && _movedNote->isSwipe;
    // Notes move back when the session says so for all misses, or when only swipes are spared and
    // this was one. With just the swipe option on, a missed tap ends the game and a missed swipe
    // does not.
    const bool moveBack = _session->IsMoveToPerfectWhenFail() || (_session->isSwipeFailToPerfectLine && isSwipe);
    GameRunTime* runTime = _gameRunTime.get();
    ::NoteViewsManager* views = runTime ? runTime->NoteViewsManager() : nullptr;
    // Moving back also needs a known note and a views manager; if either is missing the game ends
    // instead of hanging in the Missed phase.
    if (!moveBack || !_movedNote || !views) {
        EndGame(_missReason);
        return;
    }
    MoveTo(PlayPhase::MovingBack, "move back after a miss");
    // The referee is told before the notes move, as the note it has seen missed is about to be
    // played again.
    _referee->SetBackOnLine(_movedNote->id);
    views->MoveToPerfectLine(
        _curMissingNoteView.get(), MOVE_BACK_AFTER_MISS,
        [this] { MoveBackCompleted(0.0f, true, ContinueReason::TUTORIAL); }, 0.0f);
    if (ActionPhaseSoundFXManager* sfx = _soundFXManager.get()) sfx->Play_ReturnNote();
}

// Both move-backs end here. The old views are released and the song is sought to the moved note,
// then either the prompt waits for a tap or the continue is sent.
void NBLiteManager::MoveBackCompleted(float continuePlaybackTime, bool showTapOnFocus, ContinueReason reason) {
    // After a miss the resume prompt waits for a tap; after a pause the continue follows.
    if (!MoveTo(showTapOnFocus ? PlayPhase::WaitingForTap : PlayPhase::ReturningNotes, "notes moved back")) return;
    GameRunTime* runTime = _gameRunTime.get();
    TapOnFocus* prompt = _tapOnFocus.get();
    // Read now, as the record of the moved note is cleared at the end.
    const int32_t movedId = _movedNote ? _movedNote->id : 0;
    if (showTapOnFocus && !prompt) {
        // Without a resume prompt nothing would send the continue after the resuming tap.
        MyDebug::LogWarning("No resume prompt in the scene; play continues on its own");
        // From here on the flag also tells who sends the continue, so clearing it makes this
        // method do so.
        showTapOnFocus = false;
    }
    const ConfigNote* waiting = nullptr;
    if (runTime) {
        if (::NoteViewsManager* views = runTime->NoteViewsManager()) {
            // The views stand where the move-back left them. They are reset and released before
            // the seek, and the step after it brings the field to the new time.
            views->ResetPosition();
            views->ReleaseAllActiveNotes();
        }
        if (ConfigNote* note = runTime->SeekToPerfectTimeOfNote(movedId, continuePlaybackTime)) {
            // Steps to a point before the note by the lead time: a note at 12.0 s with a lead of
            // 0.5 steps to 11.5. After a miss the lead is 0, so the note stands on the line.
            runTime->FrameStep(note->PerfectTime - continuePlaybackTime);
            waiting = note;
        }
        runTime->Pause(true, false, false);
    }
    // The prompt is not null here, because the flag was cleared above when there was none.
    if (showTapOnFocus) prompt->Show(_movedNote && _movedNote->isSwipe, waiting ? KeyHintOf(*waiting) : "");
    // With the prompt shown this is left out: the continue then follows the player's tap.
    if (!showTapOnFocus) engine::Messenger::Send(InGameMessageType::CONTINUE_GAME, {}, CONTINUE_DELAY);
    // Sent before the view is forgotten below, because the message carries it.
    if (_session->IsRunning_SwipeTutorial())
        engine::Messenger::Send(
            InGameMessageType::AP_SWIPE_TUTORIAL_ACTION,
            AP_SwipeTutorialMsgData(_curMissingNoteView.get(), SwipeTutorialAction::Missing, "Missing"));
    MyDebug::ActionPhase("Move back completed: ", engine::EnumName(reason));
    _curMissingNoteView = nullptr;
    _movedNote.reset();
}

// ---- end of the song and of the game ----

void NBLiteManager::OnWinGame() {
    // A tutorial never reaches the result path, so no finish is counted and no result is stored
    // for its song.
    if (IsRunningTutorial()) {
        // The tutorial's chart ran out before its steps were done: the real song follows
        // rather than the tutorial song's result.
        if (GameRunTime* runTime = _gameRunTime.get()) runTime->Pause(true, true, false);
        MyDebug::Log("The tutorial song ended before the tutorial did; the real song follows");
        HideTutorial();
        return;
    }
    // The end of a song is taken once: a second "END_GAME" would count the finish again.
    if (!MoveTo(PlayPhase::SongFinished, "END_GAME")) return;
    if (GameRunTime* runTime = _gameRunTime.get()) runTime->Pause(true, true, false);
    // After the guard, so each song counts as finished once.
    _seams.progress->IncFinishedCount();
    // The result waits for a moment. If the player quits or closes the app in that time,
    // FinishPendingWin cancels this timer and computes it at once.
    engine::Timers::Set(this, END_GAME_DELAY, this, &NBLiteManager::OnWinGameTimer);
    ShowPauseButton(false);
}

void NBLiteManager::OnWinGameTimer() {
    // The phase has moved on if the player left in the meantime, and the result must not be taken
    // twice.
    if (_phase != PlayPhase::SongFinished) return;
    _seams.analytics->LogFunnelEventOnce("fn_finish_game");
    EndGame(MissingReason::end_complete_song);
}

// Returns true only when it settled a finished song itself, which tells the caller that the end is
// already counted. Calling it in any other phase has no effect.
bool NBLiteManager::FinishPendingWin() {
    if (_phase != PlayPhase::SongFinished) return false;
    // Without this the timer would still be waiting for a play that is about to be left.
    engine::Timers::Cancel(this, &NBLiteManager::OnWinGameTimer);
    _seams.analytics->LogFunnelEventOnce("fn_finish_game");
    // The result is stored and logged as usual, but no dialog opens over a play that is closing.
    EndGame(MissingReason::end_complete_song, false);
    return true;
}

// Takes a win as well as a loss; the reason alone decides which. The result is compared with the
// stored best before it is written, and the dialog comes last, when counts, logs and first-run
// step are up to date.
void NBLiteManager::EndGame(MissingReason reason, bool showResultDialog) {
    const bool complete = reason == MissingReason::end_complete_song;
    // Lets one end through: a second call would store, count and log the play again.
    if (!MoveTo(complete ? PlayPhase::Won : PlayPhase::Lost, "end of the game")) return;
    PlayerProgress& progress = *_seams.progress;
    const int32_t songId = _cfgSong ? _cfgSong->ID : 0;
    // Read before the new result is written, or the comparison would be with itself.
    const std::optional<SongStatModel> stored = progress.FindSongStat(songId);
    SongStatModel result = EndGameFormula::Calculate(*_session);
    // The first result of a song is stored whatever its score (it counts the play); "new
    // best" is said only when the stored best rose.
    const bool stores = !stored || stored->score < result.score;
    const int32_t bestBefore = stored ? stored->score : 0;
    // Storing and "new best" differ for a first play: with nothing stored, a score of 0 is stored
    // but is no new best. With 500 stored, 700 is both and another 500 is neither.
    const bool isNewBest = result.score > bestBefore;

    PlayResultData data;
    data.song = _cfgSong;
    data.result = result;
    data.bestBefore = bestBefore;
    data.isNewBest = isNewBest;
    data.recommendedSongs = _seams.recommendations->Find10RecommendSong();
    data.nextSong = _seams.recommendations->FindNextSong(_cfgSong);
    data.playedTime = GetCurrentAudioTime();
    data.session = _session;

    if (stores) {
        progress.UpsertSongStat(result, true);
        progress.PushDataToServerAfterSeconds(CLOUD_PUSH_DELAY);
    }
    progress.IncEndedCount();
    if (GameRunTime* runTime = _gameRunTime.get())
        if (ActionPhaseMusic* music = runTime->Music()) {
            const engine::AudioSource* source = music->AudioSource();
            // Fades from the volume it has now, so there is no jump; without a source it assumes
            // full volume.
            music->SmoothVolume(source ? source->volume() : 1.0f, 0.0f, END_FADE_SECONDS);
        }
    ShowPauseButton(false);
    _seams.analytics->LogEndGame(reason, result, *_session, isNewBest);
    MoveFirstRunStepOn(true);
    // Kept even when no dialog is shown.
    _lastResult = data;
    if (showResultDialog) _seams.dialogs->ShowResultDialog(data);
}

// ---- developer content tool ----

void NBLiteManager::PauseGame_ContentTool() {
    // Also accepted while paused, so the tool can take over a pause; in other phases it does
    // nothing.
    if (_phase != PlayPhase::Running && _phase != PlayPhase::Paused) return;
    MoveTo(PlayPhase::Paused, "content tool pause");
    SetPauseInteractable(false);
    if (GameRunTime* runTime = _gameRunTime.get()) runTime->Pause(true, true, false);
}

void NBLiteManager::ResumeGame_ContentTool(float ratio) {
    if (Status() == NBLiteStatus::None) return;
    GameRunTime* runTime = _gameRunTime.get();
    if (!runTime) return;
    // The ratio is a share of the whole song: 0.25 of a 200 s song gives 50 s.
    const float t = ratio * runTime->GetSongLength();
    if (::NoteViewsManager* views = runTime->NoteViewsManager()) {
        // Views of the old position go before the seek, in the same order as after a move back.
        views->ResetPosition();
        views->ReleaseAllActiveNotes();
    }
    runTime->SeekSecondsFromBegin(t);
    runTime->FrameStep(t);
    runTime->Pause(true, false, false);
    // The play stays paused until this message arrives and OnContinueGame moves it to Running.
    engine::Messenger::Send(InGameMessageType::CONTINUE_GAME, {}, CONTINUE_DELAY);
}

float NBLiteManager::GetCurrentAudioTime() const {
    const GameRunTime* runTime = _gameRunTime.get();
    // Without a run loop the time is 0, and the result data then shows 0 as played time.
    return runTime ? runTime->GetCurrentAudioTime() : 0.0f;
}

float NBLiteManager::GetSongLength() const {
    const GameRunTime* runTime = _gameRunTime.get();
    return runTime ? runTime->GetSongLength() : 0.0f;
}

// ---- note handlers ----

void NBLiteManager::OnNoteTap(NoteViewBase* noteView) {
    ConfigNote* note = noteView ? noteView->Data() : nullptr;
    // A view without data has nothing to score, so neither trigger nor log follows.
    if (!note) return;
    // A short swipe scores at its swipe.
    if (!note->IsShortSwipe()) CalculateTapScore(noteView, TapResult::None);
    // Runs after the scoring, so the note already carries its result.
    if (OnNoteTapTrigger* trigger = _noteTapTrigger.get()) trigger->Do(noteView);
    if (_session->isFailToPerfectLine) {
        const int32_t good = _session->great + _session->perfect + _session->perfectPlus;
        // Follows the first three good taps, for example "fn_note_2" at the second. An early or
        // late tap leaves the sum unchanged and asks for the same event again, which the once-only
        // log absorbs.
        if (good >= 1 && good <= 3) _seams.analytics->LogFunnelEventOnce("fn_note_" + std::to_string(good));
    }
}

// Grades and scores one touch: the referee judges by depth, ScoreSystem turns the grade into
// points in the session, and the HUD and lane overlay show the outcome. A forced result other than
// None is used for a note saved by the shield.
TapResult NBLiteManager::CalculateTapScore(NoteViewBase* noteView, TapResult forceTapResult) {
    ConfigNote* note = noteView ? noteView->Data() : nullptr;
    if (!note) return TapResult::None;
    // Read once, so that judging and scoring use the same depth.
    const float depth = noteView->DepthZ();
    const TapResult grade = _referee->JudgeTap(note->ID, depth, forceTapResult);
    const TapResult result = ScoreSystem::CalculateTapScore(*note, depth, noteView->Result, *_session, *this, grade);
    note->TappedResult = result;
    PlayHudServices* hud = Hud();
    switch (result) {
        case TapResult::Early:
        case TapResult::Late:
        case TapResult::Great:
            // The score view is refreshed from the session, which ScoreSystem has already raised.
            // These grades show no streak.
            if (hud) hud->UpdateScoreView(_session->score), hud->ShowTapResult(result);
            break;
        case TapResult::Perfect:
        case TapResult::PerfectPlus:
            if (hud) {
                hud->UpdateScoreView(_session->score);
                hud->ShowTapResult(result);
                hud->ShowStreak(_session->streakFormula.streak);
            }
            break;
        case TapResult::Miss:
        case TapResult::None:
            break;
    }
    // A forced grade has no finger on the lane, so the overlay plays only for real touches.
    if (forceTapResult == TapResult::None)
        if (ThemeColorEffect* lanes = _themeColorEffect.get())
            lanes->OnTap(note->Lane, result, note->ID, note->Duration, noteView->TouchPosition(), note->IsSwitch(),
                         noteView->GetMaxSwitchDeltaX());
    // A long swipe is only half done at its tap; CalculateHoldSwipeScore finishes it.
    if (!note->IsLongSwipe()) note->Finished = true;
    return result;
}

// The second half of a long swipe. Its start was scored by CalculateTapScore, which left the note
// unfinished for this.
void NBLiteManager::CalculateHoldSwipeScore(NoteViewBase* noteView) {
    ConfigNote* note = noteView ? noteView->Data() : nullptr;
    if (!note) return;
    const TapResult grade = _referee->JudgeHoldSwipe(note->ID);
    ScoreSystem::CalculateHoldSwipeScore(*note, noteView->DepthZ(), *_session, *this, grade);
    if (PlayHudServices* hud = Hud()) hud->UpdateScoreView(_session->score);
    note->Finished = true;
}

void NBLiteManager::OnNoteSwipe(NoteViewBase* noteView, NoteSwipeDirection /*direction*/) {
    ConfigNote* note = noteView ? noteView->Data() : nullptr;
    // The swipe's direction is not looked at; only the note's kind decides how it is scored.
    if (!note) return;
    if (note->IsShortSwipe())
        CalculateTapScore(noteView, TapResult::None);
    else if (note->IsLongSwipe())
        CalculateHoldSwipeScore(noteView);
    if (OnNoteSwipeTrigger* trigger = _noteSwipeTrigger.get()) trigger->Do(noteView);
    // A swipe ends the touch, so the overlay of its lane need not wait for the finger to lift.
    if (note->IsSwipe()) FadeOutLaneOverlay(noteView);
}

void NBLiteManager::OnNoteEndHold(NoteViewBase* noteView) {
    if (!noteView) return;
    // The trigger goes first, while the lane overlay is still there.
    if (OnNoteEndHoldTrigger* trigger = _noteEndHoldTrigger.get()) trigger->Do(noteView);
    FadeOutLaneOverlay(noteView);
}

void NBLiteManager::OnScoreWhileHolding(NoteViewBase* noteView) {
    const float inc = ScoreFormulaV2::baseScore();
    // With nothing to add, the HUD is not refreshed either.
    if (inc <= 0.0f) return;
    _session->IncScore(inc, false, true, false, false);
    if (PlayHudServices* hud = Hud()) hud->UpdateScoreView(_session->score);
    // A long swipe also keeps its own sum of the points earned while it was held; other notes
    // don't need one.
    if (ConfigNote* note = noteView ? noteView->Data() : nullptr; note && note->IsLongSwipe()) note->Scored += inc;
}

// Plays a missed note as if it had been hit: it leaves its lane, gets its score, passes through
// the triggers and its view is given back.
void NBLiteManager::OnNoteMissingButShielded(NoteViewBase* noteView, MissingReason /*reason*/, bool /*isNewShield*/) {
    if (!noteView) return;
    // Popped only if this note is the one at the front; otherwise the lane would lose a different
    // note that is still to be played.
    if (LaneInput* lane = noteView->Lane.get(); lane && lane->HasNote() && lane->PeekActiveNote() == noteView)
        lane->PopActiveNote();
    ConfigNote* note = noteView->Data();
    if (!note) return;
    // The shield grants the touch the note missed (the referee says which).
    if (Referee::GrantOf(note->IsLongSwipe(), noteView->Result != TapResult::None) == Referee::ShieldGrant::HoldSwipe)
        CalculateHoldSwipeScore(noteView);
    else
        CalculateTapScore(noteView, Referee::SHIELD_GRADE);
    if (OnNoteTapTrigger* tap = _noteTapTrigger.get()) tap->MissingButShielded(noteView);
    if (OnNoteEndHoldTrigger* endHold = _noteEndHoldTrigger.get()) endHold->MissingButShielded(noteView);
    // Copied before OnUnused, after which the view and its data should not be relied on.
    const int lane = note->Lane;
    const int32_t id = note->ID;
    noteView->OnUnused();
    if (ThemeColorEffect* lanes = _themeColorEffect.get()) lanes->FadeOutLaneOverlayImmediately(lane, id);
}

void NBLiteManager::OnRefereeEvent(const Referee::Event& event) {
    switch (event.kind) {
        case Referee::EventKind::ShieldUsed:
            // The HUD changes only when a new shield is spent; a miss covered by the window of an
            // earlier one leaves the display alone.
            if (event.newShield)
                if (PlayHudServices* hud = Hud())
                    hud->SetRemainShield(_session->numOfRemainShield, true, SHIELD_WINDOW_SECONDS);
            // A shield spent on a wrong lane spares the tap: that lane's note plays on.
            if (event.reason != MissingReason::end_wrong_lane)
                if (NoteViewBase* view = ActiveViewOf(event.noteId))
                    OnNoteMissingButShielded(view, event.reason, event.newShield);
            break;
        case Referee::EventKind::HoldEnded:
            // The hold may end after its view has left the field; there is then nothing to fade.
            if (NoteViewBase* view = ActiveViewOf(event.noteId)) OnNoteEndHold(view);
            break;
        // Nothing to do for these here: grades come back directly from the judging calls, and a
        // real miss arrives through OnNoteMissing.
        case Referee::EventKind::Judged:
        case Referee::EventKind::Missed:
        case Referee::EventKind::HoldStarted:
            break;
    }
}

// Null when the run loop or its views are missing or the note has no active view, so callers test
// the result.
NoteViewBase* NBLiteManager::ActiveViewOf(int32_t noteId) const {
    const GameRunTime* runTime = _gameRunTime.get();
    const ::NoteViewsManager* views = runTime ? runTime->NoteViewsManager() : nullptr;
    return views ? views->ActiveViewOf(noteId) : nullptr;
}

void NBLiteManager::OnStageChange(NoteViewBase* /*noteView*/) {
    // Raised first, so the HUD, the message and the log below all name the new stage.
    _session->IncStage();
    if (PlayHudServices* hud = Hud()) hud->ShowStage(_session->stage);
    engine::Messenger::Send(InGameMessageType::ON_CHANGE_STAGE, _session->stage, STAGE_MESSAGE_DELAY);
    if (_session->isFailToPerfectLine)
        _seams.analytics->LogFunnelEventOnce("fn_note_finish_stage_" + std::to_string(_session->stage));
}

// Expects the streak formula to hold the new level already, as it is read from the session and not
// passed in.
void NBLiteManager::OnStreakLevelUp() {
    if (PlayHudServices* hud = Hud()) hud->UpdateStreakBonusView(_session->streakFormula.level);
    if (ActionPhaseSoundFXManager* sfx = _soundFXManager.get()) sfx->Play_StreakGet();
}

void NBLiteManager::OnBeginStreakOverHit() {
    // Going over the top of the streak looks and sounds like any other rise.
    OnStreakLevelUp();
}

void NBLiteManager::OnStreakLevelDown() {
    if (PlayHudServices* hud = Hud()) {
        // The loss is shown before the bonus view drops to the lower level.
        hud->ShowLoseStreak();
        hud->UpdateStreakBonusView(_session->streakFormula.level);
    }
    if (ActionPhaseSoundFXManager* sfx = _soundFXManager.get()) sfx->Play_StreakLost();
}

// ---- lane overlays and the HUD ----

void NBLiteManager::VisualTapOnMissingLane(int laneIndex) {
    if (ThemeColorEffect* lanes = _themeColorEffect.get())
        lanes->OnTap(laneIndex, TapResult::Miss, 0, 0.0f, engine::Vector3{}, false, engine::Vector2{});
}

// The overlay is addressed by lane and note id together, so a finger moves the overlay of its own
// note.
void NBLiteManager::MoveLaneOverlayToFinger(NoteViewBase* view, engine::Vector3 worldPoint) {
    ConfigNote* note = view ? view->Data() : nullptr;
    if (!note) return;
    if (ThemeColorEffect* lanes = _themeColorEffect.get())
        lanes->MoveLaneOverlayToFinger(note->Lane, note->ID, worldPoint);
}

void NBLiteManager::FadeOutLaneOverlay(NoteViewBase* noteView) {
    ConfigNote* note = noteView ? noteView->Data() : nullptr;
    if (!note) return;
    if (ThemeColorEffect* lanes = _themeColorEffect.get()) lanes->FadeOutLaneOverlayImmediately(note->Lane, note->ID);
}

// Null when the HUD was not wired or is gone; each caller tests it, so the play also runs without
// one.
PlayHudServices* NBLiteManager::Hud() const {
    return _ui.get();
}

// Visibility follows the course of the song (start, last note, end), while SetPauseInteractable
// locks a visible button for the length of a pause or a miss.
void NBLiteManager::ShowPauseButton(bool visible) {
    if (PlayHudServices* hud = Hud()) hud->SetPauseButtonVisible(visible);
}

void NBLiteManager::SetPauseInteractable(bool interactable) {
    if (PlayHudServices* hud = Hud()) hud->SetPauseInteractable(interactable);
}
