#pragma once
// Set-up shared by the fuzz targets: the log is kept off the console (the readers warn a lot
// about damaged input, and printing would be most of the run) and the test chart cipher.
#include <cstddef>
#include <cstdint>
#include <span>

#include "content/ContentSettings.h"
#include "engine/core/Log.h"

namespace fuzz {

inline void Quiet() {
    static const bool once = [] {
        engine::Log::SetConsoleEnabled(false);
        ContentSettings::SetChartCipher("0123456789abcdef0123456789abcdef", "fedcba9876543210");
        return true;
    }();
    (void)once;
}

inline std::span<const uint8_t> Input(const uint8_t* data, size_t size) {
    return {data, size};
}

// A failed check: a crash that the fuzzer reports with the input that caused it.
inline void Require(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace fuzz
