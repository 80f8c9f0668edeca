#pragma once
// A button that shrinks its image while pressed or highlighted (through its ScaleButtonInfo,
// added with it when missing), tints it or greys it out while disabled, ignores a highlight
// that follows the last accepted one within 0.15 s, debounces clicks by the info's expired
// time, and can be locked against clicks (it still shows its states while locked).
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class ScaleButtonInfo;

class ScaleButton : public engine::Button {
public:
    static constexpr float HIGHLIGHT_GAP = 0.15f;

    bool IsLocked() const { return _isLocked; }
    void Lock() { _isLocked = true; }
    void Unlock() { _isLocked = false; }

    void OnPointerClick(engine::PointerEventData& e) override;
    // Cross-fades the image's colour (alpha included), ignoring the time scale.
    void StartColorTween2(engine::Color targetColor, bool instant);
    ScaleButtonInfo* ScaleInfo();

protected:
    void Awake() override;
    void DoStateTransition(engine::SelectionState state, bool instant) override;

private:
    float _lastChangeState = -1.0f;
    float _curTime = 0.0f;
    engine::WeakRef<ScaleButtonInfo> _scaleInfo;
    float _nextTouchableTime = 0.0f;
    bool _isLocked = false;
};
