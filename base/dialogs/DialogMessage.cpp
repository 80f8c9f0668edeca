/*
 * Plays one toast from show to close. Shown copies the parameter into _data first, because the
 * layout, the drift and the fade that follow take their text, times and callback from that copy.
 * The drift and the fade run side by side for the same total time, and the end of the fade
 * sequence is what closes the dialog. A repeated show on the same instance kills both animations
 * and starts them afresh.
 */
#include "base/dialogs/DialogMessage.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutRebuilder.h"

void DialogMessage::Shown() {
    // The pointer form of any_cast gives null for an empty parameter or one of another type, where
    // the reference form would throw.
    const auto* data = std::any_cast<Data>(&Parameter());
    if (!data) {
        Close();
        return;
    }
    _data = *data;
    if (engine::Transform* overlay = _overlay.get()) overlay->gameObject()->SetActive(_data.showOverlay);
    if (engine::Label* label = _txtFloatingText.get()) label->SetText(_data.message);
    ValidSize();
    MoveUp();
    Fade();
}

void DialogMessage::ValidSize() {
    for (auto& rect : _dynamicSizeObjects)
        if (engine::RectTransform* r = rect.get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(r);
}

void DialogMessage::MoveUp() {
    engine::Transform* holder = _movingHolder.get();
    if (!holder) return;
    holder->SetLocalPosition({0.0f, START_Y, 0.0f});
    if (_tweenerMoveUp) _tweenerMoveUp->Kill();
    // Lasts as long as the fade sequence: a show time of 1 s gives 1 + 2 * 0.25 = 1.5 s.
    _tweenerMoveUp = engine::Tweens::MoveLocalY(holder, END_Y, _data.showTime + 2 * FADE_TIME);
}

void DialogMessage::Fade() {
    if (_mySequence) _mySequence->Kill();
    engine::CanvasGroup* group = _canvasGroup.get();
    if (group) group->alpha = 0.0f;
    _mySequence = engine::Tweens::NewSequence();
    if (group) {
        engine::WeakRef<engine::CanvasGroup> weak(group);
        auto get = [weak] { return weak ? weak->alpha : 0.0f; };
        auto set = [weak](float a) {
            if (weak) weak->alpha = a;
        };
        _mySequence->Append(engine::Tweens::Fade(group, group, get, set, 1.0f, FADE_TIME));
        _mySequence->AppendInterval(_data.showTime);
        _mySequence->Append(engine::Tweens::Fade(group, group, get, set, 0.0f, FADE_TIME));
    } else {
        // With no group there is nothing to fade, but the same wait keeps the callback and the
        // close on time.
        _mySequence->AppendInterval(_data.showTime + 2 * FADE_TIME);
    }
    engine::WeakRef<DialogMessage> self(this);
    engine::Sequence* mine = _mySequence.get();
    _mySequence->OnComplete([self, mine] {
        if (!self) return;
        // Copied out because the callback may show another toast, which overwrites _data while the
        // function still runs.
        auto completed = self->_data.OnCompleted;
        if (completed) completed();
        // A completion that showed the next toast has replaced this sequence; closing now
        // would take that toast away.
        if (self && self->_mySequence.get() == mine) self->Close();
    });
}
