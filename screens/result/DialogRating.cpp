/*
 * Turns a slider position into a star count and hands it to the callback once the player submits.
 * Shown resets the count, the star images and the blocker together; OnSliderValueChanged then
 * keeps them in step. The callback gets 5 or 0 from here, while one to four stars pass it on to
 * DialogFeedback, which answers in its place.
 */
#include "screens/result/DialogRating.h"

#include "base/dialogs/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "screens/kit/DialogSounds.h"
#include "screens/result/DialogFeedback.h"

void DialogRating::Shown() {
    const auto* data = std::any_cast<Data>(&Parameter());
    _data = data ? *data : Data{};
    _ratingStars = 0;
    // Set without a notification, so the stars and the blocker are reset by hand below.
    if (auto* slider = _sliderRating.get()) slider->SetValueWithoutNotify(0.0f);
    for (const auto& star : _imgActiveStars)
        if (auto* image = star.get()) image->SetEnabled(false);
    if (auto* block = _blockSubmit.get()) block->SetActive(true);
    PopIn();
}

bool DialogRating::SubmitBlocked() const {
    const auto* block = _blockSubmit.get();
    return block && block->activeSelf();
}

void DialogRating::OnSliderValueChanged(float value) {
    const int32_t stars = static_cast<int32_t>(value);
    // Fractions are cut off, so 3.7 gives 3. A value below 1 is ignored: sliding back to 0 keeps
    // the last choice and its lit stars.
    if (stars < 1) return;
    _ratingStars = stars;
    // Star i is lit while i < stars, so 3 lights the images 0, 1 and 2.
    for (size_t i = 0; i < _imgActiveStars.size(); ++i)
        if (auto* image = _imgActiveStars[i].get()) image->SetEnabled(static_cast<int32_t>(i) < stars);
    if (auto* block = _blockSubmit.get()) block->SetActive(false);
}

void DialogRating::OnTouchLater() {
    DialogSounds::Close();
    FadeOutAndClose(0.15f);
    if (auto callback = _data.callback) callback(0);
}

void DialogRating::OnTouchSubmit() {
    // The blocker lies over the button until a star is chosen.
    if (_ratingStars < 1) return;
    DialogSounds::Click();
    auto callback = _data.callback;
    if (_ratingStars == 5) {
        if (callback) callback(5);
    } else {
        DialogFeedback::Data feedback;
        // The caller hears nothing yet; skip or send in the feedback dialog calls this with the
        // star count.
        feedback.callback = callback;
        feedback.star = _ratingStars;
        UIManager::ShowDialog(UIDialogName::DialogFeedback, std::move(feedback));
    }
    Close();
}

void DialogRating::OnKeyBack() {
    OnTouchLater();
}
