#pragma once
#include <cstdint>
#include <span>

class ExpHelper {
public:
    // The highest level from beginLevel on whose threshold exp reaches; curLevel unchanged
    // when it is already at or past the table's end. A beginLevel outside the table gives it
    // back unchanged rather than reading outside the table.
    static int32_t FindLevel(int32_t curLevel, int32_t exp, std::span<const int32_t> expTree, int32_t beginLevel);
};
