/*
 * Runs the roll as a move and a fade for each of the two labels, started on enable. The upper
 * label's number is worked out from the lower label's text before anything moves. Disabling kills
 * the moves and the fades, and the next enable sets the start positions and colours again.
 */
#include "screens/effects/TextCountDown.h"

#include "base/core/MyFloatHelper.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {

const engine::Color OPAQUE_BLACK{0.0f, 0.0f, 0.0f, 1.0f};
const engine::Color CLEAR_BLACK{0.0f, 0.0f, 0.0f, 0.0f};

void FadeLabel(engine::Label* label, engine::Color from, engine::Color to, float duration, engine::Ease ease) {
    if (!label) return;
    label->color = from;
    // The callbacks hold a weak reference, so a label destroyed during the fade is not touched.
    engine::WeakRef<engine::Label> weak(label);
    engine::Tweens::Color(
        label, label, [weak] { return weak ? weak->color : engine::Color::clear(); },
        [weak](engine::Color c) {
            if (weak) weak->color = c;
        },
        to, duration)
        ->SetEase(ease);
}

}  // namespace

void TextCountDown::OnEnable() {
    engine::Label* up = _textUp.get();
    engine::Label* text = _text.get();
    // Only the upper label is written: with 3 in the lower one and a step of 1, the upper one gets
    // 4 and the lower one still reads 3.
    if (up && text) up->SetText(MyFloatHelper::ToString(MyFloatHelper::Parse(text->text()) + _step));
    Move(_moveTextUp);
    Move(_moveText);
    FadeLabel(up, OPAQUE_BLACK, CLEAR_BLACK, _moveTextUp.duration, _moveTextUp.ease);
    FadeLabel(text, CLEAR_BLACK, OPAQUE_BLACK, _moveText.duration, _moveText.ease);
}

void TextCountDown::OnDisable() {
    Kill();
}

void TextCountDown::Move(const Transition& move) {
    engine::RectTransform* rect = move.rectTransform.get();
    if (!rect) return;
    engine::Tweens::Kill(rect);
    rect->SetAnchoredPosition({move.start.x, move.start.y});
    engine::Tweens::MoveLocal(rect, move.target, move.duration)->SetEase(move.ease);
}

// Moves are killed through their rectangle and fades through their label, the objects they were
// started on.
void TextCountDown::Kill() {
    for (const Transition* move : {&_moveTextUp, &_moveText})
        if (engine::RectTransform* rect = move->rectTransform.get()) engine::Tweens::Kill(rect);
    if (engine::Label* up = _textUp.get()) engine::Tweens::Kill(up);
    if (engine::Label* text = _text.get()) engine::Tweens::Kill(text);
}
