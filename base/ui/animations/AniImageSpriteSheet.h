#pragma once
// A flip-book: shows its sprites one after another as the image's override sprite, one
// pass over all of them every `_duration` seconds. Without sprites or an image it shows
// nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

class AniImageSpriteSheet : public engine::Component {
public:
    float _duration = 1.0f;
    std::vector<engine::SpritePtr> _sprites;

    int32_t Index() const { return _index; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::WeakRef<engine::Image> _image;
    int32_t _index = 0;
    float _elapseTime = 0.0f;
    float _timePerFrame = 0.0f;
};
