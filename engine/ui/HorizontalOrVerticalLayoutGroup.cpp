/*
 * Lays children out in two passes for each axis (0 across, 1 down). CalculateLayoutInput combines
 * the children's sizes into minimum, preferred and flexible totals. SetLayout then reads those
 * totals to turn the group's real size into a position for each child, so it has to run after the
 * first pass for the same axis. Both passes take a child's figures from ChildSizes, which keeps
 * them in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, float& min, float& pref,
                                                 float& flex) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (control) {
        min = LayoutUtility::GetMinSize(child, axis);
        pref = LayoutUtility::GetPreferredSize(child, axis);
        flex = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        Rect r = child->rect();
        min = pref = axis == 0 ? r.width : r.height;
        flex = 0;
    }
    // This also applies to a child whose size the group does not control: its slot grows, and
    // SetLayout aligns the child inside the slot.
    if (expand) flex = std::max(flex, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    const auto& kids = rectChildren();
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    // True on the axis across the run of children: axis 1 for a row, axis 0 for a column. There
    // the children overlap in extent, so the largest counts and not the sum.
    bool alongOther = (axis == 1) != vertical_;
    float tMin = pad, tPref = pad, tFlex = 0;
    for (size_t i = 0; i < kids.size(); ++i) {
        float mn, pf, fx;
        ChildSizes(kids[i], axis, mn, pf, fx);
        if (alongOther) {
            tMin = std::max(tMin, mn + pad);
            tPref = std::max(tPref, pf + pad);
            tFlex = std::max(tFlex, fx);
        } else {
            // Spacing goes between children only: three minimums of 50 with spacing 10 and no
            // padding give 50 + 60 + 60 = 170.
            tMin += mn + (i > 0 ? spacing : 0);
            tPref += pf + (i > 0 ? spacing : 0);
            tFlex += fx;
        }
    }
    // SetLayout divides by preferred minus minimum, which must not be negative.
    tPref = std::max(tMin, tPref);
    totalMin_[axis] = tMin;
    totalPreferred_[axis] = tPref;
    totalFlexible_[axis] = tFlex;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const auto& kids = rectChildren();
    float size = axis == 0 ? rt->rect().width : rt->rect().height;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool alongOther = (axis == 1) != vertical_;
    float alignment = GetAlignmentOnAxis(axis);
    if (alongOther) {
        float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : kids) {
            float mn, pf, fx;
            ChildSizes(child, axis, mn, pf, fx);
            // A flexible child fills the inner size; others stop at their preferred size. The
            // minimum wins even when it is larger than the inner size.
            float required = Mathf::Clamp(inner, mn, fx > 0 ? size : pf);
            float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                float actual = axis == 0 ? child->rect().width : child->rect().height;
                SetChildAlongAxis(child, axis, start + (required - actual) * alignment);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0;
    float surplus = size - totalPreferred_[axis];
    if (surplus > 0) {
        // Nothing can grow, so the whole run is shifted by the alignment. The stored total
        // includes padding and GetStartOffset adds it again, hence the subtraction.
        if (totalFlexible_[axis] == 0)
            pos = GetStartOffset(axis, totalPreferred_[axis] - (axis == 0 ? padding.horizontal() : padding.vertical()));
        else
            flexMultiplier = surplus / totalFlexible_[axis];
    }
    // How far children move from minimum to preferred: totals of 100 and 300 in a size of 200 give
    // 0.5. Below the minimum total it stays 0, and the children run past the group.
    float minMaxLerp = 0;
    if (totalMin_[axis] != totalPreferred_[axis])
        minMaxLerp = Mathf::Clamp01((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]));
    for (RectTransform* child : kids) {
        float mn, pf, fx;
        ChildSizes(child, axis, mn, pf, fx);
        float childSize = Mathf::LerpUnclamped(mn, pf, minMaxLerp) + fx * flexMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float actual = axis == 0 ? child->rect().width : child->rect().height;
            SetChildAlongAxis(child, axis, pos + (childSize - actual) * alignment);
        }
        pos += childSize + spacing;
    }
}

}  // namespace engine
