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
#include <cstdint>
#include <memory>
#include <optional>

#include "common/GameEnums.h"
#include "engine/core/Math.h"
#include "engine/core/Messenger.h"
#include "engine/core/Object.h"
#include "gameplay/INBLiteManager.h"
#include "gameplay/seams/PlaySeams.h"

class ActionPhaseSoundFXManager;
class ActionPlaySettings;
class AdaptiveFps;
class CfgSong;
class ConfigNote;
class ConfigNotes;
class GameRunTime;
class LaneColorEffects;
class NoteTapEffectManager;
class NoteViewBase;
class OnNoteEndHoldTrigger;
class OnNoteSwipeTrigger;
class OnNoteTapTrigger;
class PlayHudServices;
class PlaySession;
class StaticEffectManager;
class TapOnFocus;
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

    // Scene values.
    std::shared_ptr<ActionPlaySettings> _settings;
    engine::WeakRef<GameRunTime> _gameRunTime;
    // The lane overlays; the tap, fade and follow requests go to them unchanged.
    engine::WeakRef<LaneColorEffects> _themeColorEffect;
    engine::WeakRef<ActionPhaseSoundFXManager> _soundFXManager;
    engine::WeakRef<NoteTapEffectManager> _tapEffectManager;
    engine::WeakRef<PlayHudServices> _ui;
    engine::WeakRef<StaticEffectManager> _staticEffectManager;
    engine::WeakRef<OnNoteTapTrigger> _noteTapTrigger;
    engine::WeakRef<OnNoteEndHoldTrigger> _noteEndHoldTrigger;
    engine::WeakRef<OnNoteSwipeTrigger> _noteSwipeTrigger;
    engine::WeakRef<TapOnFocus> _tapOnFocus;
    // Optional: set when the adaptive frame rate runs in the scene.
    engine::WeakRef<AdaptiveFps> _adaptiveFps;

    NBLiteManager();
    ~NBLiteManager() override;

    // The seams of this play, from the scene builder; each empty one becomes its stand-in.
    void SetSeams(const PlaySeams& seams) { _seams = seams.OrStandIns(); }
    const PlaySeams& Seams() const { return _seams; }

    const std::shared_ptr<PlaySession>& Session() const { return _session; }
    NBLiteStatus Status() const { return _status; }
    void SetStatus(NBLiteStatus status) { _status = status; }

    // ---- called by the touch input and the prompts ----
    bool IsWaitingForATap_ToContinue() override { return _status == NBLiteStatus::Waiting_For_Continue; }
    bool IsRunningTutorial() override;
    void SetPreparingForContinue() override { _status = NBLiteStatus::Preparing_For_Continue; }
    void VisualTapOnMissingLane(int laneIndex) override;
    void MoveLaneOverlayToFinger(NoteViewBase* view, engine::Vector3 worldPoint) override;
    void OnTapWrongLaneButShielded(MissingReason reason, bool isNewShield) override;

    // ---- note events, relayed by the note views manager ----
    void OnNoteTap(NoteViewBase* noteView);
    void OnNoteSwipe(NoteViewBase* noteView, NoteSwipeDirection direction);
    void OnNoteEndHold(NoteViewBase* noteView);
    void OnScoreWhileHolding(NoteViewBase* noteView);
    void OnNoteMissingButShielded(NoteViewBase* noteView, MissingReason reason, bool isNewShield);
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
    bool IsGameEnded() const { return _endGameDone; }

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
    // Counts the end of this play, once whatever ends it.
    void CountEndedPlay();
    void FadeOutLaneOverlay(NoteViewBase* noteView);
    void ShowPauseButton(bool visible);
    void SetPauseInteractable(bool interactable);
    PlayHudServices* Hud() const;

    PlaySeams _seams = PlaySeams{}.OrStandIns();
    std::shared_ptr<PlaySession> _session;
    NBLiteStatus _status = NBLiteStatus::None;
    bool _forceHidePauseButton = false;
    engine::WeakRef<NoteViewBase> _curMissingNoteView;
    float _continuePlaybackTime = 1.5f;

    // The note being moved back, kept apart from its view: the view may be recycled first.
    int32_t _curMissingNoteId = 0;
    bool _curMissingIsSwipe = false;
    bool _hasMissingNote = false;
    MissingReason _missReason = MissingReason::end_missed_note;
    std::shared_ptr<CfgSong> _cfgSong;
    bool _listening = false;
    bool _winPending = false;
    bool _endGameDone = false;
    bool _endedCounted = false;
    bool _quitRequested = false;
    std::optional<PlayResultData> _lastResult;
};
