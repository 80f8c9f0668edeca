#pragma once
// The resume prompt: after a missed note was moved back to the perfect line, a hint text
// over the dark overlay until the touch input reports the resuming tap ("HIDE_TAP_ON_FOCUS");
// then "CONTINUE_GAME" follows 0.15 s later and the prompt hides. Its object is active only
// between Show and the end of its hide animation.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "gameplay/tutorial/TapOverlayAnimation.h"

class TapPromptServices;

class TapOnFocus : public TapOverlayAnimation {
public:
    static constexpr const char* SWIPE_TEXT = "Swipe tiles on the<br> Perfect Zone";
    static constexpr const char* TAP_TEXT = "Tap tiles on the<br> perfect zone";
    static constexpr float CONTINUE_GAME_DELAY = 0.15f;

    // Scene values.
    engine::WeakRef<engine::Label> _textTutorial;
    std::vector<engine::WeakRef<engine::GameObject>> _hideObjects;
    engine::WeakRef<TapPromptServices> _soundFXManager;

    // `keyHint`: the input the prompt waits for at a desktop (e.g. "S then ↑"), shown below the
    // text; empty on a phone.
    void Show(bool isSwipe, const std::string& keyHint = {});
    void ResumeGame(const std::any& message);
    void Hide();
    void OnSelectMe() {}

    // Shown and waiting for the resuming tap.
    bool IsShown() const { return _shown; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnShowOverlayChanged() override;
    void OnHide_Completed() override;

private:
    void FadeText(float from, float to);
    void ShowHideObjects(bool show);

    engine::Messenger::Token _listener = 0;
    engine::TweenPtr _textTween;
    bool _shown = false;
};
