/*
 * Sorts row pointers in place by state, then by priority.
 */
#include "screens/songlist/SongRowModel.h"

#include <algorithm>

void SortByListOrder(std::vector<SongRowModel*>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const SongRowModel* a, const SongRowModel* b) {
        const bool ca = a->state == SongState::Collected;
        const bool cb = b->state == SongState::Collected;
        if (ca != cb) return ca;
        // A row without a song counts as priority 0, ahead of higher values in its group.
        const int32_t pa = a->songCfg ? a->songCfg->Priority : 0;
        const int32_t pb = b->songCfg ? b->songCfg->Priority : 0;
        return pa < pb;
    });
}
