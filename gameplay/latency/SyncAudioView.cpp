/*
 * Lets the player set a latency value by eye: each touch puts the green marker where the white
 * line is, and the step handlers move the base line. Setup loads the current setting into
 * _currentDelayValue, and each change goes through Refresh to the label and the line. The value
 * leaves the view only through onDone in OnTouchDone; nothing here stores it.
 */
#include "gameplay/latency/SyncAudioView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/latency/LatencyDetectorAIv2.h"

float SyncAudioView::BaseLineY(int value) {
    // The whole part is taken towards zero, as a cast does.
    const float scaled = static_cast<float>(value) / static_cast<float>(MAX_VALUE) * 376.0f;
    // A value of 30 scales to 15.04, cut to 15, so y is -183; -50 scales to -25.07, cut to -25, so
    // y is -143.
    return -std::trunc(scaled) - 168.0f;
}

void SyncAudioView::Setup(Data data) {
    _data = std::move(data);
    // Held weakly, so a press that comes after the view is gone does nothing.
    engine::WeakRef<SyncAudioView> self = this;
    if (SyncAudioInput* input = _input.get())
        input->OnTouch = [self] {
            if (SyncAudioView* view = self.get()) view->OnTouch();
        };
    _currentDelayValue = LatencyDetectorAIv2::GetUserLatencyInMilliseconds();
    Refresh();
}

void SyncAudioView::Refresh() {
    if (engine::Label* label = _textDelayValue.get()) label->SetText(std::to_string(_currentDelayValue));
    if (_baseLine) _baseLine->SetAnchoredPosition({_baseLine->anchoredPosition().x, BaseLineY(_currentDelayValue)});
}

void SyncAudioView::OnTouch() {
    if (_greenLine && _whiteLine) {
        _greenLine->SetAnchoredPosition(_whiteLine->anchoredPosition());
        // The marker waits hidden for the player's first tap.
        _greenLine->gameObject()->SetActive(true);
    }
    if (engine::Animator* anim = _greenLineAnim.get()) {
        anim->SetEnabled(true);
        const auto& controller = anim->controller();
        if (controller && !controller->states().empty()) anim->Play(controller->states().front().name, -1, 0.0f);
    }
}

void SyncAudioView::PlayAudio() {
    if (engine::AudioSource* source = _audioSource.get()) source->Play();
}

void SyncAudioView::OnTouchDown() {
    Click();
    // Down raises the value because a larger one gives a smaller y; at 750 a further step changes
    // nothing.
    _currentDelayValue = std::min(_currentDelayValue + STEP, MAX_VALUE);
    Refresh();
}

void SyncAudioView::OnTouchUp() {
    Click();
    _currentDelayValue = std::max(_currentDelayValue - STEP, MIN_VALUE);
    Refresh();
}

void SyncAudioView::OnTouchReset() {
    Click();
    _currentDelayValue = LatencyDetectorAIv2::GetDefaultUserLatencyInMilliseconds();
    Refresh();
}

void SyncAudioView::OnTouchDone() {
    if (_playDone) _playDone();
    if (_data.onDone) _data.onDone(_currentDelayValue);
}
