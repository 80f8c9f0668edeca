#pragma once
// Helpers shared by the content tests: a test chart cipher and charts built from CSV rows.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "content/ConfigNotes.h"
#include "content/ContentSettings.h"
#include "content/DataHelper.h"

namespace contenttest {

// A file's bytes; none when it cannot be read.
inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline const std::string KEY = "0123456789abcdef0123456789abcdef";
inline const std::string IV = "fedcba9876543210";

inline void UseTestCipher() {
    ContentSettings::SetChartCipher(KEY, IV);
}

inline std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// An encrypted chart of the given rows (without the two header lines).
inline std::vector<uint8_t> Chart(const std::string& rows) {
    return DataHelper::ConvertCsvToBin(Bytes("ID,SFX,Time,D1,D2,D3,L1,L2,L3,Switch\nheader\n" + rows));
}

inline std::unique_ptr<ConfigNotes> Model(const std::string& rows, float speed = 4.0f,
                                          std::vector<float> rates = {1, 1, 1, 1, 1}, float balance = 0.0f) {
    const auto bytes = Chart(rows);
    return std::make_unique<ConfigNotes>(bytes, speed, rates, balance);
}

inline std::vector<int32_t> Ids(const ConfigNotes& model) {
    std::vector<int32_t> ids;
    for (const ConfigNote& n : model.Records) ids.push_back(n.ID);
    return ids;
}

}  // namespace contenttest
