/*
 * Steps through a sprite list by accumulated frame time, writing at most one sprite per Update.
 */
#include "base/ui/animations/AniImageSpriteSheet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void AniImageSpriteSheet::Awake() {
    _image = GetComponent<engine::Image>();
    // Worked out once: 10 sprites over 1 second give 0.1 each, and later changes to either field
    // are not picked up.
    _timePerFrame = _sprites.empty() ? 0.0f : _duration / static_cast<float>(_sprites.size());
}

void AniImageSpriteSheet::OnEnable() {
    _elapseTime = 0.0f;
    if (engine::Image* image = _image.get(); image && !_sprites.empty()) image->overrideSprite = _sprites.front();
}

void AniImageSpriteSheet::Update() {
    engine::Image* image = _image.get();
    if (!image || _sprites.empty()) return;
    _elapseTime += engine::Time::deltaTime();
    if (_timePerFrame > _elapseTime) return;
    _elapseTime -= _timePerFrame;
    const int32_t count = static_cast<int32_t>(_sprites.size());
    // The public list may have shrunk since the last frame.
    if (_index < 0 || _index >= count) _index = 0;
    image->overrideSprite = _sprites[static_cast<size_t>(_index)];
    _index = (_index + 1) % count;
}
