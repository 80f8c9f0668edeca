#pragma once
// What a layout reads of an object: its minimum, preferred and flexible size on an axis
// (0 horizontal, 1 vertical), from the highest-priority layout element on it that has an
// opinion. The preferred size is never below the minimum.
namespace engine {

class RectTransform;

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static bool IgnoresLayout(const RectTransform* rect);
};

}  // namespace engine
