// The in-game controller's part in the tap and swipe tutorials: the tutorial song's load and
// set-up, the step machine of the tap tutorial, the swipe tutorial's rules, and the hand-over
// to the real song in the same scene once the tutorial is over.
#include <cmath>
#include <string>
#include <vector>

#include "base/core/MyDebug.h"
#include "base/quality/IOSSilentModeSoundCache.h"
#include "common/InGameMessageType.h"
#include "content/CfgSong.h"
#include "content/ChartBytes.h"
#include "content/ConfigNote.h"
#include "content/ConfigNotes.h"
#include "content/providers/EmbedSongAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/EnumTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/core/Timers.h"
#include "gameplay/effects/ActionPhaseSoundFXManager.h"
#include "gameplay/input/NoteViewsManager.h"
#include "gameplay/notes/NoteViewBase.h"
#include "gameplay/play/AP_SwipeTutorialMsgData.h"
#include "gameplay/play/AP_TutorialMsgData.h"
#include "gameplay/play/ActionPlaySettings.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/play/PlayingSong.h"
#include "gameplay/play/SongData.h"
#include "gameplay/scene/GameRunTime.h"
#include "gameplay/scene/NBLiteManager.h"
#include "gameplay/scene/OnNoteEndHoldTrigger.h"
#include "gameplay/scene/OnNoteSwipeTrigger.h"
#include "gameplay/scene/OnNoteTapTrigger.h"
#include "gameplay/tutorial/EmbedTutorialSong.h"
#include "gameplay/tutorial/TapOnFocus.h"
#include "gameplay/tutorial/TapOnFocusTutorial.h"

namespace {

const char* TutorialType(const PlaySession& session) {
    return session.IsRunning_TapTutorial() ? "tap_tutorial" : "swipe_tutorial";
}

}  // namespace

// ---- the tutorial's song ----

void NBLiteManager::StartTutorialPlay() {
    const bool isTap = _session->IsRunning_TapTutorial();
    engine::WeakRef<NBLiteManager> self = this;
    _tutorialSong = EmbedTutorialSong::Load(
        isTap,
        [self](std::shared_ptr<SongAsset> asset) {
            if (NBLiteManager* controller = self.get()) controller->OnTutorialSongLoaded(asset);
        },
        [self](const std::string& why) {
            if (NBLiteManager* controller = self.get()) controller->OnTutorialSongFailed(why);
        });
    _seams.analytics->LogTutorialStart(TutorialType(*_session));
}

void NBLiteManager::OnTutorialSongLoaded(const std::shared_ptr<SongAsset>& asset) {
    const std::shared_ptr<PlayingSong>& playing = GlobalSharedData::PlayingSong;
    if (!playing || !playing->CfgSong) {
        OnTutorialSongFailed("no playing song to take the stage speeds from");
        return;
    }
    _session->actionPhaseTutorialStep = ActionPhaseTutorialStep::Step1_Tap_FocusAtNote0;
    // The tutorial's chart ships as CSV text and is read as it is.
    const std::string& csv = *asset->csv;
    const float baseSpeed = std::fabs(_settings ? _settings->baseVelocity.z : ActionPlaySettings{}.baseVelocity.z);
    auto chart = std::make_shared<ConfigNotes>(ChartBytes::CsvText({csv.begin(), csv.end()}), baseSpeed,
                                               playing->CfgSong->GetSpeedRates(), 0.0f);
    if (!chart->IsValid() || chart->Records.empty()) {
        OnTutorialSongFailed(std::string(EmbedTutorialSong::Address(_session->IsRunning_TapTutorial())) +
                             ": the chart has no playable notes");
        return;
    }
    if (!SetUpPlay(playing->CfgSong, asset->mp3, chart)) {
        OnTutorialSongFailed("the play could not be set up with the tutorial song");
        return;
    }
    if (TapOnFocusTutorial* tutorial = _tapOnFocusTutorial.get()) tutorial->Show(_session);
}

void NBLiteManager::OnTutorialSongFailed(const std::string& why) {
    // Without its song the tutorial cannot run; the player still gets the song they chose.
    MyDebug::Error("Tutorial song unavailable (" + why +
                   "); the play goes on with the real song, without the tutorial");
    if (_tutorialSong.IsValid()) _tutorialSong.Release();
    _session->RemoveTutorialInfo();
    if (TapOnFocusTutorial* tutorial = _tapOnFocusTutorial.get()) engine::Object::Destroy(tutorial->gameObject());
    SetUpPlayingSong();
}

// ---- the tap tutorial ----

void NBLiteManager::HaltTutorialNote(NoteViewBase* noteView) {
    ConfigNote* note = noteView ? noteView->Data() : nullptr;
    _curMissingNoteView = noteView;
    _movedNote.reset();
    if (note) _movedNote = MovedNote{note->ID, note->IsSwipe()};
    if (GameRunTime* runTime = _gameRunTime.get()) runTime->Pause(true, true, false);
    MoveBackCompleted(0.0f, true, ContinueReason::TUTORIAL);
}

std::string NBLiteManager::TutorialKeyHint(NoteViewBase* reported) const {
    // The note the text asks for: the one waiting on the line, else the one that reported.
    NoteViewBase* view = reported;
    if (_phase == PlayPhase::WaitingForTap)
        if (const GameRunTime* runTime = _gameRunTime.get())
            if (const ::NoteViewsManager* views = runTime->NoteViewsManager())
                if (NoteViewBase* earliest = views->GetEarliestNote()) view = earliest;
    const ConfigNote* note = view ? view->Data() : nullptr;
    return note ? KeyHintOf(*note) : std::string();
}

void NBLiteManager::OnReceivedTutorialAction(const AP_TutorialMsgData& message) {
    if (!_session->IsRunning_TapTutorial()) return;
    using S = ActionPhaseTutorialStep;
    TapOnFocusTutorial* prompt = _tapOnFocusTutorial.get();
    const auto tapInSeconds = [prompt] {
        if (prompt) prompt->ShowTextTapInSeconds();
    };
    const auto tapNow = [this, prompt, &message] {
        if (!prompt) return;
        prompt->SetKeyHint(TutorialKeyHint(message.noteView));
        prompt->ShowTextTapNow();
    };
    const auto tapTilesOnPerfect = [this, prompt, &message] {
        if (!prompt) return;
        prompt->SetKeyHint(TutorialKeyHint(message.noteView));
        prompt->ShowTextTapTileOnPerfect();
    };
    const auto endTutorial = [this, prompt] {
        if (prompt) prompt->HideAllTexts();
        HideTutorial();
    };
    S& step = _session->actionPhaseTutorialStep;
    const S was = step;
    switch (step) {
        case S::Step1_Tap_FocusAtNote0:
            // Only at the first step do the message's valid steps count: the resume prompt's
            // show, sent while the first note is set back on the line, meets this step.
            if (!message.IsValidStep(step)) return;
            if (message.isTap) {
                tapInSeconds();
                step = S::Step3_Tap_TapInSeconds_1;
            } else {
                HaltTutorialNote(message.noteView);
                tapNow();
                if (ActionPhaseSoundFXManager* sfx = _soundFXManager.get()) sfx->Play_TapNow();
                step = S::Step2_Tap_TapInPerfect;
            }
            break;
        case S::Step2_Tap_TapInPerfect:
            tapInSeconds();
            step = S::Step3_Tap_TapInSeconds_1;
            break;
        case S::Step3_Tap_TapInSeconds_1:
            tapNow();
            step = S::Step4_Tap_TapTilesOnPerfect_1;
            break;
        case S::Step4_Tap_TapTilesOnPerfect_1:
            if (message.isTap) {
                tapInSeconds();
                step = S::Step6_Tap_TapNow_2;
            } else {
                tapTilesOnPerfect();
                step = S::Step5_Tap_TapInSeconds_2;
            }
            break;
        case S::Step5_Tap_TapInSeconds_2:
            tapInSeconds();
            step = S::Step6_Tap_TapNow_2;
            break;
        case S::Step6_Tap_TapNow_2:
            tapNow();
            step = S::Step7_Tap_TapTilesOnPerfect_2;
            break;
        case S::Step7_Tap_TapTilesOnPerfect_2:
            if (message.isTap) {
                endTutorial();
            } else {
                tapTilesOnPerfect();
            }
            step = S::Step8_Tap_TappedFinishedStage;
            break;
        case S::Step8_Tap_TappedFinishedStage:
            endTutorial();
            break;
        default:
            return;
    }
    if (step != was)
        MyDebug::ActionPhase("Tap tutorial: ",
                             engine::EnumName(was) + " -> " + engine::EnumName(step) + " (" + message.text + ")");
}

// ---- the swipe tutorial ----

void NBLiteManager::OnReceivedSwipeTutorialAction(const AP_SwipeTutorialMsgData& message) {
    if (!_session->IsRunning_SwipeTutorial()) return;
    const int32_t good = _session->perfect + _session->perfectPlus;
    MyDebug::Log("Tutorial Swipe: " + engine::EnumName(message.action) + ", " + std::to_string(good));
    TapOnFocusTutorial* prompt = _tapOnFocusTutorial.get();
    ActionPhaseSoundFXManager* sfx = _soundFXManager.get();
    switch (message.action) {
        case SwipeTutorialAction::Missing:
            if (prompt) prompt->SetKeyHint(TutorialKeyHint(nullptr));
            if (prompt) prompt->ShowTextSwipeInArrowDirection();
            if (sfx) sfx->Play_TapNow();
            break;
        case SwipeTutorialAction::GotRightSwipe:
            if (good < 3) {
                if (prompt) prompt->ShowTextGetReady();
            } else {
                if (prompt) prompt->HideAllTexts();
                HideTutorial();
            }
            break;
        case SwipeTutorialAction::ReachedPerfectLine:
            if (good > 1) break;
            HaltTutorialNote(message.noteView);
            if (prompt) prompt->SetKeyHint(TutorialKeyHint(nullptr));
            if (prompt) prompt->ShowTextSwipeInArrowDirection();
            if (sfx) sfx->Play_TapNow();
            break;
    }
}

// ---- the end of a tutorial and the real song ----

void NBLiteManager::HideTutorial() {
    // Decided once: a later tutorial message must not ask for the real song a second time.
    if (_tutorialEnding || !IsRunningTutorial()) return;
    _tutorialEnding = true;
    // Done is done: whatever becomes of the real song, this player is not taught to tap again.
    if (_session->IsRunning_TapTutorial()) _tapTutorialDone = true;
    MyDebug::Log("HIDE TUTORIAL");
    EndSwipeTutorial();
    engine::Timers::Set(this, HIDE_TUTORIAL_DELAY, this, &NBLiteManager::HideTutorialPrompt);
}

void NBLiteManager::EndSwipeTutorial() {
    if (!_session->isSwipeFailToPerfectLine) return;
    _seams.progress->SetIsShowedSwipeANoteTutorial(true);
    ShowPauseButton(true);
}

void NBLiteManager::HideTutorialPrompt() {
    if (TapOnFocusTutorial* tutorial = _tapOnFocusTutorial.get()) {
        tutorial->HideTutorial();
    } else {
        // Without the prompt nothing would ask for the real song.
        engine::Messenger::Send(InGameMessageType::AP_END_SHORT_TUTORIAL, {},
                                TapOnFocusTutorial::END_SHORT_TUTORIAL_DELAY);
    }
    _seams.analytics->LogTutorialEnd(TutorialType(*_session), 2, "end_complete_tutorial");
}

void NBLiteManager::OnEndShortTutorial() {
    if (!IsRunningTutorial()) return;
    const bool wasSwipeTutorial = _session->IsRunning_SwipeTutorial();
    _session->RemoveTutorialInfo();
    // The swipe tutorial is over and marked shown: the real song's missed swipe notes end as
    // any miss does, instead of coming back to the line with the tutorial's hint.
    if (wasSwipeTutorial) _session->isSwipeFailToPerfectLine = false;
    const std::shared_ptr<PlayingSong>& playing = GlobalSharedData::PlayingSong;
    MyDebug::Log("end tutorial");
    if (!playing || !playing->CfgSong || !playing->CsvNotes) {
        MyDebug::Error("NBLiteManager: no playing song after the tutorial; back home");
        _seams.navigation->GoHome(GO_HOME_DELAY);
        return;
    }
    std::shared_ptr<engine::AudioClip> clip = playing->Clip;
    if (clip && clip->IsLoaded() && clip->length() != 0.0f) {
        MyDebug::Log("end tutorial, clip=" + clip->name() + ", length=" + std::to_string(clip->length()));
    } else {
        MyDebug::Log("clip is invalid. reload it");
        clip = IOSSilentModeSoundCache::RestoreAudioClip("song");
        if (!clip || clip->length() <= 0.0f) {
            // Nothing to play the real song with: the play cannot go on, so it ends at home
            // rather than with a song that is over before it starts.
            MyDebug::Error("NBLiteManager: the song's audio is missing after the tutorial; back home");
            _seams.navigation->GoHome(GO_HOME_DELAY);
            return;
        }
        playing->Clip = clip;
    }
    GameRunTime* runTime = _gameRunTime.get();
    if (!runTime) return;
    runTime->Initialized(playing->CfgSong, std::make_shared<SongData>(playing->CsvNotes, clip), _session, _referee);
    runTime->Pause(true, true, false);
    // The real song's stage notes are counted afresh.
    if (OnNoteTapTrigger* tap = _noteTapTrigger.get()) tap->ResetStageNoteIds();
    if (OnNoteEndHoldTrigger* endHold = _noteEndHoldTrigger.get()) endHold->ResetStageNoteIds();
    if (OnNoteSwipeTrigger* swipe = _noteSwipeTrigger.get()) swipe->ResetStageNoteIds();
    engine::Timers::Set(this, REAL_SONG_RUN_DELAY, this, &NBLiteManager::RunRealSong);
}

void NBLiteManager::RunRealSong() {
    GameRunTime* runTime = _gameRunTime.get();
    if (!runTime || IsOver()) return;
    if (::NoteViewsManager* views = runTime->NoteViewsManager()) {
        views->ResetPosition();
        views->ReleaseAllActiveNotes();
    }
    // Whatever the tutorial song's last notes left pending (a miss being decided, the resume
    // prompt waiting) ends with it: the real song starts running.
    engine::Timers::Cancel(this, &NBLiteManager::OnMissTimer);
    _referee->SetBackOnLine(0);
    if (TapOnFocus* resume = _tapOnFocus.get(); resume && resume->IsShown()) resume->Hide();
    runTime->Run();
    if (_phase != PlayPhase::Running) {
        MyDebug::Log("Play: " + engine::EnumName(_phase) + " -> Running (the real song after the tutorial)");
        _phase = PlayPhase::Running;
    }
}
