#pragma once
// The depth of an interface object: its sibling index under its parent, which is also its
// drawing order (a later sibling is drawn above an earlier one).
#include "engine/core/Component.h"

class UIDepth : public engine::Component {
public:
    int Depth() const;
    void SetDepth(int depth);
    void BringForward();
    void BringBackward();
    void MoveFront();
    void MoveBack();
};
