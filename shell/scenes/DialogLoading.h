#pragma once
// The loading overlay: a label and slider moved forward by the step-share progress, the timed
// bar, the looping loading audio, and a delayed fade-out. It is opened before a scene change
// and stays open across it, so it lives on an object kept across scene loads (the scene
// manager owns it; the per-scene dialog manager cannot carry a dialog into the next scene).
// Each time it is shown its label, slider and bar start again from 0. When it is switched
// off it sends "HIDED_LOADING". It draws a dark backdrop with the game's name, the bar and its
// label over every scene; the bar shows the further of the two progress models.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class AudioSource;
class AudioClip;
class CanvasGroup;
class Label;
class Slider;
class Transform;
}  // namespace engine
class FXController;
class LoadingProgressBar;

class DialogLoading : public engine::Component {
public:
    // Opens the overlay (enabling it when it was hidden) and runs its Shown.
    void Show(bool isFirstLoading);
    bool IsOpen() const;

    void SetProcess(float rate, bool force);
    void PlayProgress(float targetRate, float forceDuration);
    void StopAudio(float duration);
    // After `delay` seconds runs onBeginHide, then fades the overlay out and closes it over 0.15 s.
    void DelayThenHide(float delay, std::function<void()> onBeginHide);
    void PlayStartAudio();

    LoadingProgressBar* ProgressBar() const { return _progressBar.get(); }
    engine::AudioSource* Audio() const { return _audioSource.get(); }
    const std::string& Label() const { return _txtPercent; }
    float SliderValue() const { return _sliderOnProgress; }
    float MinRate() const { return _minRate; }
    void SetMinRate(float rate) { _minRate = rate; }
    int CurrentPercent() const { return _curPercent; }
    bool IsFirstLoading() const { return _isFirstLoading; }
    float Alpha() const { return _alpha; }
    void SetLoadingClip(std::shared_ptr<engine::AudioClip> clip);

    // The drawn bar and label: the further of the step-share progress and the timed fill.
    float DrawnValue() const;
    const std::string& DrawnLabel() const;
    // Drawn over every scene's interface.
    static constexpr int SORTING_ORDER = 1000;
    // The star light that twinkles over the mark while the overlay is up.
    FXController* LogoStar() const { return _logoStar.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void KillAudioFade();
    void BeginHide();
    void BuildLook();
    void AddLogoStar(engine::Transform* root);
    void SetAlpha(float alpha);
    void RefreshLook();
    engine::WeakRef<engine::CanvasGroup> _canvasGroup;
    engine::WeakRef<engine::Slider> _drawnSlider;
    engine::WeakRef<engine::Label> _drawnLabel;
    engine::WeakRef<FXController> _logoStar;
    engine::WeakRef<LoadingProgressBar> _progressBar;
    engine::WeakRef<engine::AudioSource> _audioSource;
    std::string _txtPercent;
    float _sliderOnProgress = 0.0f;
    float _minRate = 0.0f;
    int _curPercent = 0;
    float _alpha = 1.0f;
    bool _isFirstLoading = false;
    bool _open = false;
    std::function<void()> _onBeginHide;
    engine::TweenPtr _tweenFadeAudio;
    engine::TweenPtr _tweenAlpha;
};
