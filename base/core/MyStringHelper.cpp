#include "base/core/MyStringHelper.h"

namespace {
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsLetter(char c) {
    return IsUpper(c) || IsLower(c);
}
// Bytes of multi-byte UTF-8 characters count as part of a word, so that the case of the
// ASCII letters around them is still handled word by word.
bool IsWordByte(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9') || c == '\'' || (c & 0x80);
}
}  // namespace

std::string MyStringHelper::ToTitleCase(std::string_view text) {
    std::string out(text);
    size_t i = 0;
    while (i < out.size()) {
        if (!IsWordByte(out[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        bool hasLower = false;
        while (end < out.size() && IsWordByte(out[end])) hasLower |= IsLower(out[end++]);
        const bool allCapitals = !hasLower;
        if (!allCapitals) {
            bool first = true;
            for (size_t k = i; k < end; ++k) {
                char& c = out[k];
                if (!IsLetter(c)) continue;
                if (first && IsLower(c))
                    c = static_cast<char>(c - 'a' + 'A');
                else if (!first && IsUpper(c))
                    c = static_cast<char>(c - 'A' + 'a');
                first = false;
            }
        }
        i = end;
    }
    return out;
}
