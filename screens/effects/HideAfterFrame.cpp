/*
 * Draws a show frame and a hide frame in Start, then counts updates and calls the subclass's show
 * hook and later its hide hook as the count reaches them.
 */
#include "screens/effects/HideAfterFrame.h"

#include "base/core/RandomHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void FrameShowHide::Start() {
    _showAt = RandomHelper::RandomRange(_showAtFrameMin, _showAtFrameMax);
    _hideAt = RandomHelper::RandomRange(_hideAtFrameMin, _hideAtFrameMax);
    // The hide frame has to lie after the show frame, because one update takes at most one step
    // and the count never goes back: show 5 with hide 3 becomes hide 6.
    if (_hideAt <= _showAt) _hideAt = _showAt + 1;
}

void FrameShowHide::Update() {
    if (!_running) return;
    if (_step == STEP_SHOW && _elapseFrame == _showAt) {
        _step = STEP_HIDE;
        OnShowStep();
    } else if (_step == STEP_HIDE && _elapseFrame == _hideAt) {
        _step = STEP_DONE;
        OnHideStep();
    }
    ++_elapseFrame;
}

void HideAfterFrame::ShowObjects(bool yes) {
    for (const auto& object : _hideObjects)
        if (engine::GameObject* go = object.get()) go->SetActive(yes);
}

void HideAllChildAfterFrame::ShowAllChild(bool yes) {
    engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(yes);
}

void HideAllChildAfterFrame::ShowExcludeChildren() {
    for (const auto& object : _showChildren)
        if (engine::GameObject* go = object.get()) go->SetActive(true);
}
