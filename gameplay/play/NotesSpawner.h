#pragma once
// Turns the chart of the song being played into a stream of notes released in time with the
// audio. Once per frame the run loop hands it the song's playback position; the spawner
// advances its emission clock by the change and releases every note whose appear time has
// been reached, with how late it came. It also shifts the chart by the output latency,
// skips the opening notes, decides when the song is over and when the music should fade.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"

class ActionPlaySettings;
class ConfigNote;
class SongData;

class NotesSpawner : public engine::Component {
public:
    // Margins after the last note before the song is won.
    static constexpr float WIN_MARGIN_SHORT_CHART = 2.0f;
    static constexpr float WIN_MARGIN = 1.0f;
    static constexpr int32_t SHORT_CHART_NOTES = 6;
    // The win time lies this far before the clip's end, so the clock passes it while it plays.
    static constexpr float CLIP_END_MARGIN = 0.05f;
    // The song ends this long after every note was considered, whatever the win time says.
    static constexpr float IDLE_END_SECONDS = 8.0f;
    // Two notes due within this of each other are released together again after a seek.
    static constexpr float SAME_MOMENT = 0.001f;

    std::shared_ptr<ActionPlaySettings> _settings;
    bool _isUsingDeltaTime = false;
    float _triggerTimeBeforeWin = 0.5f;

    // Where the detected output latency (seconds) comes from; none reads 0.
    void SetOutputLatencySource(std::function<float()> source) { _outputLatency = std::move(source); }

    // Prepares a run: win time, skip of the opening notes, latency shift, reset of the notes'
    // run-time state and the note kinds present.
    void Initialized(std::shared_ptr<SongData> song, float mp3LengthInSecond);
    // The same with the length of the song's clip (0 without one, which ends the song early).
    void Initialized(std::shared_ptr<SongData> song);
    void Run(float latency);
    void MyUpdate(float curAudioTime);
    void SimulationTime(float deltaTime);

    const std::vector<ConfigNote*>& NewNotesInFrame() const { return _newNotesInFrame; }
    bool IsWinGame() const { return _elapseTime > _winGameAt || _forceEndWinGame; }
    bool IsSpawnedLastNote() const { return _consumedIndex == _length; }
    // True once per run, when the music fade is due.
    bool IsBeforeWinGameADuration();
    const std::unordered_set<std::string>& GetNoteTypes() const { return _noteTypes; }

    ConfigNote* SeekToPerfectTimeOfNote(int32_t noteID);
    void SkipNotesBefore(int32_t noteID);
    void SeekSecondsFromBegin(float seconds);

    void Stop() { _isRunning = false; }
    void Pause() { _isRunning = false; }
    void Resume() { _isRunning = true; }

    // Read-outs for the controller and tests.
    bool isRunning() const { return _isRunning; }
    float elapseTime() const { return _elapseTime; }
    float winGameAt() const { return _winGameAt; }
    int32_t consumedIndex() const { return _consumedIndex; }
    int32_t length() const { return _length; }

private:
    std::shared_ptr<SongData> _song;
    std::vector<ConfigNote*> _newNotesInFrame;
    int32_t _length = 0;
    bool _isRunning = false;
    int32_t _consumedIndex = 0;
    float _elapseTime = 0.0f;
    float _elapseTimeFromLastNote = 0.0f;
    bool _hasActionInFrame = false;
    float _lastAudioTime = 0.0f;
    float _winGameAt = 0.0f;
    bool _alreadyTriggerTimeBeforeWin = false;
    bool _forceEndWinGame = false;
    std::unordered_set<std::string> _noteTypes;

    std::function<float()> _outputLatency;
    bool _loggedBackwardTime = false;

    ConfigNote* NoteAt(int32_t index) const;
};
