#pragma once
// Asks the player for a star rating on a slider of whole stars. Submit is blocked until a star
// is chosen; five stars answer at once, fewer lead to the feedback dialog with the same
// answer callback; "later" answers 0.
#include <functional>
#include <vector>

#include "base/dialogs/PopDialog.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
}  // namespace engine

class DialogRating : public PopDialog {
public:
    // The back key does as LATER.
    void OnKeyBack() override;
    struct Data {
        // The stars chosen, 0 for the later button.
        std::function<void(int32_t)> callback;
    };

    // Scene values.
    engine::WeakRef<engine::GameObject> _blockSubmit;
    engine::WeakRef<engine::Slider> _sliderRating;
    std::vector<engine::WeakRef<engine::Image>> _imgActiveStars;
    // Named "ButtonLater" and "ButtonSubmit".
    engine::WeakRef<engine::Button> _btnLater;
    engine::WeakRef<engine::Button> _btnSubmit;

    void Shown() override;
    void OnSliderValueChanged(float value);
    void OnTouchLater();
    void OnTouchSubmit();

    int32_t RatingStars() const { return _ratingStars; }
    bool SubmitBlocked() const;

private:
    int32_t _ratingStars = 0;
    Data _data;
};
