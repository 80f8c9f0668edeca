/*
 * Switches the images and objects of a star row, either at once or with the inactive images
 * dropped after a delay. Both setters stop a pending drop, so at most one is waiting and it
 * belongs to the latest call.
 */
#include "screens/widgets/FiveStarView.h"

#include <algorithm>

#include "engine/core/Await.h"
#include "engine/core/GameObject.h"

namespace {

template <typename T>
T* At(const std::vector<engine::WeakRef<T>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

}  // namespace

void FiveStarView::SetStar(int star) {
    _lastStar = star;
    // A drop left from SetStarAnim(5) would, after SetStar(2), also hide the inactive images of
    // the last three stars and leave them with no image.
    if (_drop.valid()) engine::StopRoutine(_drop);
    _drop = {};
    // The three lists may differ in length; At returns null past the end of the shorter ones.
    const size_t count = std::max({_imgInactiveStars.size(), _imgActiveStars.size(), _activeStars.size()});
    for (size_t i = 0; i < count; ++i) {
        const bool lit = static_cast<int>(i) < star;
        if (auto* active = At(_imgActiveStars, i)) active->SetEnabled(lit);
        if (auto* inactive = At(_imgInactiveStars, i)) inactive->SetEnabled(!lit);
        if (auto* object = At(_activeStars, i)) object->SetActive(lit);
    }
}

void FiveStarView::SetStarAnim(int star) {
    _lastStar = star;
    const size_t count = std::max({_imgInactiveStars.size(), _imgActiveStars.size(), _activeStars.size()});
    for (size_t i = 0; i < count; ++i) {
        const bool lit = static_cast<int>(i) < star;
        if (auto* object = At(_activeStars, i)) object->SetActive(lit);
        if (auto* active = At(_imgActiveStars, i)) active->SetEnabled(lit);
        if (!lit)
            if (auto* inactive = At(_imgInactiveStars, i)) inactive->SetEnabled(true);
    }
    if (_drop.valid()) engine::StopRoutine(_drop);
    _drop = {};
    // Under an inactive parent no routine starts, and the inactive images stay enabled behind the
    // lit stars.
    if (gameObject()->activeInHierarchy()) _drop = engine::StartRoutine(this, DropInactiveLater(star));
}

engine::Routine FiveStarView::DropInactiveLater(int star) {
    co_await engine::WaitForSeconds(BACKGROUND_FADE_DELAY);
    for (size_t i = 0; i < _imgInactiveStars.size() && static_cast<int>(i) < star; ++i)
        if (auto* inactive = _imgInactiveStars[i].get()) inactive->SetEnabled(false);
}

int FiveStarView::LitCount() const {
    int lit = 0;
    for (size_t i = 0; i < _activeStars.size(); ++i)
        if (auto* object = _activeStars[i].get(); object && object->activeSelf()) ++lit;
    return lit;
}
