/*
 * Scrolls a list to a given row through the auto-scroll component, and does nothing when that
 * component is gone.
 */
#include "screens/songlist/SongList_AutoScroll.h"

#include "base/ui/ScrollRectAutoScroll.h"
#include "engine/ui/RectTransform.h"
#include "screens/songlist/SongListRow.h"

void SongList_AutoScroll::Move(SongListRow& row) {
    ScrollRectAutoScroll* autoScroll = _autoScroll.get();
    if (!autoScroll) return;
    autoScroll->MoveChildToTargetPoint(engine::AsRectTransform(row.transform()), false, {});
}
