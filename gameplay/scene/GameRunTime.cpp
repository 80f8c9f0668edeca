/*
 * Drives a play from the audio's position, so notes follow what is heard. Initialized comes first,
 * giving the spawner, note views and audio source their song; Run then starts them together. While
 * running, Update passes the source's time to FrameStep, which releases notes, fades the music and
 * finally calls WinGame. Pause and Resume switch `_isRunning`, which gates Update but not a direct
 * call to FrameStep. The scene parts are weak references, tested before use.
 */
#include "gameplay/scene/GameRunTime.h"

#include <algorithm>
#include <map>
#include <string>

#include "base/core/MyDebug.h"
#include "base/pools/SimpleObjectPooler.h"
#include "common/InGameMessageType.h"
#include "content/CfgSong.h"
#include "content/ConfigNote.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Messenger.h"
#include "gameplay/input/NoteTapInput.h"
#include "gameplay/input/NoteViewsManager.h"
#include "gameplay/play/ActionPhaseMusic.h"
#include "gameplay/play/NotesSpawner.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/play/SongData.h"
#include "gameplay/play/rules/ScoreFormulaV2.h"

namespace {

engine::AudioSource* SourceOf(const engine::WeakRef<ActionPhaseMusic>& music) {
    return music ? music->AudioSource() : nullptr;
}

}  // namespace

void GameRunTime::Initialized(std::shared_ptr<CfgSong> cfgSong, std::shared_ptr<SongData> song,
                              std::shared_ptr<PlaySession> session, std::shared_ptr<Referee> referee) {
    if (!song) {
        MyDebug::Error("GameRunTime.Initialized without a song");
        return;
    }
    NotesSpawner* spawner = _noteSpawner.get();
    const float clipLength = song->Music ? song->Music->length() : 0.0f;
    if (spawner) spawner->Initialized(song, clipLength);
    ScoreFormulaV2::Initialize(song->Notes, cfgSong ? static_cast<float>(cfgSong->Bpm) : 0.0f,
                               cfgSong ? cfgSong->Difficulty : Difficulty::None);
    ::NoteViewsManager* manager = _noteViewsManager.get();
    if (manager) manager->Initialized(cfgSong, session, std::move(referee));
    if (engine::AudioSource* source = SourceOf(_music)) {
        source->SetClip(song->Music);
        // Matches the level from which Run starts its fade, 0.1 up to 1.0 over 0.5 s, so the music
        // begins without a jump in volume.
        source->SetVolume(0.1f);
        source->SetTime(0.0f);
    }
    // The last element is taken as the latest note, which relies on the notes being in time order.
    // For a tutorial or an empty chart the field keeps its value, 0 at first.
    if (!(session && session->IsRunningTutorial()) && !song->Notes.empty() && song->Notes.back())
        _lastNotePerfectTime = song->Notes.back()->PerfectTime;
    // The views are made in advance for the chart's notes only: no more of a kind than its notes
    // can have on screen at once (a kind the chart does not have gets none), up to the pool's
    // amount. A tutorial holds its notes on the line until they are tapped, so there every note
    // of a kind may be on screen together.
    if (manager)
        if (SimpleObjectPooler* pooler = manager->_pooler.get()) {
            // Views to make for each pool tag. A tutorial with five notes of one tag asks for
            // five; notes without a tag add nothing.
            std::map<std::string, int, std::less<>> viewsOfTag;
            if (session && session->IsRunningTutorial()) {
                for (const ConfigNote* note : song->Notes)
                    if (note)
                        if (const std::string* tag = ::NoteViewsManager::PoolTagOf(*note)) ++viewsOfTag[*tag];
            } else {
                viewsOfTag = manager->ViewsInUseAtOnce(song->Notes);
            }
            pooler->Initialize(viewsOfTag);
        }
}

void GameRunTime::Run() {
    _isRunning = true;
    if (NotesSpawner* spawner = _noteSpawner.get()) spawner->Run(0.0f);
    if (engine::AudioSource* source = SourceOf(_music)) source->Play();
    if (ActionPhaseMusic* music = _music.get()) music->SmoothVolume(0.1f, 1.0f, 0.5f);
    if (::NoteViewsManager* manager = _noteViewsManager.get()) manager->Run();
    NoteTapInput::ResetFingers(-1);
}

void GameRunTime::Update() {
    if (!_isRunning) return;
    engine::AudioSource* source = SourceOf(_music);
    FrameStep(source ? source->time() : 0.0f);
}

void GameRunTime::FrameStep(float audioTime) {
    NotesSpawner* spawner = _noteSpawner.get();
    if (!spawner) return;
    // Must run before NewNotesInFrame is read below: this call moves the spawner to the new time
    // and so decides which notes the frame releases.
    spawner->MyUpdate(audioTime);
    if (::NoteViewsManager* manager = _noteViewsManager.get()) manager->GenerateNewNotes(spawner->NewNotesInFrame());
    if (spawner->IsBeforeWinGameADuration())
        if (ActionPhaseMusic* music = _music.get()) {
            // The fade starts from the present volume, so it does not jump if an earlier fade has
            // not finished.
            const engine::AudioSource* source = music->AudioSource();
            music->SmoothVolume(source ? source->volume() : 1.0f, 0.0f, 0.5f);
        }
    // Checked last, so the frame's new notes are handed over before winning pauses the note views.
    if (spawner->IsWinGame()) WinGame();
}

// With `pauseAudio` false the music plays on while Update stands still, so no new notes are
// released until Resume.
void GameRunTime::Pause(bool pauseAudio, bool disableInput, bool playMissingNotTapAni) {
    _isRunning = false;
    if (::NoteViewsManager* manager = _noteViewsManager.get()) manager->Pause(disableInput, playMissingNotTapAni);
    if (pauseAudio)
        if (engine::AudioSource* source = SourceOf(_music)) source->Pause();
    NoteTapInput::ResetFingers(-1);
}

void GameRunTime::Resume(bool fromContinue) {
    _isRunning = true;
    if (::NoteViewsManager* manager = _noteViewsManager.get()) manager->Resume();
    if (engine::AudioSource* source = SourceOf(_music)) {
        // A source that is still playing, as after a pause that left the audio alone, only gets
        // UnPause; a stopped one, or a continue, needs Play.
        if (fromContinue || !source->isPlaying())
            source->Play();
        else
            source->UnPause();
    }
    if (ActionPhaseMusic* music = _music.get()) music->SmoothVolume(0.0f, 1.0f, 0.25f);
    NoteTapInput::ResetFingers(-1);
}

void GameRunTime::WinGame() {
    // Pausing first clears `_isRunning`, so the listeners find play stopped and Update cannot
    // reach the win a second time.
    Pause(true, true, false);
    engine::Messenger::Send(InGameMessageType::WIN_GAME);
}

// The spawner moves first and supplies the note whose time places the audio. With a lead of 2 s, a
// note at 10 s puts the audio at 8 s, and one at 1.5 s is held at 0. An unknown id leaves the
// audio where it was.
ConfigNote* GameRunTime::SeekToPerfectTimeOfNote(int32_t noteID, float continuePlaybackTime) {
    NotesSpawner* spawner = _noteSpawner.get();
    ConfigNote* note = spawner ? spawner->SeekToPerfectTimeOfNote(noteID) : nullptr;
    if (!note) {
        MyDebug::Error("SeekToPerfectTimeOfNote: no note " + std::to_string(noteID));
        return nullptr;
    }
    if (engine::AudioSource* source = SourceOf(_music))
        source->SetTime(std::max(0.0f, note->PerfectTime - continuePlaybackTime));
    return note;
}

// Spawner and audio get the same value so that they stay in step. It is not clamped here, so the
// caller passes a time inside the song.
void GameRunTime::SeekSecondsFromBegin(float seconds) {
    if (NotesSpawner* spawner = _noteSpawner.get()) spawner->SeekSecondsFromBegin(seconds);
    if (engine::AudioSource* source = SourceOf(_music)) source->SetTime(seconds);
}

float GameRunTime::GetSongLength() const {
    const engine::AudioSource* source = SourceOf(_music);
    // Answers 0 when the source has no clip yet, as before Initialized.
    return source && source->clip() ? source->clip()->length() : 0.0f;
}

float GameRunTime::GetCurrentAudioTime() const {
    const engine::AudioSource* source = SourceOf(_music);
    return source ? source->time() : 0.0f;
}

bool GameRunTime::IsSpawnedLastNote() const {
    const NotesSpawner* spawner = _noteSpawner.get();
    return spawner && spawner->IsSpawnedLastNote();
}
