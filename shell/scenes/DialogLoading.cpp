/*
 * Runs the loading overlay from opening to fade-out. Show cancels any earlier hide, resets
 * progress through OnEnable and starts the audio; DelayThenHide later leads through BeginHide to
 * switching the object off, and OnDisable announces that. Two progress sources feed the picture:
 * steps reported through SetProcess and the timed fill of the LoadingProgressBar. Changes in
 * either go through RefreshLook, which draws the one that is further along. The alpha tween and
 * the audio tween are kept in members so that a new fade can kill the one before it.
 */
#include "shell/scenes/DialogLoading.h"

#include <algorithm>
#include <cmath>

#include "base/dialogs/DialogArt.h"
#include "base/ui/FXController.h"
#include "common/InGameMessageType.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/core/Timers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "shell/ShellAnalytics.h"
#include "shell/scenes/LoadingProgressBar.h"
#include "shell/scenes/ShellLook.h"

namespace {
std::string PercentLabel(int percent) {
    return "Loading " + std::to_string(percent) + "%";
}
}  // namespace

void DialogLoading::Awake() {
    // Components already on the object are reused, and missing ones are added. This has to come
    // before BuildLook, which hooks into the progress bar.
    _progressBar = gameObject()->GetComponent<LoadingProgressBar>();
    if (!_progressBar) _progressBar = gameObject()->AddComponent<LoadingProgressBar>();
    _audioSource = gameObject()->GetComponent<engine::AudioSource>();
    if (!_audioSource) _audioSource = gameObject()->AddComponent<engine::AudioSource>();
    // Playback is started by PlayStartAudio, which first sets the volume to 0 for the fade-in.
    if (_audioSource) _audioSource->SetPlayOnAwake(false);
    BuildLook();
}

void DialogLoading::BuildLook() {
    engine::Canvas* canvas = shelllook::MakeCanvas("LoadingCanvas", transform(), SORTING_ORDER);
    // One group over the whole canvas lets SetAlpha fade the backdrop, logo, label and bar
    // together.
    _canvasGroup = canvas->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::Transform* root = canvas->transform();
    // The backdrop takes the touches meant for the scene below while loading.
    shelllook::MakeImage("Backdrop", root, {0, 0}, {1, 1}, shelllook::BACKDROP)->raycastTarget = true;
    shelllook::MakeLogo(root, {0, 120}, 0.6f);
    AddLogoStar(root);
    _drawnLabel = shelllook::MakeLabel("Percent", root, {0.5f, 0.0f}, {0.5f, 0.0f}, "", 30, {0, 250}, {600, 50});
    _drawnSlider = shelllook::MakeBar("ProgressBar", root, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 200}, {560, 22});
    // The callback holds a plain pointer to this overlay, so OnDestroy has to clear it.
    if (_progressBar) _progressBar->onFillChanged = [this] { RefreshLook(); };
    RefreshLook();
}

void DialogLoading::AddLogoStar(engine::Transform* root) {
    // A star twinkles over the mark's right lane while the overlay waits. It is built inactive so
    // that its values are in place when it is first enabled, and its image shows only while a
    // pass runs.
    engine::Image* star =
        shelllook::MakeImage("LogoStar", root, {0.5f, 0.5f}, {0.5f, 0.5f}, shelllook::TEXT, {76, 246}, {44, 44});
    engine::GameObject* go = star->gameObject();
    go->SetActive(false);
    star->sprite = DialogArt::Disc();
    star->raycastTarget = false;
    star->SetEnabled(false);
    auto* fx = go->AddComponent<FXController>();
    fx->_rectTransform = go->GetComponent<engine::RectTransform>();
    fx->_image = star;
    fx->_effectName = FXController::STAR_LIGHT;
    fx->_duration = 0.8f;
    fx->_loopDelay = 1.6f;
    fx->_minDelay = 0.2f;
    fx->_maxDelay = 0.9f;
    go->SetActive(true);
    _logoStar = fx;
}

float DialogLoading::DrawnValue() const {
    return _progressBar ? std::max(_progressBar->FillValue(), _sliderOnProgress) : _sliderOnProgress;
}

const std::string& DialogLoading::DrawnLabel() const {
    // Must choose the same source as DrawnValue. With steps at 0.30 and the fill at 0.45 the bar's
    // own label, "Loading 45%", is shown; on a tie the step label is used.
    if (_progressBar && _progressBar->FillValue() > _sliderOnProgress) return _progressBar->Label();
    return _txtPercent;
}

void DialogLoading::RefreshLook() {
    if (_drawnSlider) _drawnSlider->SetValueWithoutNotify(DrawnValue());
    if (_drawnLabel) _drawnLabel->SetText(DrawnLabel());
}

void DialogLoading::SetAlpha(float alpha) {
    _alpha = alpha;
    if (_canvasGroup) _canvasGroup->SetAlpha(alpha);
}

void DialogLoading::SetLoadingClip(std::shared_ptr<engine::AudioClip> clip) {
    if (_audioSource) _audioSource->SetClip(std::move(clip));
}

// Still true during the fade-out, because _open is cleared only when the fade completes or the
// object is disabled.
bool DialogLoading::IsOpen() const {
    return _open && gameObject()->activeInHierarchy();
}

void DialogLoading::Show(bool isFirstLoading) {
    // A hide asked for earlier must not close the overlay that is now being opened, so its timer,
    // its fade and its callback are all dropped. That callback is then not run.
    engine::Timers::CancelAll(this);
    if (_tweenAlpha) _tweenAlpha->Kill();
    _onBeginHide = nullptr;
    _open = true;
    // Switching the object on runs OnEnable through the engine. An object that is already active
    // gets no such call, so it is made by hand and the progress is reset either way.
    if (!gameObject()->activeSelf())
        gameObject()->SetActive(true);
    else
        OnEnable();  // shown again while still fading out: it starts over as a fresh overlay
    _isFirstLoading = isFirstLoading;
    PlayStartAudio();
    // An interrupted fade may have left any alpha, so the overlay is made opaque at once. Only the
    // first loading then goes back to 0 and fades in over half a second.
    SetAlpha(1.0f);
    if (_isFirstLoading) {
        ShellAnalytics::Get().LoadingStart();
        SetAlpha(0.0f);
        _tweenAlpha = engine::Tweens::Value(0.0f, 1.0f, 0.5f, [this](float a) { SetAlpha(a); });
        _tweenAlpha->SetTarget(this, this);
    }
}

void DialogLoading::OnEnable() {
    // Every loading starts from 0: the label, the slider and the bar's fill.
    SetProcess(0.0f, true);
    // The fill is reset first because PlayProgress ignores targets that are not above the current
    // fill. The duration of 0 selects the bar's own speed for the first tenth.
    if (_progressBar) {
        _progressBar->ResetFill();
        _progressBar->PlayProgress(0.1f, 0.0f);
    }
    ShellAnalytics::Get().FunnelOnceBeforePlayerModel("fn_loading_start");
}

void DialogLoading::SetProcess(float rate, bool force) {
    const int percent = static_cast<int>(std::floor(rate * 100.0f));
    if (force || percent > _curPercent) {
        _txtPercent = PercentLabel(percent);
        _curPercent = percent;
    }
    if (force || rate > _sliderOnProgress) _sliderOnProgress = std::max(rate, _minRate);
    RefreshLook();
}

void DialogLoading::PlayProgress(float targetRate, float forceDuration) {
    if (_progressBar) _progressBar->PlayProgress(targetRate, forceDuration);
}

void DialogLoading::KillAudioFade() {
    if (_tweenFadeAudio) _tweenFadeAudio->Kill();
    _tweenFadeAudio.reset();
}

void DialogLoading::PlayStartAudio() {
    // A fade-out still running would keep setting the volume against the new fade-in.
    KillAudioFade();
    if (!_audioSource) return;
    // The tween captures a weak reference, so a step that runs after the source is destroyed does
    // nothing.
    engine::WeakRef<engine::AudioSource> audio = _audioSource;
    audio->SetVolume(0.0f);
    audio->SetLoop(true);
    audio->Play();
    _tweenFadeAudio = engine::Tweens::Value(0.0f, 1.0f, 0.5f, [audio](float v) {
        if (audio) audio->SetVolume(v);
    });
    _tweenFadeAudio->SetTarget(this, this);
}

// A duration of zero or less stops the sound at once; a positive one lowers the volume over that
// time. A missing source is reported to analytics, and one that is not playing is left alone.
void DialogLoading::StopAudio(float duration) {
    KillAudioFade();
    if (!_audioSource) {
        ShellAnalytics::Get().FunnelOnce("bug_null_audio_loading");
        return;
    }
    if (!_audioSource->isPlaying()) return;
    if (duration <= 0.0f) {
        _audioSource->Stop();
        return;
    }
    engine::WeakRef<engine::AudioSource> audio = _audioSource;
    // Starts from the present volume, so a fade-in cut short at 0.4 goes down from 0.4 without a
    // jump to full.
    _tweenFadeAudio = engine::Tweens::Value(audio->volume(), 0.0f, duration, [audio](float v) {
        if (audio) audio->SetVolume(v);
    });
    _tweenFadeAudio->SetTarget(this, this);
}

// A second call replaces the callback of the first. If no timer can be set, the hide begins
// immediately, so the overlay does not stay up waiting for it.
void DialogLoading::DelayThenHide(float delay, std::function<void()> onBeginHide) {
    _onBeginHide = std::move(onBeginHide);
    // The timer is owned by the overlay, which outlives the scene that asked for the hide.
    if (!engine::Timers::Set(this, delay, this, &DialogLoading::BeginHide)) BeginHide();
}

void DialogLoading::BeginHide() {
    // The callback is taken out of the member before it runs, so it runs once, and one stored from
    // inside it is not wiped afterwards.
    if (auto onBeginHide = std::exchange(_onBeginHide, nullptr)) onBeginHide();
    if (_tweenAlpha) _tweenAlpha->Kill();
    engine::WeakRef<DialogLoading> self(this);
    // Starts from the current alpha, so hiding during the first fade-in does not flash to full
    // opacity.
    _tweenAlpha = engine::Tweens::Value(_alpha, 0.0f, 0.15f, [self](float a) {
        if (self) self->SetAlpha(a);
    });
    _tweenAlpha->SetTarget(this, this);
    _tweenAlpha->OnComplete([self] {
        if (!self) return;
        self->_open = false;
        // Switching the object off leads to OnDisable, which sends the message that the overlay is
        // gone.
        self->gameObject()->SetActive(false);
    });
}

// The open flag and the message are handled here as well as after the fade, so switching the
// object off in another way also counts as closing.
void DialogLoading::OnDisable() {
    KillAudioFade();
    _open = false;
    engine::Messenger::Send(InGameMessageType::HIDED_LOADING);
}

void DialogLoading::OnDestroy() {
    // The bar is a separate component, and without this it could call back into a destroyed
    // overlay.
    if (_progressBar) _progressBar->onFillChanged = nullptr;
    KillAudioFade();
    if (_tweenAlpha) _tweenAlpha->Kill();
}
