#pragma once
// Compile-time developer switches; all off in this build.
struct DevMode {
    static constexpr bool FORCE_SHORT_TUTORIAL_TAP = false;
    static constexpr bool FORCE_SHORT_TUTORIAL_SWIPE = false;
    static constexpr bool FORCE_BALANCE_VALUE = false;
    static constexpr float FORCE_BALANCE_VALUE_AMOUNT = 3.015f;
};
