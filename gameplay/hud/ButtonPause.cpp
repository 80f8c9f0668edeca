/*
 * Keeps two separate states, whether taps are taken and which sprite shows, and turns taps into
 * calls of the stored relays. Start leaves the button refusing taps until a timer switches it on.
 * Pausing flips the sprite first and then runs the relay; ResponseResume flips it back.
 */
#include "gameplay/hud/ButtonPause.h"

#include "base/ui/UIHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Timers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void ButtonPause::Start() {
    SetInteractable(false);
    ShowSprite(true);
    Layout();
    engine::Timers::Set(this, INTERACTABLE_DELAY, this, &ButtonPause::BecomeInteractable);
}

void ButtonPause::Layout() {
    // Tall screens (scaled up) have less room above the play.
    _pixelOffsetFromTopLeft.y = UIHelper::CalculateScale() > 1.01f ? 60.0f : 80.0f;
    // The offsets are positive distances inwards from the top right anchor, so both are negated:
    // on a tall screen (80, 60) becomes (-80, -60).
    if (engine::RectTransform* rt = engine::AsRectTransform(transform()))
        rt->SetAnchoredPosition({-_pixelOffsetFromTopLeft.x, -_pixelOffsetFromTopLeft.y});
}

void ButtonPause::Listen(Action onPause, Action onResume, Action onQuit) {
    _onPause = std::move(onPause);
    _onResume = std::move(onResume);
    _onQuit = std::move(onQuit);
}

void ButtonPause::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (engine::Button* button = _button.get()) button->SetEnabled(interactable);
    // Disabling the image hides the button too, so it isn't drawn while taps are refused.
    if (engine::Image* image = _renderer.get()) image->SetEnabled(interactable);
}

void ButtonPause::ShowSprite(bool pause) {
    _isPauseBtn = pause;
    if (engine::Image* image = _renderer.get()) image->sprite = pause ? _spritePauseBtn : _spriteResumeBtn;
}

void ButtonPause::OnTap() {
    if (!_interactable) return;
    if (_playClick) _playClick();
    // With the resume sprite up a tap just clicks, since the pause has already been asked for.
    if (_isPauseBtn) ForcePause();
}

void ButtonPause::ForcePause() {
    ShowSprite(false);
    // The controller's pause handler opens the pause dialog, whose resume and quit come back
    // through the controller's other two relays.
    if (_onPause) _onPause();
}

void ButtonPause::ResponseResume() {
    ShowSprite(true);
    if (_onResume) _onResume();
}

void ButtonPause::ResponseQuit() {
    if (_onQuit) _onQuit();
}
