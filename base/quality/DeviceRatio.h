#pragma once
// Screen-ratio classes of the play screen, from the tallest phones to tablets.
#include <cstdint>

#include "engine/core/EnumTable.h"

enum class DeviceRatio : int32_t { IphoneX = 0, FullHD = 1, IpadPro = 2, Ipad = 3 };

template <>
struct engine::EnumTable<DeviceRatio> {
    using E = DeviceRatio;
    static constexpr engine::EnumEntry<E> entries[] = {
        TOLVA_ENUM_ENTRY(E, IphoneX),
        TOLVA_ENUM_ENTRY(E, FullHD),
        TOLVA_ENUM_ENTRY(E, IpadPro),
        TOLVA_ENUM_ENTRY(E, Ipad),
    };
};
