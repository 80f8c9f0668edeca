#pragma once
// A row of stars: an inactive image, an active image and an active star object per star
// (normally five). SetStar lights the first n at once; SetStarAnim activates the first n
// star objects and drops their inactive backgrounds half a second later, the way the result
// reveal lights them one by one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace engine {
class GameObject;
}

class FiveStarView : public engine::Component {
public:
    static constexpr float BACKGROUND_FADE_DELAY = 0.5f;

    std::vector<engine::WeakRef<engine::Image>> _imgInactiveStars;
    std::vector<engine::WeakRef<engine::Image>> _imgActiveStars;
    std::vector<engine::WeakRef<engine::GameObject>> _activeStars;

    // Star i (from 0) is lit when i < n.
    void SetStar(int star);
    void SetStarAnim(int star);

    // The n of the last SetStar or SetStarAnim (may exceed the number of stars).
    int LastStar() const { return _lastStar; }
    // Stars shown lit now.
    int LitCount() const;

private:
    engine::Routine DropInactiveLater(int star);
    int _lastStar = 0;
    engine::RoutineHandle _drop;
};
