#pragma once
// The run loop: ties the song's audio to the notes on screen. Every frame while it runs it
// hands the audio's playback position to the note spawner, turns the notes released in that
// frame into note views, fades the music out just before the end and declares the song won.
// The in-game controller owns it and pauses, resumes and repositions play through it.
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "gameplay/play/PlayClock.h"

class ActionPhaseMusic;
class CfgSong;
class ConfigNote;
class NoteViewsManager;
class NotesSpawner;
class PlaySession;
class Referee;
class SimpleObjectPooler;
class SongData;

class GameRunTime final : public PlayClock {
public:
    // The run loop steps before the note views and the touch input.
    static constexpr int EXECUTION_ORDER = -10;

    // Scene values.
    engine::WeakRef<NotesSpawner> _noteSpawner;
    engine::WeakRef<::NoteViewsManager> _noteViewsManager;
    engine::WeakRef<ActionPhaseMusic> _music;

    GameRunTime() { SetExecutionOrder(EXECUTION_ORDER); }

    ::NoteViewsManager* NoteViewsManager() const { return _noteViewsManager.get(); }
    ActionPhaseMusic* Music() const { return _music.get(); }
    float LastNotePerfectTime() const override { return _lastNotePerfectTime; }
    bool IsRunning() const { return _isRunning; }

    // `referee` judges the play's notes (none: the note views make one over the session).
    void Initialized(std::shared_ptr<CfgSong> cfgSong, std::shared_ptr<SongData> song,
                     std::shared_ptr<PlaySession> session, std::shared_ptr<Referee> referee = nullptr);
    void Run();
    void FrameStep(float audioTime);
    void Pause(bool pauseAudio, bool disableInput, bool playMissingNotTapAni);
    void Resume(bool fromContinue);
    void WinGame();
    // Moves play to the note's perfect time less `continuePlaybackTime`; the note, or null.
    ConfigNote* SeekToPerfectTimeOfNote(int32_t noteID, float continuePlaybackTime);
    void SeekSecondsFromBegin(float seconds);
    float GetSongLength() const;
    float GetCurrentAudioTime() const override;
    bool IsSpawnedLastNote() const;

protected:
    void Update() override;

private:
    bool _isRunning = false;
    float _lastNotePerfectTime = 0.0f;
};
