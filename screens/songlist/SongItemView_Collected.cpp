/*
 * Turns a prize into stars or a medal and a matching play button sprite, and passes taps on that
 * button to the function given by the latest Setup.
 */
#include "screens/songlist/SongItemView_Collected.h"

#include "base/ui/ImageSwitcher.h"
#include "engine/core/GameObject.h"
#include "screens/widgets/FiveStarView.h"

void SongItemView_Collected::Setup(Prize prize, bool isDeluxe, std::function<void()> onClickPlay) {
    _onClickPlay = std::move(onClickPlay);
    // Better prizes replace the stars with the medal; Star_0 shows neither.
    if (prize > Prize::Star_5) {
        _showMedal = true;
        _showStars = false;
        _buttonState = isDeluxe ? ButtonState::MedalDeluxe : ButtonState::MedalStandard;
    } else {
        _showMedal = false;
        _showStars = prize > Prize::Star_0;
        // The enum's number is the star count, so renumbering Prize would change the stars.
        if (FiveStarView* stars = _5Stars.get()) stars->SetStar(static_cast<int>(prize));
        _buttonState = isDeluxe ? ButtonState::Deluxe : ButtonState::Standard;
    }
    if (ImageSwitcher* button = _imgPlayButton.get()) button->Set(static_cast<int32_t>(_buttonState));
    ShowAchievement();
}

void SongItemView_Collected::HideAchievement(bool yes) {
    // Setup doesn't reset this, so a hidden badge stays hidden until this is called with false.
    _hidden = yes;
    ShowAchievement();
}

void SongItemView_Collected::ShowAchievement() {
    if (engine::GameObject* medal = _prizeView.get()) medal->SetActive(_showMedal && !_hidden);
    if (FiveStarView* stars = _5Stars.get()) stars->gameObject()->SetActive(_showStars && !_hidden);
}

void SongItemView_Collected::OnClickPlayButton() {
    if (_onClickPlay) _onClickPlay();
}
