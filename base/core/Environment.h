#pragma once
#include <cstdint>

#include "engine/core/EnumTable.h"

// The build environment: which backend and song-list settings a build uses.
enum class Environment : int32_t { Local = 0, Dev = 1, Live = 2 };

template <>
struct engine::EnumTable<Environment> {
    static constexpr engine::EnumEntry<Environment> entries[] = {
        TOLVA_ENUM_ENTRY(Environment, Local),
        TOLVA_ENUM_ENTRY(Environment, Dev),
        TOLVA_ENUM_ENTRY(Environment, Live),
    };
};
