#pragma once
// The promotion badge of a song: hidden for none, "New" or "Hot" on the entry of its
// promotion value. A value outside those leaves the badge as it was.
#include <vector>

#include "common/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

class PromotionView : public engine::Component {
public:
    std::vector<engine::SpritePtr> _backgroundSprite;  // by Promotion value
    engine::WeakRef<engine::Image> _imgBackground;
    engine::WeakRef<engine::Label> _txtPromotionName;
    Promotion CurrentPromotion = Promotion::None;

    void Setup(Promotion promotion);
};
