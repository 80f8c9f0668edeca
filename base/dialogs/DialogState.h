/*
 * Numbers the stages of a dialog's life and lists them in the engine's enum table; a new stage
 * needs an entry in both places.
 */
#pragma once
// The life-cycle state of a dialog instance.
#include <cstdint>

#include "engine/core/EnumTable.h"

enum class DialogState : int32_t { None = 0, Showing = 1, Shown = 2, Hiding = 3, Hidden = 4 };

template <>
struct engine::EnumTable<DialogState> {
    using S = DialogState;
    static constexpr engine::EnumEntry<S> entries[] = {
        TOLVA_ENUM_ENTRY(S, None),   TOLVA_ENUM_ENTRY(S, Showing), TOLVA_ENUM_ENTRY(S, Shown),
        TOLVA_ENUM_ENTRY(S, Hiding), TOLVA_ENUM_ENTRY(S, Hidden),
    };
};
