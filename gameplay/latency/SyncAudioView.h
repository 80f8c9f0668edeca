#pragma once
// The calibration view of the audio sync dialog: the player moves a base line up and down
// until the green marker, dropped on every touch, meets it; the value (milliseconds, -50 to
// 750 in steps of 10) becomes the player's latency setting when the dialog confirms it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class AudioSource;
class Label;
class RectTransform;
}  // namespace engine

class SyncAudioInput;

class SyncAudioView : public engine::Component {
public:
    static constexpr int MIN_VALUE = -50;
    static constexpr int MAX_VALUE = 750;
    static constexpr int STEP = 10;

    struct Data {
        std::function<void(int)> onDone;
    };

    // Scene values.
    engine::WeakRef<SyncAudioInput> _input;
    engine::WeakRef<engine::Animator> _greenLineAnim;
    engine::WeakRef<engine::AudioSource> _audioSource;
    engine::RectTransform* _baseLine = nullptr;
    engine::RectTransform* _whiteLine = nullptr;
    engine::RectTransform* _greenLine = nullptr;
    engine::WeakRef<engine::Label> _textDelayValue;
    // The interface click and the confirmation sound; either may be empty.
    std::function<void()> _playClick;
    std::function<void()> _playDone;

    // The base line's height for a value: -(value / 750 x 376, whole part) - 168.
    static float BaseLineY(int value);

    void Setup(Data data);
    void Refresh();
    void OnTouch();
    void PlayAudio();
    void OnTouchDown();
    void OnTouchUp();
    void OnTouchReset();
    void OnTouchDone();
    int CurrentDelayValue() const { return _currentDelayValue; }

private:
    void Click() {
        if (_playClick) _playClick();
    }
    Data _data;
    int _currentDelayValue = 0;
};

// The tap area of the calibration view: hands every press to OnTouch.
class SyncAudioInput : public engine::Component {
public:
    std::function<void()> OnTouch;
    void Press() {
        if (OnTouch) OnTouch();
    }
};
