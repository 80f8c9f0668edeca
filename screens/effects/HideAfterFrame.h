#pragma once
// Objects shown and then hidden again at frame numbers drawn at random when the component
// starts: HideAfterFrame shows and hides its own list of objects; HideAllChildAfterFrame shows
// all children of its object, and at the hide step hides them all and shows its kept children
// again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

// The shared frame count of the two.
class FrameShowHide : public engine::Component {
public:
    static constexpr int STEP_SHOW = 0;
    static constexpr int STEP_HIDE = 1;
    static constexpr int STEP_DONE = 2;

    int _showAtFrameMin = 0;
    int _showAtFrameMax = 1;
    int _hideAtFrameMin = 1;
    int _hideAtFrameMax = 2;

    int Step() const { return _step; }
    int ShowAt() const { return _showAt; }
    int HideAt() const { return _hideAt; }

protected:
    void Start() override;
    void Update() override;
    virtual void OnShowStep() = 0;
    virtual void OnHideStep() = 0;

    int _step = STEP_SHOW;
    int _showAt = 0;
    int _hideAt = 0;
    int _elapseFrame = 0;
    bool _running = true;
};

class HideAfterFrame : public FrameShowHide {
public:
    std::vector<engine::WeakRef<engine::GameObject>> _hideObjects;

    void ShowObjects(bool yes);

protected:
    void OnShowStep() override { ShowObjects(true); }
    void OnHideStep() override { ShowObjects(false); }
};

class HideAllChildAfterFrame : public FrameShowHide {
public:
    std::vector<engine::WeakRef<engine::GameObject>> _showChildren;

    void ShowAllChild(bool yes);
    void ShowExcludeChildren();

protected:
    void OnShowStep() override { ShowAllChild(true); }
    void OnHideStep() override {
        ShowAllChild(false);
        ShowExcludeChildren();
    }
};
