#pragma once
// Colours in test failures: EXPECT_EQ on engine::Color prints "(r, g, b, a)" instead of bytes.
#include <ostream>

#include "engine/core/Math.h"

namespace engine {

inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace engine
