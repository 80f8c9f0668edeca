/*
 * Runs the reveal as a chain of tweens and routines. The page starts the ring and the score
 * together; the end of the count starts the medal step, if the prize is a medal, and the new-best
 * step, which leads on to EndAnim. There the closing moves come first, then the fade, and the end
 * of the fade closes the page. ResetReveal must come before a new run, as it cuts the old chain
 * and clears its flags.
 */
#include "screens/result/FXResult1.h"

#include <algorithm>

#include "engine/core/Await.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/result/DialogResult1.h"
#include "shell/UIAudioManager.h"

namespace {

void KillTween(engine::TweenPtr& tween) {
    if (tween) tween->Kill();
    tween.reset();
}

}  // namespace

// Tweens and routines stop first, so that no step of an earlier reveal can write over the values
// reset below. Alpha returns to 1 because the closing fade leaves it at 0.
void FXResult1::ResetReveal() {
    KillAll();
    StopAllRoutines();
    _checkPoint.clear();
    _nextCheckpoint = 0;
    _scoreShown = 0;
    _medalLook = false;
    _medalShown = false;
    _newBestDone = false;
    _closing = false;
    SetFill(0.0f);
    if (auto* group = _canvasGroup.get()) group->alpha = 1.0f;
}

void FXResult1::SetFill(float fill) {
    _fill = std::clamp(fill, 0.0f, 1.0f);
    if (auto* image = img_starfill.get()) image->SetFillAmount(_fill);
}

// The count can jump: if one frame takes the star ring from 0.1 to 0.4, it goes from 1 to 3 and
// the page is told 3 once. A call that adds none returns early, so the repeat on completion makes
// no extra sound.
void FXResult1::LightReached(float fill) {
    const int reached = DialogResult1::CheckpointsPassed(fill, _checkPoint);
    if (reached <= _nextCheckpoint) return;
    _nextCheckpoint = reached;
    if (auto* page = _dialogResult1.get()) page->ParseStars(_nextCheckpoint);
    PlayClip(_audioClips.starAppear);
}

void FXResult1::ProgressBarRunning(float ratioTarget, int32_t /*pointTarget*/, std::vector<float> checkPoint,
                                   float duration) {
    KillTween(_ringTween);
    // Must be in place before the tween starts, since its steps compare the ring with it.
    _checkPoint = std::move(checkPoint);
    _nextCheckpoint = 0;
    SetFill(0.0f);
    engine::WeakRef<FXResult1> self(this);
    _ringTween = engine::Tweens::Value(0.0f, ratioTarget, duration, [self](float r) {
        if (!self) return;
        self->SetFill(r);
        self->LightReached(r);
    });
    // The end is set from the target, not from the last step: a long last frame (or a zero
    // duration) still leaves the ring at its stop with every checkpoint on the way lit.
    _ringTween->SetEase(engine::Ease::OutSine)->SetTarget(this, this)->OnComplete([self, ratioTarget] {
        if (!self) return;
        self->SetFill(ratioTarget);
        self->LightReached(ratioTarget);
    });
}

void FXResult1::ScoreRunning(int32_t scoreTarget, Prize prize, bool isBestScore, float duration) {
    KillTween(_scoreTween);
    _medalLook = prize > Prize::Star_5;
    engine::WeakRef<FXResult1> self(this);
    auto write = [self](int32_t v) {
        if (!self) return;
        self->_scoreShown = v;
        if (auto* page = self->_dialogResult1.get()) {
            if (self->_medalLook) {
                page->SetScoreMaster(v);
            } else {
                page->SetScoreStudent(v);
            }
        }
    };
    _scoreTween = engine::Tweens::Value(0, scoreTarget, duration, write);
    _scoreTween->SetEase(engine::Ease::OutSine)
        ->SetTarget(&_scoreShown, this)
        ->OnComplete([self, write, scoreTarget, duration, isBestScore] {
            if (!self) return;
            write(scoreTarget);
            // With a duration of 2 s, t is 0.4: the medal appears 0.4 s after the count ends and
            // its second sound plays at 0.8 s. The new-best step then waits 1.4 s, so it follows
            // both.
            float t = duration / 5.0f;
            if (self->_medalLook) {
                engine::StartRoutine(self.get(), self->MedalRoutine(t));
                t += 1.0f;
            }
            engine::StartRoutine(self.get(), self->NewBestRoutine(t, isBestScore));
        });
}

engine::Routine FXResult1::MedalRoutine(float t) {
    PlayClip(_audioClips.medalAppear1);
    co_await engine::WaitForSeconds(t);
    if (auto* page = _dialogResult1.get()) page->OnPrize();
    _medalShown = true;
    if (auto* medal = _animators.medalAppear.get()) {
        // The medal's appear state: a pop from nothing with an overshoot.
        medal->SetLocalScale({0.2f, 0.2f, 1.0f});
        engine::Tweens::Scale(medal, 1.0f, 0.35f)->SetEase(engine::Ease::OutBack);
    }
    co_await engine::WaitForSeconds(t);
    PlayClip(_audioClips.medalAppear2);
}

engine::Routine FXResult1::NewBestRoutine(float t, bool isBestScore) {
    co_await engine::WaitForSeconds(t);
    if (auto* page = _dialogResult1.get()) page->OnNewBest();
    _newBestDone = true;
    co_await engine::WaitForSeconds(0.2f);
    if (isBestScore) {
        PlayClip(_audioClips.newBestAppear);
        co_await engine::WaitForSeconds(1.0f);
    }
    co_await engine::WaitForSeconds(1.0f);
    EndAnim();
}

void FXResult1::EndAnim() {
    // A second call would start the moves and the fade again.
    if (_closing) return;
    _closing = true;
    if (auto* go = _objectsHidden.txtSigner.get()) go->SetActive(false);
    if (auto* go = _objectsHidden.avatarGroup.get()) go->SetActive(false);

    engine::WeakRef<FXResult1> self(this);
    // Gives null for a missing rect. The move starts from the current height and sets x to 0;
    // _moves keeps the tween so that KillAll can stop it.
    auto move = [this](engine::RectTransform* rect, float y) -> engine::TweenPtr {
        if (!rect) return nullptr;
        engine::WeakRef<engine::RectTransform> weak(rect);
        auto tween = engine::Tweens::Value(rect->anchoredPosition().y, y, MOVE_DURATION, [weak](float v) {
            if (weak) weak->SetAnchoredPosition({0.0f, v});
        });
        tween->SetEase(engine::Ease::OutSine)->SetTarget(rect, rect);
        _moves.push_back(tween);
        return tween;
    };
    move(_rectObjectsTransition.textSongName.get(), TITLE_Y);
    move(_rectObjectsTransition.fiveStars.get(), STARS_Y);
    auto fadeAfter = [self] {
        if (!self) return;
        engine::CanvasGroup* group = self->_canvasGroup.get();
        auto close = [self] {
            if (!self) return;
            if (auto* page = self->_dialogResult1.get()) page->Close();
        };
        // With nothing to fade, the page closes at once.
        if (!group) {
            close();
            return;
        }
        engine::WeakRef<engine::CanvasGroup> weakGroup(group);
        self->_tweenFadeOut = engine::Tweens::Fade(
            group, group, [weakGroup] { return weakGroup ? weakGroup->alpha : 0.0f; },
            [weakGroup](float a) {
                if (weakGroup) weakGroup->alpha = a;
            },
            0.0f, FADE_DURATION);
        self->_tweenFadeOut->OnComplete(close);
    };
    // The score's move stands for all three, as they share one duration, so Close comes about 1.3
    // s after this call. With no score group the fade starts at once and the page still closes.
    if (engine::TweenPtr score = move(_rectObjectsTransition.groupScore.get(), SCORE_Y)) {
        score->OnComplete(fadeAfter);
    } else {
        fadeAfter();
    }
}

void FXResult1::PlayClip(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip && UIAudioManager::IsInstanceValid()) UIAudioManager::Instance()->PlayOneShot(clip);
}

void FXResult1::KillAll() {
    KillTween(_ringTween);
    KillTween(_scoreTween);
    KillTween(_tweenFadeOut);
    for (auto& tween : _moves) KillTween(tween);
    _moves.clear();
}

void FXResult1::OnDestroy() {
    KillAll();
}
