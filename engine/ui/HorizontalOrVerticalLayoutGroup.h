#pragma once
// Children in a row or a column with `spacing` between them, aligned by childAlignment.
// With childControlWidth / childControlHeight the group sizes its children from their
// minimum, preferred and flexible sizes; with childForceExpand the children share spare space.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    void ChildSizes(RectTransform* child, int axis, float& min, float& pref, float& flex) const;
    bool vertical_;
};

}  // namespace engine
