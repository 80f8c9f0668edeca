/*
 * Stores its own rect transform in `content` on Awake and moves nothing.
 */
#include "base/dialogs/UISGTweenMove.h"

void UISGTweenMove::Awake() {
    content = engine::AsRectTransform(transform());
}

void UISGTweenMove::Show(std::function<void()> /*onFinish*/) {}

void UISGTweenMove::Hide(std::function<void()> /*onFinish*/) {}
