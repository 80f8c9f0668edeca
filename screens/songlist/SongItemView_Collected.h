#pragma once
// The owned-song badge of a row: the stars reached (below Gold) or the medal (Gold and
// better), and the play button whose sprite says which of the four it is.
#include <functional>

#include "common/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class FiveStarView;
class ImageSwitcher;
namespace engine {
class GameObject;
}

class SongItemView_Collected : public engine::Component {
public:
    // Entries of the play button's sprites.
    enum class ButtonState { Standard = 0, Deluxe = 1, MedalStandard = 2, MedalDeluxe = 3 };

    engine::WeakRef<FiveStarView> _5Stars;
    engine::WeakRef<engine::GameObject> _prizeView;  // the medal
    engine::WeakRef<ImageSwitcher> _imgPlayButton;

    void Setup(Prize prize, bool isDeluxe, std::function<void()> onClickPlay);
    // Hides the stars and the medal; shown again as the last Setup left them.
    void HideAchievement(bool yes);
    void OnClickPlayButton();

    ButtonState CurrentButtonState() const { return _buttonState; }

private:
    void ShowAchievement();

    std::function<void()> _onClickPlay;
    ButtonState _buttonState = ButtonState::Standard;
    bool _showMedal = false;
    bool _showStars = false;
    bool _hidden = false;
};
