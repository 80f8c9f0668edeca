#pragma once
// A number label that can count up (or down) to a new value; a new count starts from the
// number last shown and replaces a running one.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"

class AniTextNumber : public engine::Component {
public:
    float _tweenDuration = 0.5f;
    engine::WeakRef<engine::Label> _txtGainValue;

    void SetValue(int32_t value);
    void SetTweenValue(int32_t value);
    int32_t CurrentValue() const { return _curValue; }

protected:
    void OnDestroy() override;

private:
    engine::Label* TxtGainValue();
    int32_t _curValue = 0;
    engine::TweenPtr _tween;
};
