#include "shell/ShortSongName.h"

#include "base/core/SystemHelper.h"

namespace {

// Bytes of the UTF-8 character that starts at `at`; a byte that starts no valid character
// counts as a character of its own.
size_t CharLength(const std::string& s, size_t at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    size_t n = 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        n = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        n = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        n = 4;
    if (at + n > s.size()) return 1;
    for (size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(s[at + i]) & 0xC0) != 0x80) return 1;
    return n;
}

}  // namespace

std::string ShortSongName::TrimWithLength(const std::string& name, int length) {
    return TrimWithLength(name, length, SystemHelper::IsTablet());
}

std::string ShortSongName::TrimWithLength(const std::string& name, int length, bool isTablet) {
    if (isTablet) length = length * 3 / 2;
    if (length < 0) length = 0;
    size_t bytes = 0;
    int chars = 0;
    while (bytes < name.size() && chars < length) {
        bytes += CharLength(name, bytes);
        ++chars;
    }
    if (bytes >= name.size()) return name;
    return name.substr(0, bytes) + ELLIPSIS;
}
