#pragma once
// One chart row as the encrypted chart carries it. Absent texts and arrays (a short CSV row,
// or nil in the packed form) are kept apart from empty ones.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class BinNote {
public:
    int32_t ID = 0;                            // key "0"
    std::optional<std::string> SFX;            // key "1"
    float AppearTime = 0.0f;                   // key "2"
    float Duration1 = 0.0f;                    // key "3"
    float Duration2 = 0.0f;                    // key "4"
    float Duration3 = 0.0f;                    // key "5"
    std::optional<std::string> Lane1;          // key "6"
    std::optional<std::string> Lane2;          // key "7"
    std::optional<std::string> Lane3;          // key "8"
    std::optional<std::vector<float>> Switch;  // key "9"

    // A sample row: SFX "SFX", lanes "Lane1".."Lane3", an empty switch array.
    static BinNote Create();

    bool operator==(const BinNote&) const = default;
};
