/*
 * Writes an integer to a label, either at once or through a float tween whose steps go back
 * through SetValue. _curValue therefore tracks the number on show, and an interrupted count goes
 * on from there.
 */
#include "base/ui/animations/AniTextNumber.h"

#include <algorithm>
#include <cmath>

#include "base/core/MyFloatHelper.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {
// The counter is a float: its ceiling is kept within the integer range.
int32_t CeilToInt32(float v) {
    // A float cannot hold 2147483647 and rounds it to 2147483648, which must be clamped before the
    // cast.
    return static_cast<int32_t>(std::clamp(std::ceil(static_cast<double>(v)), -2147483648.0, 2147483647.0));
}
}  // namespace

engine::Label* AniTextNumber::TxtGainValue() {
    if (!_txtGainValue) _txtGainValue = GetComponent<engine::Label>();
    return _txtGainValue.get();
}

void AniTextNumber::SetValue(int32_t value) {
    _curValue = value;
    if (engine::Label* label = TxtGainValue()) label->SetText(MyFloatHelper::NumberText(value));
}

void AniTextNumber::SetTweenValue(int32_t value) {
    const float from = static_cast<float>(_curValue);
    if (_tween) _tween->Kill();
    engine::WeakRef<AniTextNumber> self(this);
    auto tween = engine::Tweens::Value(from, static_cast<float>(value), _tweenDuration, [self](float v) {
        if (AniTextNumber* me = self.get()) me->SetValue(CeilToInt32(v));
    });
    tween->SetTarget(this, this);
    // Sets the exact target: above 16777216 a float skips integers, so 16777217 would end as
    // 16777216.
    tween->OnComplete([self, value] {
        if (AniTextNumber* me = self.get()) me->SetValue(value);
    });
    _tween = tween;
}

void AniTextNumber::OnDestroy() {
    if (_tween) _tween->Kill();
    _tween.reset();
}
