#pragma once
// Conversion of one CSV cell to a typed value. A conversion never throws: a cell that
// cannot be read writes one error line to the engine log and gives a neutral value (0, an
// empty list or the caller's default). `path` names where the cell came from and is used
// only in those lines.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/core/NumberParse.h"
#include "base/core/TypeName.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

class ConfigParserHelper {
public:
    // The cell with every line break removed and white space trimmed at both ends.
    static std::string ParseString(std::string_view cellValue);

    static int32_t ParseInt(std::string_view cellValue, std::string_view path = {});
    static float ParseFloat(std::string_view cellValue, std::string_view path = {});
    // ";"-separated lists; unreadable elements are logged and skipped.
    static std::vector<int32_t> ParseListInt(std::string_view cellValue, std::string_view path = {});
    static std::vector<float> ParseListFloat(std::string_view cellValue, std::string_view path = {});
    static bool ParseBool(std::string_view cellValue, bool defaultValue, std::string_view path = {});
    // A hex colour without its "#": RGB, RGBA, RRGGBB or RRGGBBAA. Empty gives opaque black;
    // text that is no hex colour gives transparent black without a log line.
    static engine::Color ParseColor(std::string_view cellValue);

    // A value by its exact (case-sensitive) name, or by its number when that number is one of
    // the enumeration's declared values. A number outside the enumeration is unreadable.
    template <engine::NamedEnum T>
    static T ParseEnum(std::string_view cellValue, T defaultValue, std::string_view path = {}) {
        std::string scratch;
        const std::string_view text = Clean(cellValue, scratch);
        if (text.empty()) return defaultValue;
        if (auto named = engine::EnumParse<T>(text)) return *named;
        int32_t number = 0;
        if (TryParseInt32(text, number) && engine::EnumIsDefined<T>(number)) return static_cast<T>(number);
        LogUnreadable(text, std::string("enum ") + std::string(FullTypeName<T>()), path);
        return defaultValue;
    }

    // Each ";"-separated element through ParseEnum with the same default.
    template <engine::NamedEnum T>
    static std::vector<T> ParseListEnum(std::string_view cellValue, T defaultValue, std::string_view path = {}) {
        std::vector<T> result;
        std::string scratch;
        const std::string_view text = Clean(cellValue, scratch);
        if (text.empty()) return result;
        ForEachPiece(text, [&](std::string_view piece) { result.push_back(ParseEnum<T>(piece, defaultValue, path)); });
        return result;
    }

private:
    // The cleaned cell as a view into the cell, or into `scratch` when line breaks had to go.
    // Breaks at either end go with the trimming (they are white space); only breaks inside the
    // text need the copy.
    static std::string_view Clean(std::string_view cellValue, std::string& scratch) {
        const std::string_view trimmed = TrimAsciiSpace(cellValue);
        for (char c : trimmed)
            if (c == '\r' || c == '\n') return CleanBreaks(cellValue, scratch);
        return trimmed;
    }
    static std::string_view CleanBreaks(std::string_view cellValue, std::string& scratch);
    static void LogUnreadable(std::string_view text, std::string_view typeName, std::string_view path);

    template <typename F>
    static void ForEachPiece(std::string_view text, F&& onPiece) {
        size_t start = 0;
        while (true) {
            const size_t sep = text.find(';', start);
            if (sep == std::string_view::npos) {
                onPiece(text.substr(start));
                return;
            }
            onPiece(text.substr(start, sep - start));
            start = sep + 1;
        }
    }
};
