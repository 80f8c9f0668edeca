#pragma once
// The pause button at the top right of the play. It takes taps from 0.5 s after it starts;
// a tap on the pause sprite pauses the play through the controller's pause relay, which
// opens the pause dialog; the dialog's resume and quit come back through ResponseResume and
// ResponseQuit.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class ButtonPause : public engine::Component {
public:
    using Action = std::function<void()>;
    static constexpr float INTERACTABLE_DELAY = 0.5f;

    // Scene values. Offsets are canvas units from the top right corner.
    engine::Vector2 _pixelOffsetFromTopLeft{80, 80};
    engine::WeakRef<engine::Image> _renderer;
    engine::SpritePtr _spritePauseBtn;
    engine::SpritePtr _spriteResumeBtn;
    engine::WeakRef<engine::Button> _button;
    // Played on every accepted tap (the interface click); may be empty.
    Action _playClick;

    void Listen(Action onPause, Action onResume, Action onQuit);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool IsPauseSprite() const { return _isPauseBtn; }
    // The pause sprite (playing) or the resume sprite (paused).
    void ShowSprite(bool pause);

    void OnTap();
    void ForcePause();
    void ResponseResume();
    void ResponseQuit();

protected:
    void Start() override;

private:
    void Layout();
    void BecomeInteractable() { SetInteractable(true); }

    bool _interactable = true;
    bool _isPauseBtn = true;
    Action _onPause, _onResume, _onQuit;
};
