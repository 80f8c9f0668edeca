#include "screens/widgets/TextRunning.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

void TextRunning::SetText(const std::string& text) {
    _rawText = text;
    Restart();
}

void TextRunning::Restart() {
    _running = false;
    engine::Label* label = _text.get();
    if (!label) return;
    label->SetText(_rawText);
    engine::RectTransform* rect = label->rectTransform();
    const float w1 = label->preferredWidth();
    const float r = rect->rect().width;
    rect->SetAnchoredPosition({0, rect->anchoredPosition().y});
    // A text that stands still fits its label like any other; a running one runs past it.
    label->marquee = false;
    if (r <= 0 || w1 < r) return;
    label->marquee = true;
    _shown.assign(_rawText).append(static_cast<size_t>(std::max(0, _space)), ' ').append(_rawText);
    label->SetText(_shown);
    const float w2 = label->preferredWidth();
    _move = w2 * _duration / r;
    _pauses = 2.0f * static_cast<float>(std::max(0, _delay));
    // An endless cycle of no length would never yield a frame.
    if (_move + _pauses <= 0) return;
    _distance = w2 - w1;
    _elapsed = 0;
    _running = true;
}

void TextRunning::Update() {
    if (!_running) return;
    engine::Label* label = _text.get();
    if (!label) {
        _running = false;
        return;
    }
    _elapsed += engine::Time::deltaTime();
    const float cycle = _pauses + _move;
    if (_elapsed >= cycle) _elapsed = std::fmod(_elapsed, cycle);
    // Linear along the slide; the start of each cycle (its pauses) stands at the left.
    const float t = _elapsed - _pauses;
    const float x = t <= 0 || _move <= 0 ? 0.0f : -_distance * std::min(1.0f, t / _move);
    engine::RectTransform* rect = label->rectTransform();
    rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
}

void TextRunning::OnDisable() {
    _running = false;
}
