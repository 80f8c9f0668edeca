#pragma once
// A light on an interface template that plays by itself while it is enabled: after a random
// wait, a flash sweeping across ("101"), a star that grows, shrinks and turns ("102") or a big
// star that shrinks, turns and dims ("103"); then again after its loop delay, until stopped. A
// stopped light finishes its current pass and does not repeat; a disabled one stops at once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class FXController : public engine::Component {
public:
    static constexpr const char* FLASH = "101";
    static constexpr const char* STAR_LIGHT = "102";
    static constexpr const char* BIG_STAR_LIGHT = "103";

    engine::WeakRef<engine::RectTransform> _rectTransform;
    engine::WeakRef<engine::Image> _image;
    std::string _effectName;
    float _duration = 1.0f;
    float _loopDelay = 1.0f;
    float _minDelay = 0.0f;
    float _maxDelay = 1.0f;

    void Play() { _Running = true; }
    void Stop() { _Running = false; }
    bool IsRunning() const { return _Running; }
    // Starts the effect after a random wait between the two delays.
    void PlayEffect();
    engine::Vector2 PosInitial() const { return _posInitial; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Runs the effect of _effectName after `delay`, when still running then.
    void RunAfter(float delay);
    void Flash();
    void StarLight();
    void BigStarLight();
    void Again();

    engine::Vector2 _posInitial;
    bool _Running = false;
    engine::TweenPtr _imgFadeTween;
    engine::TweenPtr _delayTween;
};
