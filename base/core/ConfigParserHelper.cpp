/*
 * Turns the text of config cells into strings, numbers, lists, booleans and colours. Each parser
 * cleans the cell first, and an empty cell gives a default without a log line. Number, list and
 * boolean parsers log text they cannot read and still return a value, so one bad cell does not
 * stop its caller. The path argument is used only in those log lines.
 */
#include "base/core/ConfigParserHelper.h"

#include "base/core/MyDebug.h"

// The returned view points into scratch, so scratch must outlive it and stay unchanged while it is
// used. A cell of " 1", a line break and "2 " gives "12".
std::string_view ConfigParserHelper::CleanBreaks(std::string_view cellValue, std::string& scratch) {
    // Line breaks inside a cell vanish and join the text around them.
    scratch.clear();
    scratch.reserve(cellValue.size());
    for (char c : cellValue)
        if (c != '\r' && c != '\n') scratch.push_back(c);
    return TrimAsciiSpace(scratch);
}

void ConfigParserHelper::LogUnreadable(std::string_view text, std::string_view typeName, std::string_view path) {
    std::string line;
    // The fixed words of the message take 34 characters, so the 40 spare ones let the line be
    // built in one allocation.
    line.reserve(text.size() + typeName.size() + path.size() + 40);
    line.append("Can not convert text [").append(text).append("] to ").append(typeName).append(", path=").append(path);
    MyDebug::LogError(line);
}

std::string ConfigParserHelper::ParseString(std::string_view cellValue) {
    std::string scratch;
    // Copied into a new string because the cleaned view may point into scratch, which ends with
    // this call.
    return std::string(Clean(cellValue, scratch));
}

int32_t ConfigParserHelper::ParseInt(std::string_view cellValue, std::string_view path) {
    std::string scratch;
    const std::string_view text = Clean(cellValue, scratch);
    if (text.empty()) return 0;
    int32_t value = 0;
    if (TryParseInt32(text, value)) return value;
    // Both an empty and an unreadable cell give 0; only the log line tells them apart.
    LogUnreadable(text, "int", path);
    return 0;
}

float ConfigParserHelper::ParseFloat(std::string_view cellValue, std::string_view path) {
    std::string scratch;
    const std::string_view text = Clean(cellValue, scratch);
    if (text.empty()) return 0.0f;
    float value = 0;
    if (TryParseFloatInvariant(text, value)) return value;
    LogUnreadable(text, "float", path);
    return 0.0f;
}

std::vector<int32_t> ConfigParserHelper::ParseListInt(std::string_view cellValue, std::string_view path) {
    std::vector<int32_t> result;
    std::string scratch;
    const std::string_view text = Clean(cellValue, scratch);
    if (text.empty()) return result;
    bool skipped = false;
    ForEachPiece(text, [&](std::string_view piece) {
        int32_t value = 0;
        if (TryParseInt32(piece, value)) {
            result.push_back(value);
        } else {
            // A bad piece is dropped, not replaced by 0, so later values move down: pieces 1, x
            // and 3 give {1, 3}. The log then has one line for x and, after the loop, one for the
            // whole cell, which shows where x stood.
            LogUnreadable(piece, "int", path);
            skipped = true;
        }
    });
    if (skipped) LogUnreadable(text, "List<int>", path);
    return result;
}

std::vector<float> ConfigParserHelper::ParseListFloat(std::string_view cellValue, std::string_view path) {
    std::vector<float> result;
    std::string scratch;
    const std::string_view text = Clean(cellValue, scratch);
    if (text.empty()) return result;
    bool skipped = false;
    ForEachPiece(text, [&](std::string_view piece) {
        float value = 0;
        if (TryParseFloatInvariant(piece, value)) {
            result.push_back(value);
        } else {
            // Same rule as in ParseListInt: the result can be shorter than the cell's list, so an
            // index may not match the piece's position.
            LogUnreadable(piece, "float", path);
            skipped = true;
        }
    });
    if (skipped) LogUnreadable(text, "List<float>", path);
    return result;
}

bool ConfigParserHelper::ParseBool(std::string_view cellValue, bool defaultValue, std::string_view path) {
    std::string scratch;
    const std::string_view text = Clean(cellValue, scratch);
    if (text.empty()) return defaultValue;
    // Lowers only the first argument, and only ASCII letters, so the second must already be in
    // lower case.
    auto equalsIgnoreCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            char c = a[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != b[i]) return false;
        }
        return true;
    };
    if (equalsIgnoreCase(text, "true")) return true;
    if (equalsIgnoreCase(text, "false")) return false;
    // Only the two words count: "1" or "yes" is logged and gives the default.
    LogUnreadable(text, "enum boolean", path);
    return defaultValue;
}

engine::Color ConfigParserHelper::ParseColor(std::string_view cellValue) {
    std::string scratch;
    const std::string_view text = Clean(cellValue, scratch);
    // Black marks an empty cell and clear an unreadable one; neither is logged.
    if (text.empty()) return engine::Color::black();

    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Checking every character first means that the hex calls below never return -1. A '#' left in
    // the text makes the whole colour clear.
    for (char c : text)
        if (hex(c) < 0) return engine::Color::clear();

    // Alpha starts at 255, so the forms with three or six digits come out opaque.
    uint8_t channels[4] = {0, 0, 0, 255};
    if (text.size() == 3 || text.size() == 4) {
        // Short forms double each digit: "F08" is "FF0088".
        for (size_t i = 0; i < text.size(); ++i) channels[i] = static_cast<uint8_t>(hex(text[i]) * 17);
    } else if (text.size() == 6 || text.size() == 8) {
        // Each pair of digits makes one byte: "FF8000" gives 255, 128 and 0, with alpha left at
        // 255.
        for (size_t i = 0; i < text.size() / 2; ++i)
            channels[i] = static_cast<uint8_t>(hex(text[2 * i]) * 16 + hex(text[2 * i + 1]));
    } else {
        return engine::Color::clear();
    }
    return engine::Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
}
