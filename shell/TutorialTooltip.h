#pragma once
// One tooltip of the first-run tutorial, as the tutorial manager drives it: a delayed fade-in,
// a fade-out, an immediate hide, and whether it is fully shown. The interface widgets above
// the shell give it its look and its target.
#include "engine/core/Component.h"

class TutorialTooltip : public engine::Component {
public:
    virtual void TweenShow() = 0;
    virtual void TweenHide() = 0;
    virtual void Hide() = 0;
    // Visible, with its show fade finished.
    virtual bool IsVisiblingAndCompletedTween() const = 0;
};
