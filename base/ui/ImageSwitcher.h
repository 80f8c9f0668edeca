#pragma once
// Switches the sprite of one image: by index into a list, to a given sprite, or to a
// default. Song rows are recycled, so a sprite given to an image hidden by SetDefault shows
// it again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

class ImageSwitcher : public engine::Component {
public:
    engine::WeakRef<engine::Image> _image;
    std::vector<engine::SpritePtr> _sprites;
    engine::SpritePtr _defaultSprite;

    engine::Image* Image() const { return _image.get(); }

    // The sprite (null clears it).
    void Set(const engine::SpritePtr& sprite);
    // The sprite at `index`; the default sprite for an index out of range or an empty entry.
    void Set(int32_t index);
    // The default sprite; without one the image is switched off.
    void SetDefault();
    void Clear();

protected:
    void Awake() override;
    void OnDestroy() override;
};
