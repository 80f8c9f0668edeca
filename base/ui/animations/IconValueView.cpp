/*
 * Writes a number to a label and rebuilds the listed layouts after each change. SetValue, enabling
 * and the tween steps all end in RefreshNowAndNextFrame, which rebuilds at once and starts a
 * one-frame routine for the second pass.
 */
#include "base/ui/animations/IconValueView.h"

#include <algorithm>
#include <cmath>

#include "base/core/MyFloatHelper.h"
#include "engine/core/Await.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutRebuilder.h"

namespace {
// The counter is a float: its ceiling is kept within the integer range.
int32_t CeilToInt32(float v) {
    return static_cast<int32_t>(std::clamp(std::ceil(static_cast<double>(v)), -2147483648.0, 2147483647.0));
}
engine::Routine RefreshNextFrame(engine::WeakRef<IconValueView> view) {
    // The view may be destroyed during the wait, so it is held weakly and looked up again
    // afterwards.
    co_await engine::WaitFrames(1);
    if (IconValueView* v = view.get()) v->Refresh();
}
}  // namespace

void IconValueView::Refresh() {
    for (const auto& rect : _dynamicSizeObjects)
        if (engine::RectTransform* r = rect.get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(r);
}

void IconValueView::RefreshNowAndNextFrame() {
    Refresh();
    // An inactive object gets no second pass here, but OnEnable does both when it is switched on.
    if (gameObject()->activeInHierarchy()) engine::StartRoutine(this, RefreshNextFrame(this));
}

void IconValueView::SetValue(int32_t coin, const std::string& prefix) {
    if (engine::Label* label = _txtValue.get()) label->SetText(prefix + MyFloatHelper::NumberText(coin));
    RefreshNowAndNextFrame();
}

void IconValueView::OnEnable() {
    RefreshNowAndNextFrame();
}

void IconValueView::SetTweenValue(int32_t oldCoin, int32_t newCoin, const std::string& prefix) {
    engine::WeakRef<IconValueView> self(this);
    auto tween = engine::Tweens::Value(static_cast<float>(oldCoin), static_cast<float>(newCoin), _tweenDuration,
                                       [self, prefix](float v) {
                                           if (IconValueView* me = self.get()) me->SetValue(CeilToInt32(v), prefix);
                                       });
    tween->SetTarget(nullptr, this);
    // The float steps can miss a large integer, so the end writes newCoin itself.
    tween->OnComplete([self, newCoin, prefix] {
        if (IconValueView* me = self.get()) me->SetValue(newCoin, prefix);
    });
}
