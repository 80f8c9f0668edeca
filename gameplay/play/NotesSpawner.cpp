#include "gameplay/play/NotesSpawner.h"

#include <cmath>
#include <string>

#include "base/core/MyDebug.h"
#include "content/ConfigNote.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Time.h"
#include "gameplay/play/ActionPlaySettings.h"
#include "gameplay/play/SongData.h"

namespace {

const ActionPlaySettings& DefaultSettings() {
    static const ActionPlaySettings settings;
    return settings;
}

bool IsSwitchKind(NoteType type) {
    const auto t = static_cast<int32_t>(type);
    return t >= static_cast<int32_t>(NoteType::Switch) && t <= static_cast<int32_t>(NoteType::SwitchSwipeRight);
}

}  // namespace

ConfigNote* NotesSpawner::NoteAt(int32_t index) const {
    if (!_song || index < 0 || index >= _length) return nullptr;
    return _song->Notes[static_cast<size_t>(index)];
}

void NotesSpawner::Initialized(std::shared_ptr<SongData> song, float mp3LengthInSecond) {
    _song = std::move(song);
    _consumedIndex = 0;
    _alreadyTriggerTimeBeforeWin = false;
    _forceEndWinGame = false;
    _length = _song ? static_cast<int32_t>(_song->Notes.size()) : 0;
    _newNotesInFrame.clear();
    _newNotesInFrame.reserve(static_cast<size_t>(_length));
    _noteTypes.clear();
    _loggedBackwardTime = false;

    const ActionPlaySettings& settings = _settings ? *_settings : DefaultSettings();
    if (!_settings) MyDebug::LogWarning("NotesSpawner: no play settings, using the initial values");
    const float latency = (_outputLatency ? _outputLatency() : 0.0f) + settings.latency;

    // The win time comes from the last note, before any shift.
    ConfigNote* last = nullptr;
    for (int32_t i = _length - 1; i >= 0 && !last; --i) last = NoteAt(i);
    if (!last) {
        // Nothing to play: the song is over at once, and ends cleanly through the usual path.
        MyDebug::LogWarning("NotesSpawner: the chart has no notes, the song ends at once");
        _winGameAt = 0.0f;
        _forceEndWinGame = true;
        return;
    }
    const float margin = _length < SHORT_CHART_NOTES ? WIN_MARGIN_SHORT_CHART : WIN_MARGIN;
    const float candidate = last->PerfectTime + last->Duration + latency + margin;
    _winGameAt = mp3LengthInSecond < candidate ? mp3LengthInSecond - CLIP_END_MARGIN : candidate;

    // The opening notes are skipped; the first later note ends the skip.
    while (_consumedIndex < _length) {
        ConfigNote* note = NoteAt(_consumedIndex);
        if (note && note->PerfectTime > settings.skipDuration) break;
        if (note) note->Skipped = true;
        ++_consumedIndex;
    }

    // Every later note reaches the perfect line when the audio reads its chart time + latency.
    for (int32_t i = _consumedIndex; i < _length; ++i) {
        ConfigNote* note = NoteAt(i);
        if (!note) continue;
        note->PerfectTime += latency;
        note->AppearTime = note->PerfectTime - settings.timeToPerfect;
        if (IsSwitchKind(note->Type) && note->Switch.size() > 2) {
            // Only complete (lane, start, end) triples; lanes stay as they are.
            for (size_t k = 0; k + 2 < note->Switch.size(); k += 3) {
                note->Switch[k + 1] += latency;
                note->Switch[k + 2] += latency;
            }
        }
    }

    for (int32_t i = 0; i < _length; ++i) {
        ConfigNote* note = NoteAt(i);
        if (!note) continue;
        note->Scored = 0.0f;
        note->Finished = false;
        note->TappedResult = TapResult::None;
        // The lane-switch notes that end in a swipe share the switch views.
        const auto t = static_cast<int32_t>(note->Type);
        if (t >= static_cast<int32_t>(NoteType::SwitchSwipeTop) &&
            t <= static_cast<int32_t>(NoteType::SwitchSwipeRight))
            _noteTypes.insert("Switch");
        else
            _noteTypes.insert(engine::EnumName(note->Type));
    }
}

void NotesSpawner::Initialized(std::shared_ptr<SongData> song) {
    float length = 0.0f;
    if (song && song->Music)
        length = song->Music->length();
    else
        MyDebug::LogWarning("NotesSpawner: the song has no clip, its length reads 0");
    Initialized(std::move(song), length);
}

void NotesSpawner::Run(float latency) {
    _isRunning = true;
    _elapseTime = 0.0f;
    _elapseTimeFromLastNote = 0.0f;
    _lastAudioTime = latency;
}

void NotesSpawner::MyUpdate(float curAudioTime) {
    if (!_isRunning) return;
    if (_isUsingDeltaTime) {
        SimulationTime(engine::Time::deltaTime());
        return;
    }
    const float delta = curAudioTime - _lastAudioTime;
    if (!(delta >= 0.0f)) {
        // The playback position went back (a clip that ended reports its start). The clock
        // never runs backwards: it goes on by frame time, so the song still reaches its end.
        if (!_loggedBackwardTime) {
            MyDebug::LogWarning("NotesSpawner: playback time went back from " + std::to_string(_lastAudioTime) +
                                " to " + std::to_string(curAudioTime) + ", advancing by frame time");
            _loggedBackwardTime = true;
        }
        SimulationTime(engine::Time::deltaTime());
        return;
    }
    SimulationTime(delta);
    _lastAudioTime = curAudioTime;
}

void NotesSpawner::SimulationTime(float deltaTime) {
    if (!(deltaTime >= 0.0f)) deltaTime = 0.0f;
    _newNotesInFrame.clear();
    if (_consumedIndex >= _length) {
        _elapseTimeFromLastNote += deltaTime;
        if (_elapseTimeFromLastNote > IDLE_END_SECONDS) _forceEndWinGame = true;
    } else {
        _elapseTimeFromLastNote = 0.0f;
    }
    _hasActionInFrame = false;
    _elapseTime += deltaTime;

    int32_t i = _consumedIndex;
    for (; i < _length; ++i) {
        ConfigNote* note = NoteAt(i);
        // Finished notes are never released again; skipped ones never at all.
        if (!note || note->Finished || note->Skipped) continue;
        if (note->AppearTime > _elapseTime) break;
        _hasActionInFrame = true;
        _consumedIndex = i + 1;
        note->AppearTimeLate = _elapseTime - note->AppearTime;
        _newNotesInFrame.push_back(note);
    }
    // Finished notes passed over before the stopping note are consumed too.
    if (i < _length && _hasActionInFrame) _consumedIndex = i;
}

bool NotesSpawner::IsBeforeWinGameADuration() {
    if (_alreadyTriggerTimeBeforeWin) return false;
    if (_winGameAt < _elapseTime + _triggerTimeBeforeWin) {
        _alreadyTriggerTimeBeforeWin = true;
        return true;
    }
    return false;
}

ConfigNote* NotesSpawner::SeekToPerfectTimeOfNote(int32_t noteID) {
    ConfigNote* note = _song ? _song->GetNote(noteID) : nullptr;
    SkipNotesBefore(noteID);
    return note;
}

void NotesSpawner::SkipNotesBefore(int32_t noteID) {
    for (int32_t i = 0; i < _length; ++i) {
        ConfigNote* note = NoteAt(i);
        if (!note || note->ID != noteID) continue;
        _consumedIndex = i;
        // A note due at the same moment is released again with it.
        ConfigNote* before = NoteAt(i - 1);
        if (before && std::fabs(before->AppearTime - note->AppearTime) <= SAME_MOMENT) _consumedIndex = i - 1;
        break;
    }
    _elapseTime = 0.0f;
    _lastAudioTime = 0.0f;
}

void NotesSpawner::SeekSecondsFromBegin(float seconds) {
    for (int32_t i = 0; i < _length; ++i) {
        ConfigNote* note = NoteAt(i);
        if (note && note->AppearTime >= seconds) {
            _consumedIndex = i;
            break;
        }
    }
    _elapseTime = 0.0f;
    _lastAudioTime = 0.0f;
}
