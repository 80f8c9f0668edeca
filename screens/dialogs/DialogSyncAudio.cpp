/*
 * Leads the player through three pages, start, calibration and done, with one of them active at a
 * time. Shown silences the home music and remembers whether it played; the view's callback brings
 * the chosen milliseconds to OnTouchDone, which stores them. Both ways out, the timer and the back
 * button, end in ResumeMusicAndHide.
 */
#include "screens/dialogs/DialogSyncAudio.h"

#include "engine/core/GameObject.h"
#include "engine/core/Timers.h"
#include "engine/core/World.h"
#include "gameplay/latency/LatencyDetectorAIv2.h"
#include "gameplay/latency/SyncAudioView.h"
#include "screens/kit/DialogSounds.h"
#include "shell/HomeAudioManager.h"

namespace {

HomeAudioManager* HomeMusic() {
    return engine::World::Get().FindObjectOfType<HomeAudioManager>();
}

}  // namespace

void DialogSyncAudio::Shown() {
    HomeAudioManager* music = HomeMusic();
    // Asked before Stop, since afterwards the answer would no longer tell whether there was music
    // to resume.
    _canResumeMusic = music && music->IsPlaying();
    if (music) music->Stop(-1.0f);
    ShowOnly(_stateStart);
    FadeIn(SHOW_FADE);
}

void DialogSyncAudio::ShowOnly(const engine::WeakRef<engine::GameObject>& page) {
    // Pages are told apart by the address of the member, so the argument must be _stateStart,
    // _stateSync or _stateDone itself; a copy would match none and hide all three.
    for (const auto* p : {&_stateStart, &_stateSync, &_stateDone})
        if (engine::GameObject* g = p->get()) g->SetActive(p == &page);
}

void DialogSyncAudio::OnTouchStart() {
    DialogSounds::Click();
    if (SyncAudioView* view = _view.get()) {
        engine::WeakRef<DialogSyncAudio> self(this);
        view->Setup(SyncAudioView::Data{[self](int ms) {
            if (DialogSyncAudio* dialog = self.get()) dialog->OnTouchDone(ms);
        }});
    }
    ShowOnly(_stateSync);
}

void DialogSyncAudio::OnTouchDone(int latencyInMilliseconds) {
    LatencyDetectorAIv2::SetUserLatencyInMilliseconds(latencyInMilliseconds);
    ShowOnly(_stateDone);
    engine::Timers::Set(this, DONE_CLOSE_DELAY, this, &DialogSyncAudio::ResumeMusicAndHide);
}

void DialogSyncAudio::OnTouchGetBack() {
    DialogSounds::Click();
    ResumeMusicAndHide();
}

void DialogSyncAudio::ResumeMusicAndHide() {
    // Leaving by the back button on the done page must not leave the two-second close
    // pending: it would close the dialog's next opening.
    engine::Timers::Cancel(this, &DialogSyncAudio::ResumeMusicAndHide);
    if (_canResumeMusic)
        if (HomeAudioManager* music = HomeMusic()) music->Resume();
    Close();
}

void DialogSyncAudio::OnKeyBack() {
    OnTouchGetBack();
}
