/*
 * Walks up a threshold table from beginLevel and stops at the first entry above exp, so the
 * thresholds must ascend.
 */
#include "base/core/ExpHelper.h"

int32_t ExpHelper::FindLevel(int32_t curLevel, int32_t exp, std::span<const int32_t> expTree, int32_t beginLevel) {
    const auto length = static_cast<int64_t>(expTree.size());
    if (curLevel >= length) return curLevel;
    int64_t level = beginLevel;
    // Below -1 the index level + 1 would be negative; -1 itself is fine and starts at entry 0.
    if (level < -1) return beginLevel;
    while (level + 1 < length && expTree[static_cast<size_t>(level + 1)] <= exp) ++level;
    return static_cast<int32_t>(level);
}
