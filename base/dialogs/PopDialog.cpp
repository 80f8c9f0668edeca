/*
 * Runs the holder's scale and the group's fade as one sequence, so both can be stopped or
 * completed together. PopIn and PopOut kill the previous sequence before building the next. The
 * fade comes from the base class's FadeTo but lives in _sequence and not in _tween, so KillPop is
 * what stops it, not KillFade.
 */
#include "base/dialogs/PopDialog.h"

#include "engine/tween/Tweens.h"

namespace {
constexpr float POP_FROM_SCALE = 0.5f;
constexpr float POP_SCALE_TIME = 0.3f;
constexpr float POP_FADE_TIME = 0.2f;
constexpr float POP_OUT_SCALE = 0.8f;
}  // namespace

void PopDialog::KillPop() {
    if (_sequence) _sequence->Kill();
    _sequence.reset();
}

void PopDialog::PopIn() {
    KillPop();
    _sequence = engine::Tweens::NewSequence();
    _sequence->SetEase(engine::Ease::Linear);
    if (engine::Transform* holder = _holder.get()) {
        holder->SetLocalScale({POP_FROM_SCALE, POP_FROM_SCALE, POP_FROM_SCALE});
        _sequence->Join(engine::Tweens::Scale(holder, 1.0f, POP_SCALE_TIME)->SetEase(engine::Ease::OutBack));
    }
    // FadeTo gives null without a canvas group; the scale then plays alone.
    if (auto fade = FadeTo(1.0f, POP_FADE_TIME)) _sequence->Join(fade);
}

void PopDialog::PopOut(float duration, std::function<void()> onComplete) {
    KillPop();
    _sequence = engine::Tweens::NewSequence();
    if (engine::Transform* holder = _holder.get())
        _sequence->Join(engine::Tweens::Scale(holder, POP_OUT_SCALE, duration)->SetEase(engine::Ease::InBack));
    if (auto fade = FadeTo(0.0f, duration)) _sequence->Join(fade);
    if (onComplete) _sequence->OnComplete(std::move(onComplete));
}

void PopDialog::PopOutAndClose(float duration) {
    engine::WeakRef<PopDialog> self(this);
    PopOut(duration, [self] {
        if (self) self->Close();
    });
}

// Reached from FadeDialog's OnDestroy. A subclass that overrides it must call this version, or the
// sequence is not killed with the dialog.
void PopDialog::DoOnDestroy() {
    KillPop();
}
