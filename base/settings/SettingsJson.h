#pragma once
// Reads the JSON text of a settings file into a nlohmann::json value, as
// nlohmann::json::parse(text, nullptr, false) does: the same values of the same types (a whole
// number as a signed or unsigned integer when it fits, else a floating one; a later duplicate
// key replaces an earlier one), and the same texts refused (anything that is not strict JSON,
// malformed UTF-8 in a string, a number too large for a double; a NUL byte ends the text). It scans the text directly
// instead of going through nlohmann's lexer, which costs about ten times as much per character;
// a settings file is read at every start.
#include <nlohmann/json.hpp>
#include <string_view>

namespace SettingsJson {

// The value of `text` in `out`; false (and `out` left null) when the text is no valid JSON.
bool Parse(std::string_view text, nlohmann::json& out);

}  // namespace SettingsJson
