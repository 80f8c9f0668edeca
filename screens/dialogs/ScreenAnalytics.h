#pragma once
// The analytics events the screens send with values of their own. The analytics service sits
// above the screens and fills these hooks at start-up; an empty hook sends nothing.
#include <cstdint>
#include <functional>

#include "engine/core/ResetRegistrar.h"

struct ScreenAnalytics {
    // The first-run song choice: the chosen song and its row.
    std::function<void(int32_t songId, int32_t index)> songChooseScreen;

    static ScreenAnalytics& Installed() {
        static ScreenAnalytics hooks;
        return hooks;
    }
};

// A fresh run has no hook filled until its start fills them.
inline const engine::ResetRegistrar kResetScreenAnalytics([] { ScreenAnalytics::Installed() = {}; });
