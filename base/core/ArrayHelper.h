#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

class ArrayHelper {
public:
    template <typename T>
    static void Fill(std::vector<T>& array, const T& value) {
        std::fill(array.begin(), array.end(), value);
    }
    static void FillShortArray(std::vector<int16_t>& array, int16_t value) { Fill(array, value); }
    // Grows the array to newSize, new elements holding the type's default; false when it is
    // already that long.
    template <typename T>
    static bool ExpandSize(std::vector<T>& array, int32_t newSize) {
        if (newSize < 0 || array.size() >= static_cast<size_t>(newSize)) return false;
        array.resize(static_cast<size_t>(newSize));
        return true;
    }
};
