/*
 * Checks that values handed to ResetToInitial get their start values back from Engine::Reset, and
 * that a OnceFlag reports a first time again after it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ResetRegistrar.h"

using namespace engine;

namespace {

// Process-wide values of the kinds the game keeps, each with a start value of its own.
struct Values {
    static inline int count = 3;
    static inline std::string last = "splash";
    static inline std::vector<float> samples{0.5f, 0.25f};
    static inline std::optional<int> chosen;
};
const ResetToInitial kResetValues(Values::count, Values::last, Values::samples, Values::chosen);

std::string g_name = "start";
// Has to stay below g_name: globals in one file are initialised in order of definition, so the
// string already holds "start" here.
const ResetToInitial kResetName(g_name);

TEST(ResetsTest, ValuesChangedDuringARunComeBackToTheirStartValues) {
    Values::count = 9;
    Values::last = "home";
    Values::samples.push_back(1.0f);
    Values::chosen = 4;
    g_name.clear();
    Engine::Get().Reset();
    EXPECT_EQ(Values::count, 3);
    EXPECT_EQ(Values::last, "splash");
    EXPECT_EQ(Values::samples, (std::vector<float>{0.5f, 0.25f}));
    EXPECT_FALSE(Values::chosen.has_value());
    EXPECT_EQ(g_name, "start");
    // And again after a second run.
    Values::count = 1;
    // The second reset shows that the stored start value is not used up by the first.
    Engine::Get().Reset();
    EXPECT_EQ(Values::count, 3);
}

TEST(ResetsTest, SaidOnceIsSaidAgainAfterAReset) {
    static OnceFlag said;
    said.First();
    EXPECT_FALSE(said.First());
    Engine::Get().Reset();
    // True here can only come from the reset, since the flag had already been spent above.
    EXPECT_TRUE(said.First());
    EXPECT_FALSE(said.First());
}

}  // namespace
