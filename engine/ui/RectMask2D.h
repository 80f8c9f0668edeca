#pragma once
// Clips everything below its object to its rectangle (scroll view viewports). Masks nest:
// a graphic is cut to the intersection of every mask above it.
#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public Component {
public:
    RectMask2D();
};

}  // namespace engine
