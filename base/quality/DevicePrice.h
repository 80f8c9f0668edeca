/*
 * Ranks devices from VeryLow to SuperHigh, with None for a tier not yet detected, and lists the
 * names for the engine; a new tier needs both entries.
 */
#pragma once
// Price tiers of devices, told apart by their memory.
#include <cstdint>

#include "engine/core/EnumTable.h"

enum class DevicePrice : int32_t { None = 0, VeryLow = 1, Low = 2, Medium = 3, High = 4, SuperHigh = 5 };

template <>
struct engine::EnumTable<DevicePrice> {
    using E = DevicePrice;
    static constexpr engine::EnumEntry<E> entries[] = {
        TOLVA_ENUM_ENTRY(E, None),   TOLVA_ENUM_ENTRY(E, VeryLow), TOLVA_ENUM_ENTRY(E, Low),
        TOLVA_ENUM_ENTRY(E, Medium), TOLVA_ENUM_ENTRY(E, High),    TOLVA_ENUM_ENTRY(E, SuperHigh),
    };
};
