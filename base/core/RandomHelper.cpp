/*
 * Turns the output of one lazily created Mersenne Twister into ranges, chances, weighted picks and
 * short strings. Next() feeds the chance tests, RandomRange() feeds the nonce, the characters and
 * the weighted roll, and PickByRoll() is the deterministic half of RANDOM_RATE(). Each draw
 * advances the same state, so an added or removed draw shifts the results that follow.
 */
#include "base/core/RandomHelper.h"

#include <chrono>
#include <cmath>

#include "base/core/MyDebug.h"

std::mt19937& RandomHelper::RANDOM() {
    static std::mt19937 generator(
        static_cast<uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return generator;
}

int32_t RandomHelper::Next() {
    return std::uniform_int_distribution<int32_t>(0, 2147483646)(RANDOM());
}

int32_t RandomHelper::RandomRange(int32_t min, int32_t max) {
    if (min >= max) {
        if (min > max) MyDebug::LogWarning("RandomRange: min is above max");
        return min;
    }
    // min < max holds here, so max - 1 cannot overflow and is at least min.
    return std::uniform_int_distribution<int32_t>(min, max - 1)(RANDOM());
}

float RandomHelper::RandomRange(float minimum, float maximum) {
    const float u = std::uniform_real_distribution<float>(0.0f, 1.0f)(RANDOM());
    // uniform_real_distribution may round up to 1 for floats; keep the bound exclusive.
    const float unit = u < 1.0f ? u : std::nextafter(1.0f, 0.0f);
    return (maximum - minimum) * unit + minimum;
}

int32_t RandomHelper::RandomNonce() {
    return RandomRange(100000, 999999);
}

int32_t RandomHelper::RandomPercent() {
    return Next() % 100;
}

bool RandomHelper::RandomPercent(float percent) {
    const float d = std::fmod(static_cast<float>(Next()), 10000.0f);
    return d < std::floor(percent * 10000.0f * 0.01f);
}

bool RandomHelper::RandomRate(float rate) {
    const float d = std::fmod(static_cast<float>(Next()), 10000.0f);
    // d is a whole number in 0..9999: a rate of 0.25 passes for 0..2499, 0 never passes and 1
    // always does.
    return d < std::floor(rate * 10000.0f);
}

int32_t RandomHelper::PickByRoll(std::span<const int32_t> rates, int32_t roll) {
    int64_t total = 0;
    for (size_t i = 0; i < rates.size(); ++i) {
        if (rates[i] <= 0) continue;
        total += rates[i];
        if (total >= roll) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t RandomHelper::RANDOM_RATE(std::span<const int32_t> rates) {
    int64_t sum = 0;
    for (int32_t r : rates)
        if (r >= 0) sum += r;
    // Weights {0, 30, 70} give sum 100 and a roll in 0..100: roll 30 picks index 1, roll 31 index
    // 2. With no positive weight the roll is 0 and the pick is -1.
    const int32_t roll = static_cast<int32_t>(RandomRange(0, 10000) % (sum + 1));
    return PickByRoll(rates, roll);
}

std::string RandomHelper::RandomString() {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string out;
    for (int i = 0; i < 12; ++i) {
        if (i == 8)
            out += '.';
        else
            out += kChars[RandomRange(0, 36)];
    }
    return out;
}
