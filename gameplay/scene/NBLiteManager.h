#pragma once
// The controller of the play scene: owns the play session, prepares the run loop for the
// chosen song, turns note events into score, streak and stages, runs the status machine of
// the play (start, pause, miss, move back, continue, end), ends the game with the song's
// result and reacts to the app being paused or closed.
//
// Every delay is a one-shot timer owned by the controller, so it dies with the scene. The
// subsystems around the play (player progress, navigation, dialogs, recommendations,
// analytics) are reached through the play seams the scene builder hands over; the heads-up
// display through PlayHudServices. The builder wires every scene part.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/GameEnums.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Math.h"
#include "engine/core/Messenger.h"
#include "engine/core/Object.h"
#include "gameplay/play/INBLiteManager.h"
#include "gameplay/play/PlayPhase.h"
#include "gameplay/play/Referee.h"
#include "gameplay/seams/PlaySeams.h"

class AP_SwipeTutorialMsgData;
class AP_TutorialMsgData;
class ActionPhaseSoundFXManager;
class ActionPlaySettings;
class AdaptiveFps;
class CfgSong;
class ConfigNote;
class ConfigNotes;
class GameRunTime;
class NoteTapEffectManager;
class NoteViewBase;
class OnNoteEndHoldTrigger;
class OnNoteSwipeTrigger;
class OnNoteTapTrigger;
class PlayHudServices;
class PlaySession;
class StaticEffectManager;
class TapOnFocus;
class TapOnFocusTutorial;
class ThemeColorEffect;
struct SongAsset;
namespace engine {
class AudioClip;
}

class NBLiteManager : public INBLiteManager {
public:
    // Seconds between a real miss and the decision to move the note back or end the game.
    static constexpr float MISS_DECISION_DELAY = 2.5f;
    static constexpr float MOVE_BACK_AFTER_MISS = 0.5f;
    static constexpr float MOVE_BACK_AFTER_PAUSE = 1.0f;
    static constexpr float CONTINUE_DELAY = 0.2f;
    // Seconds between the end of the song and the end of the game.
    static constexpr float END_GAME_DELAY = 1.0f;
    static constexpr float SETUP_STAGE_MESSAGE_DELAY = 0.1f;
    static constexpr float STAGE_MESSAGE_DELAY = 0.02f;
    static constexpr float ADAPTIVE_FPS_DELAY = 1.5f;
    static constexpr float GO_HOME_DELAY = 0.02f;
    static constexpr float CLOUD_PUSH_DELAY = 0.5f;
    static constexpr float END_FADE_SECONDS = 1.0f;
    static constexpr float SHIELD_WINDOW_SECONDS = 5.0f;
    static constexpr float CONTENT_TOOL_IMMORTAL_DURATION = 999.0f;
    // The end of a tutorial: the tutorial prompt hides this long after the end was decided,
    // and the real song's run loop starts this long after "AP_END_SHORT_TUTORIAL".
    static constexpr float HIDE_TUTORIAL_DELAY = 0.15f;
    static constexpr float REAL_SONG_RUN_DELAY = 0.15f;

    // Scene values.
    std::shared_ptr<ActionPlaySettings> _settings;
    engine::WeakRef<GameRunTime> _gameRunTime;
    // The entry to the lane overlays; the tap, fade and follow requests pass through it unchanged.
    engine::WeakRef<ThemeColorEffect> _themeColorEffect;
    engine::WeakRef<ActionPhaseSoundFXManager> _soundFXManager;
    engine::WeakRef<NoteTapEffectManager> _tapEffectManager;
    engine::WeakRef<PlayHudServices> _ui;
    engine::WeakRef<StaticEffectManager> _staticEffectManager;
    engine::WeakRef<OnNoteTapTrigger> _noteTapTrigger;
    engine::WeakRef<OnNoteEndHoldTrigger> _noteEndHoldTrigger;
    engine::WeakRef<OnNoteSwipeTrigger> _noteSwipeTrigger;
    engine::WeakRef<TapOnFocus> _tapOnFocus;
    engine::WeakRef<TapOnFocusTutorial> _tapOnFocusTutorial;
    // Optional: set when the adaptive frame rate runs in the scene.
    engine::WeakRef<AdaptiveFps> _adaptiveFps;

    NBLiteManager();
    ~NBLiteManager() override;

    // The seams of this play, from the scene builder; each empty one becomes its stand-in.
    void SetSeams(const PlaySeams& seams) { _seams = seams.OrStandIns(); }
    const PlaySeams& Seams() const { return _seams; }

    const std::shared_ptr<PlaySession>& Session() const { return _session; }
    // The referee of the play: it judges every note; the controller scores its verdicts.
    const std::shared_ptr<Referee>& PlayReferee() const { return _referee; }
    PlayPhase Phase() const { return _phase; }
    // The outward view of the phase.
    NBLiteStatus Status() const { return StatusOf(_phase); }
    // The phase machine's tables (gameplay/play/PlayPhase.h).
    static NBLiteStatus StatusOf(PlayPhase phase) { return PlayPhases::StatusOf(phase); }
    using Move = PhaseMove;
    static Move MoveOf(PlayPhase from, PlayPhase to) { return PlayPhases::MoveOf(from, to); }
    static Move TutorialMoveOf(PlayPhase from, PlayPhase to) { return PlayPhases::TutorialMoveOf(from, to); }

    // ---- called by the touch input and the prompts ----
    bool IsWaitingForATap_ToContinue() override { return _phase == PlayPhase::WaitingForTap; }
    bool IsRunningTutorial() override;
    void SetPreparingForContinue() override;
    void VisualTapOnMissingLane(int laneIndex) override;
    void MoveLaneOverlayToFinger(NoteViewBase* view, engine::Vector3 worldPoint) override;

    // ---- the in-game tutorials ----
    void OnReceivedTutorialAction(const AP_TutorialMsgData& message);
    void OnReceivedSwipeTutorialAction(const AP_SwipeTutorialMsgData& message);
    void OnEndShortTutorial();
    // The tutorial is over: the prompt hides and the real song follows in this scene.
    void HideTutorial();
    void EndSwipeTutorial();

    // ---- note events: relayed by the note views manager (taps, swipes, misses, hold ticks)
    // or announced by the referee (a hold's end, a miss a shield absorbed) ----
    void OnNoteTap(NoteViewBase* noteView);
    void OnNoteSwipe(NoteViewBase* noteView, NoteSwipeDirection direction);
    void OnNoteEndHold(NoteViewBase* noteView);
    void OnScoreWhileHolding(NoteViewBase* noteView);
    void OnNoteMissingButShielded(NoteViewBase* noteView, MissingReason reason, bool isNewShield);
    // The referee's announcements the controller follows: a shield spent (shown on the HUD; a
    // miss it absorbed is scored and its note recycled) and a hold's end.
    void OnRefereeEvent(const Referee::Event& event);
    void OnNoteMissing(NoteViewBase* noteView, MissingReason reason, bool showMissingNotTapAni);
    void OnStageChange(NoteViewBase* noteView);
    TapResult CalculateTapScore(NoteViewBase* noteView, TapResult forceTapResult);
    void CalculateHoldSwipeScore(NoteViewBase* noteView);

    // ---- streak callbacks of the score rules ----
    void OnStreakLevelUp();
    void OnBeginStreakOverHit();
    void OnStreakLevelDown();

    // ---- pause button and pause dialog ----
    void OnTapPauseOnButtonPause();
    void OnTapResumeOnDialogPause();
    void OnTapQuitOnDialogPause();
    // The back key (Escape at a desktop) when no dialog took it: at the start prompt it leaves
    // the play; otherwise it pauses (the pause dialog opens), also during a tutorial and while
    // a note waits for its resuming tap.
    void OnBackKey();
    // At a desktop: the confirm key (Space, Enter) at the resume prompt taps the waiting note.
    void TapWaitingNoteByKey();
    // The keys that play `note` at a desktop, as the resume prompt names them ("S", or
    // "S then ↑" for a swipe note); empty where the keys do not play the game.
    static std::string KeyHintOf(const ConfigNote& note);
    // The key hint of a tutorial text: for the note waiting on the line, else `reported`.
    std::string TutorialKeyHint(NoteViewBase* reported) const;

    // ---- developer content tool ----
    void PauseGame_ContentTool();
    void ResumeGame_ContentTool(float ratio);
    float GetCurrentAudioTime() const;
    float GetSongLength() const;

    // Prepares a play of a song in this scene: run loop, note events, listeners, effects.
    // Called when the scene starts, and again when a tutorial hands over to the real song.
    bool SetUpPlay(std::shared_ptr<CfgSong> cfgSong, std::shared_ptr<engine::AudioClip> clip,
                   std::shared_ptr<ConfigNotes> chart);

    // The result of the game once it has ended; empty before.
    const std::optional<PlayResultData>& LastResult() const { return _lastResult; }
    bool IsGameEnded() const { return _lastResult.has_value(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // Logs one error line naming the scene parts the builder did not wire.
    void CheckSceneParts() const;
    // The one way the phase changes (besides the real song's start after a tutorial, which
    // ends whatever the tutorial song left pending): false (with a log line when the move is
    // illegal) when the move is not taken.
    bool MoveTo(PlayPhase to, const char* why);
    // Won, Lost, Left or Closed: the end of the play has been counted.
    bool IsOver() const;
    void AddListeners();
    void OnStartNewGame();
    void OnContinueGame();
    void OnWinGame();
    void OnWinGameTimer();
    void OnMissTimer();
    void MoveBackCompleted(float continuePlaybackTime, bool showTapOnFocus, ContinueReason reason);
    void EndGame(MissingReason reason, bool showResultDialog = true);
    // The song was completed but its result is not computed yet (within the second after
    // "END_GAME"): computes and stores it now, without the result dialog.
    bool FinishPendingWin();
    void FadeOutLaneOverlay(NoteViewBase* noteView);
    void ShowPauseButton(bool visible);
    void SetPauseInteractable(bool interactable);
    PlayHudServices* Hud() const;
    NoteViewBase* ActiveViewOf(int32_t noteId) const;
    // Loads the tutorial's song and sets the play up with it; without a usable song the
    // play goes on with the real song and no tutorial.
    void StartTutorialPlay();
    void OnTutorialSongLoaded(const std::shared_ptr<SongAsset>& asset);
    void OnTutorialSongFailed(const std::string& why);
    // Sets the play up with the playing song (the play without a tutorial).
    void SetUpPlayingSong();
    // Stops the play with a tutorial note on the line, waiting for its tap.
    void HaltTutorialNote(NoteViewBase* noteView);
    void HideTutorialPrompt();
    void RunRealSong();
    // Pauses a running play or a note waiting for its tap and opens the pause dialog.
    void PauseByBackKey();
    // The first-run bookkeeping at the end of a play (`gameEnded`: a won or lost game, else a
    // quit or a closed app).
    void MoveFirstRunStepOn(bool gameEnded);

    PlaySeams _seams = PlaySeams{}.OrStandIns();
    std::shared_ptr<PlaySession> _session;
    std::shared_ptr<Referee> _referee;
    size_t _refereeListener = 0;
    PlayPhase _phase = PlayPhase::Ready;
    bool _forceHidePauseButton = false;
    engine::WeakRef<NoteViewBase> _curMissingNoteView;
    float _continuePlaybackTime = 1.5f;

    // The note being moved back (after a miss or a pause), kept apart from its view: the view
    // may be recycled first.
    struct MovedNote {
        int32_t id = 0;
        bool isSwipe = false;
    };
    std::optional<MovedNote> _movedNote;
    MissingReason _missReason = MissingReason::end_missed_note;
    std::shared_ptr<CfgSong> _cfgSong;
    bool _listening = false;
    // A play is set up: a start before that waits for it.
    bool _playSetUp = false;
    bool _startPending = false;
    bool _tutorialEnding = false;
    // The tap tutorial of this play reached its end.
    bool _tapTutorialDone = false;
    // The phase a pause was taken from (a running play, or a note waiting for its tap), and
    // a back key waiting for the play to run or wait again.
    PlayPhase _pausedFrom = PlayPhase::Running;
    bool _backPending = false;
    engine::AsyncOperationHandle _tutorialSong;
    std::optional<PlayResultData> _lastResult;
};
