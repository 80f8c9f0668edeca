/*
 * Selection by index, or of an existing default, ends in the Set overload that takes a sprite, the
 * one that writes to the image. Awake disables the component when it finds no image, and those two
 * selections then return early, while the sprite overload checks the image itself.
 */
#include "base/ui/ImageSwitcher.h"

#include "base/core/MyDebug.h"
#include "engine/core/GameObject.h"

void ImageSwitcher::Awake() {
    if (!_image) _image = GetComponent<engine::Image>();
    if (!_image) {
        MyDebug::Error("ImageSwitcher requires an Image component!");
        SetEnabled(false);
    }
}

void ImageSwitcher::Set(const engine::SpritePtr& sprite) {
    engine::Image* image = _image.get();
    if (!image) return;
    image->sprite = sprite;
    // A null sprite leaves the enabled state as it was.
    if (sprite) image->SetEnabled(true);
}

void ImageSwitcher::Set(int32_t index) {
    if (!enabled()) return;
    if (index >= 0 && index < static_cast<int32_t>(_sprites.size()) && _sprites[static_cast<size_t>(index)])
        Set(_sprites[static_cast<size_t>(index)]);
    else
        Set(_defaultSprite);
}

void ImageSwitcher::SetDefault() {
    if (!enabled()) return;
    if (_defaultSprite)
        Set(_defaultSprite);
    else if (engine::Image* image = _image.get())
        image->SetEnabled(false);
}

void ImageSwitcher::Clear() {
    if (engine::Image* image = _image.get()) image->sprite = nullptr;
    for (auto& s : _sprites) s.reset();
    _sprites.clear();
    _defaultSprite.reset();
}

void ImageSwitcher::OnDestroy() {
    Clear();
}
