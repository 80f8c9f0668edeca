#pragma once
// The one process-wide random generator and the draws the game makes with it. Upper bounds
// of ranges are exclusive. Main thread only: the generator is not locked.
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

class RandomHelper {
public:
    // Uniform in min..max-1; min when min >= max (a reversed range is logged).
    static int32_t RandomRange(int32_t min, int32_t max);
    // (maximum - minimum) * u + minimum with u uniform in [0, 1).
    static float RandomRange(float minimum, float maximum);
    // A 6-digit number 100000..999998.
    static int32_t RandomNonce();
    // 0..99.
    static int32_t RandomPercent();
    // percent on a 0..100 scale in steps of 0.01.
    static bool RandomPercent(float percent);
    // rate on a 0..1 scale in steps of 0.0001.
    static bool RandomRate(float rate);
    // The index of a weighted pick, or -1 when no weight is positive.
    static int32_t RANDOM_RATE(std::span<const int32_t> rates);
    static int32_t RANDOM_RATE(const std::vector<int32_t>& rates) {
        return RANDOM_RATE(std::span<const int32_t>(rates));
    }
    // The pick for a given roll 0..9999: the first positive weight whose running total reaches
    // the roll (weights of 0 or less are skipped).
    static int32_t PickByRoll(std::span<const int32_t> rates, int32_t roll);
    // 8 random characters, ".", 3 random characters.
    static std::string RandomString();

    static std::mt19937& RANDOM();

private:
    // A non-negative integer below 2147483647.
    static int32_t Next();
};
