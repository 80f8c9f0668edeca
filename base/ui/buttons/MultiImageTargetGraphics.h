#pragma once
// The graphics that a MultiImageButton on the same object tints together.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

class MultiImageTargetGraphics : public engine::Component {
public:
    std::vector<engine::WeakRef<engine::Graphic>> targetGraphics;
    const std::vector<engine::WeakRef<engine::Graphic>>& GetTargetGraphics() const { return targetGraphics; }
};
