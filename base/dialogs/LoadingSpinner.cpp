#include "base/dialogs/LoadingSpinner.h"

#include <cmath>

#include "engine/core/Time.h"

void LoadingSpinner::OnEnable() {
    elapsed_ = 0.0f;
    ShowPhase(0.0f);
}

void LoadingSpinner::Update() {
    // Unscaled: the spinner keeps turning while the game is paused.
    elapsed_ += engine::Time::unscaledDeltaTime();
    if (period > 0.0f) ShowPhase(std::fmod(elapsed_ / period, 1.0f));
}

void LoadingSpinner::ShowPhase(float phase) {
    const int count = static_cast<int>(dots.size());
    if (count == 0) return;
    const float head = phase * count;
    for (int i = 0; i < count; ++i) {
        engine::Image* dot = dots[i].get();
        if (!dot) continue;
        // How far this dot trails the head, in dots: the tail fades out over the whole ring.
        float behind = std::fmod(head - static_cast<float>(i) + count, static_cast<float>(count));
        dot->color.a = 1.0f - (1.0f - minAlpha) * (behind / count);
    }
}
