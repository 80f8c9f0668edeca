/*
 * Sets the badge's visibility, text and background from a promotion value.
 */
#include "screens/widgets/PromotionView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

void PromotionView::Setup(Promotion promotion) {
    const char* text = nullptr;
    switch (promotion) {
        case Promotion::None:
            CurrentPromotion = promotion;
            gameObject()->SetActive(false);
            return;
        case Promotion::New:
            text = "New";
            break;
        case Promotion::Hot:
            text = "Hot";
            break;
    }
    // Returning before any change keeps CurrentPromotion in step with what the badge shows.
    if (!text) return;  // not a promotion this badge knows
    CurrentPromotion = promotion;
    gameObject()->SetActive(true);
    const auto entry = static_cast<size_t>(promotion);
    // A value beyond the sprite list keeps the previous background, while the text below is still
    // updated.
    if (engine::Image* background = _imgBackground.get(); background && entry < _backgroundSprite.size())
        background->sprite = _backgroundSprite[entry];
    if (engine::Label* name = _txtPromotionName.get()) name->SetText(text);
}
