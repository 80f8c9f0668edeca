/*
 * Marks itself as a rectangle mask and ensures the interface system is installed.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/UISystem.h"

namespace engine {

RectMask2D::RectMask2D() {
    countedKind_ = COUNTED_RECT_MASK;
    UISystem::EnsureInstalled();
}

}  // namespace engine
