/*
 * Each class supplies a property and its settings to LoopingTween through the same four overrides.
 * The resting-value settings are read on enable, while start, end and duration are read when Play
 * builds its sequence, so changing them mid-run has no effect until the next Play.
 */
#pragma once
// The four looping property tweens (see LoopingTween): an image's colour, the local
// position, the rotation (whole turns kept) and a uniform pulse of the local scale.
#include "base/ui/animations/LoopingTween.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

class AniImageFade : public LoopingTween {
public:
    AniImageFade() { _duration = 2.0f; }
    engine::WeakRef<engine::Image> _image;
    // Start and end are the same opaque white by default, so no fade is seen until one of them is
    // set.
    engine::Color32 _start{255, 255, 255, 255};
    engine::Color32 _end{255, 255, 255, 255};
    bool _isCustomInitialColor = false;
    // Read only when the flag above is set; the image's own colour is then not captured.
    engine::Color32 _customInitialColor{255, 255, 255, 255};

protected:
    void CaptureInitial() override;
    void RestoreInitial() override;
    void SetStartValue() override;
    void AppendCycle(engine::Sequence& sequence) override;

private:
    engine::Color32 _initial{255, 255, 255, 255};
};

class AniLocalMove : public LoopingTween {
public:
    AniLocalMove() { _duration = 2.0f; }
    // Local positions, not offsets from the resting position.
    engine::Vector3 _start{};
    engine::Vector3 _end{};
    bool _isCustomInitialPosition = false;
    engine::Vector3 _customInitialPosition{1, 1, 1};

protected:
    void CaptureInitial() override;
    void RestoreInitial() override;
    void SetStartValue() override;
    void AppendCycle(engine::Sequence& sequence) override;

private:
    engine::Vector3 _initial{};
};

class AniRotate : public LoopingTween {
public:
    AniRotate() { _duration = 2.0f; }
    engine::Vector3 _start{};
    // One whole turn about z from the default start.
    engine::Vector3 _end{0, 0, 360};
    bool _isCustomOriginalEuler = false;
    engine::Vector3 _customOriginalEuler{1, 1, 1};

protected:
    void CaptureInitial() override;
    void RestoreInitial() override;
    void SetStartValue() override;
    void AppendCycle(engine::Sequence& sequence) override;

private:
    engine::Vector3 _initial{};
};

class AniScale : public LoopingTween {
public:
    AniScale() { _duration = 0.5f; }
    float _from = 0.9f;
    float _to = 1.1f;
    bool _isCustomOriginalScale = false;
    engine::Vector3 _customOriginalScale{1, 1, 1};

    // Counts the tweens only, without _loopDelay or the start delay: 0.5 seconds with 3 repeats
    // give 1.5.
    float GetTotalTime() const { return _duration * static_cast<float>(_repeat); }

protected:
    void CaptureInitial() override;
    void RestoreInitial() override;
    void SetStartValue() override;
    void AppendCycle(engine::Sequence& sequence) override;

private:
    // The captured resting scale, also the start of each cycle.
    engine::Vector3 _start{1, 1, 1};
};
