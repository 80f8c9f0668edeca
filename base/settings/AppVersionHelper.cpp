/*
 * Packs the build's dotted version string into one integer, so that versions can be compared as
 * numbers. The text is split at the dots, up to three parts are parsed, and the parts are added
 * with decimal weights; failures log an error and return 0.
 */
#include "base/settings/AppVersionHelper.h"

#include <vector>

#include "base/core/MyDebug.h"
#include "base/core/NumberParse.h"

#ifndef TOLVA_APP_VERSION
// Used when the build defines no version; it packs to 0, the same value as a failure.
#define TOLVA_APP_VERSION "0.0.0"
#endif

std::string AppVersionHelper::GetAppVersionInString() {
    return TOLVA_APP_VERSION;
}

int32_t AppVersionHelper::GetAppVersionInInt() {
    return GetAppVersionInInt(GetAppVersionInString());
}

int32_t AppVersionHelper::GetAppVersionInInt(std::string_view version) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = version.find('.', start);
        parts.push_back(version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.empty()) {
        MyDebug::LogError("Invalid app version format: " + std::string(version));
        return 0;
    }
    static constexpr const char* kNames[] = {"major", "minor", "patch"};
    int32_t numbers[3] = {0, 0, 0};
    // Absent parts stay 0, so "1.2" equals "1.2.0", and parts after the third are ignored.
    for (size_t i = 0; i < 3 && i < parts.size(); ++i) {
        if (!TryParseInt32(parts[i], numbers[i])) {
            MyDebug::LogError(std::string("Invalid ") + kNames[i] + " version number: " + std::string(parts[i]));
            return 0;
        }
    }
    int32_t result = 0;
    int32_t term = 0;
    // "1.2.3" becomes 100000000 + 200000 + 300 = 100200300. Numeric order matches version order
    // while minor and patch stay between 0 and 999. Each step is checked because a major of 22
    // already exceeds 32 bits.
    if (__builtin_mul_overflow(numbers[0], 100000000, &term) || __builtin_add_overflow(result, term, &result) ||
        __builtin_mul_overflow(numbers[1], 100000, &term) || __builtin_add_overflow(result, term, &result) ||
        __builtin_mul_overflow(numbers[2], 100, &term) || __builtin_add_overflow(result, term, &result)) {
        MyDebug::LogError("App version integer overflow for version: " + std::string(version));
        return 0;
    }
    return result;
}
