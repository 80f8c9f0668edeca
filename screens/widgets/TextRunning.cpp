#include "screens/widgets/TextRunning.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

void TextRunning::SetText(const std::string& text) {
    _rawText = text;
    Restart();
}

bool TextRunning::IsRunning() const {
    return _mySequence && _mySequence->IsActive();
}

void TextRunning::Kill() {
    if (_mySequence) _mySequence->Kill();
    _mySequence.reset();
}

void TextRunning::Restart() {
    engine::Label* label = _text.get();
    if (!label) return;
    label->SetText(_rawText);
    engine::RectTransform* rect = label->rectTransform();
    const float w1 = label->preferredWidth();
    const float r = rect->rect().width;
    Kill();
    rect->SetAnchoredPosition({0, rect->anchoredPosition().y});
    // A text that stands still fits its label like any other; a running one runs past it.
    label->marquee = false;
    if (r <= 0 || w1 < r) return;
    label->marquee = true;
    label->SetText(_rawText + std::string(static_cast<size_t>(std::max(0, _space)), ' ') + _rawText);
    const float w2 = label->preferredWidth();
    const float moveSeconds = w2 * _duration / r;
    const float pause = static_cast<float>(std::max(0, _delay));
    // An endless cycle of no length would never yield a frame.
    if (moveSeconds + 2 * pause <= 0) return;
    auto move = engine::Tweens::To<float>([rect] { return rect->anchoredPosition().x; },
                                          [rect](float x) {
                                              rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
                                          },
                                          -(w2 - w1), moveSeconds);
    move->SetStart(0.0f);
    move->SetEase(engine::Ease::Linear);
    move->SetTarget(rect, label->gameObject());
    _mySequence = engine::Tweens::NewSequence();
    _mySequence->AppendInterval(pause);
    _mySequence->AppendInterval(pause);
    _mySequence->Append(move);
    _mySequence->SetLoops(-1, engine::LoopType::Restart);
    _mySequence->SetTarget(this, gameObject());
}

void TextRunning::OnDisable() {
    Kill();
}

void TextRunning::OnDestroy() {
    Kill();
}
