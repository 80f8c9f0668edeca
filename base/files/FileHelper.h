#pragma once
// File names, and the file name carried by a download address.
#include <optional>
#include <string>
#include <string_view>

class FileHelper {
public:
    // Slash, line feed, carriage return, tab, NUL, form feed, grave accent, question mark,
    // asterisk, backslash, less-than, greater-than, vertical bar, double quote, colon.
    static constexpr char ILLEGAL_CHARACTERS[15] = {'/', '\n', '\r', '\t', '\0', '\f', '`', '?',
                                                    '*', '\\', '<',  '>',  '|',  '"',  ':'};

    // False for an empty name, one holding an illegal character, and for "." and "..", which
    // name folders rather than files.
    static bool IsValidFileName(std::string_view fileName);
    // The last path segment of the percent-decoded address, when it is a valid file name;
    // otherwise nothing, with a log line.
    static std::optional<std::string> GetFileNameFromUrl(std::string_view link);
    // The extraction step without the validity test.
    static std::optional<std::string> _GetFileNameFromUrl(std::string_view link);

    // Percent escapes decoded; malformed escapes stay as they are.
    static std::string UrlUnescape(std::string_view text);
};
