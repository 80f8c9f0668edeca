/*
 * Pulls a file name out of a download address and tests whether it may be used. The address is
 * percent-decoded as a whole, its scheme is checked, and the text after the last slash becomes the
 * name. GetFileNameFromUrl then applies the name test, while the extraction step alone may hand
 * back an empty or unusable name.
 */
#include "base/files/FileHelper.h"

#include <stdexcept>

#include "base/core/MyDebug.h"

bool FileHelper::IsValidFileName(std::string_view fileName) {
    if (fileName.empty() || fileName == "." || fileName == "..") return false;
    // The table contains a NUL, so it is walked as an array and not as a C string; a decoded "%00"
    // is caught here.
    for (char c : fileName)
        for (char illegal : ILLEGAL_CHARACTERS)
            if (c == illegal) return false;
    return true;
}

std::string FileHelper::UrlUnescape(std::string_view text) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must be there and be hex: "%41" gives 4 * 16 + 1 = 65, 'A', while a trailing
        // "%4" is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::optional<std::string> FileHelper::_GetFileNameFromUrl(std::string_view link) {
    // Decoding comes before the split, so "a%2Fb.txt" counts as two segments and gives "b.txt".
    const std::string unescaped = UrlUnescape(link);
    // An absolute address starts with a scheme: a letter, then letters, digits, "+", "-" or
    // ".", then ":".
    const size_t colon = unescaped.find(':');
    bool hasScheme = colon != std::string::npos && colon > 0;
    for (size_t i = 0; hasScheme && i < colon; ++i) {
        const char c = unescaped[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        hasScheme = letter || (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
    }
    std::string_view rest = hasScheme ? std::string_view(unescaped).substr(colon + 1) : std::string_view{};
    if (!hasScheme || rest.empty()) {
        MyDebug::Exception(std::invalid_argument("Invalid URI: " + std::string(link)));
        return std::nullopt;
    }
    std::string scheme = unescaped.substr(0, colon);
    for (char& c : scheme)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (scheme == "file") {
        // The file name of the local path: no query or fragment belongs to it.
        std::string_view path = rest;
        const size_t end = path.find_first_of("?#");
        if (end != std::string_view::npos) path = path.substr(0, end);
        const size_t slash = path.find_last_of("/\\");
        return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    }
    // A query stays attached here: a last segment "a.txt?v=1" is returned whole, and
    // GetFileNameFromUrl then refuses it for its question mark.
    const size_t slash = unescaped.rfind('/');
    return slash == std::string::npos ? std::string(rest) : unescaped.substr(slash + 1);
}

std::optional<std::string> FileHelper::GetFileNameFromUrl(std::string_view link) {
    std::optional<std::string> piece = _GetFileNameFromUrl(link);
    if (piece && IsValidFileName(*piece)) return piece;
    MyDebug::RedLog2("GetFileNameFromLink: Invalid file name '" + piece.value_or("") + "' from link '" +
                     std::string(link) + "'");
    return std::nullopt;
}
