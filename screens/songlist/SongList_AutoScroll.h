#pragma once
// Scrolls a list so that a row sits on the list's target point, animated.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ScrollRectAutoScroll;
class SongListRow;

class SongList_AutoScroll : public engine::Component {
public:
    engine::WeakRef<ScrollRectAutoScroll> _autoScroll;

    void Move(SongListRow& row);
};
