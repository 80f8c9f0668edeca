#pragma once
// The tooltips at the end of the first-run tutorial: one on the result screen after the first
// song and two on the home screen, each moved on by a tap of the first finger. The step is
// the player record's first-run step; it only moves forward and is saved at each move. When
// the home tooltips are done the home scene is asked for the permission prompts.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "shell/TutorialTooltip.h"

namespace engine {
class AudioClip;
struct Touch;
}  // namespace engine

class TutorialManager : public engine::Component {
public:
    using Tooltips = std::vector<engine::WeakRef<TutorialTooltip>>;

    // Scene values: the result-screen tooltip (element 0), the home tooltips (element 0 for
    // the preview step, element 1 for the next-song step) and the sound played with each.
    Tooltips _stepInResultDialog;
    Tooltips _stepInHome;
    std::shared_ptr<engine::AudioClip> _clipTooltipSFX;

    // Run after every first-finger tap (the result dialog sets it).
    std::function<void()> OnTap;

    // Shows the next home tooltip; true when one was shown that the player still has to tap
    // through towards the last one.
    bool ShowAtHome(bool isInternalCall, std::function<void()> onHide);
    // The result-screen tooltip, when the first-run step asks for it.
    void ShowAtResultDialog();
    static bool IsShowingTutorial(const Tooltips& list);
    int LastInHomeStep() const { return _lastInHomeStep; }

    // The first-finger tap (the finger-down listener calls it).
    void OnFingerDown(const engine::Touch& touch);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayTooltipSound();

    int _lastInHomeStep = -1;
    std::function<void()> _onHideAtHome;
    int _fingerListener = 0;
};
