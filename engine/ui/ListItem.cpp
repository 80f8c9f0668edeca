/*
 * Gives the row's transform as a rectangle, or null when it is plain.
 */
#include "engine/ui/ListItem.h"

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ListItem::rectTransform() const {
    return AsRectTransform(transform());
}

}  // namespace engine
