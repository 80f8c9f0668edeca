#include "base/core/ValidationHelper.h"

#include "base/core/NumberParse.h"

bool ValidationHelper::IsValidEmail(std::string_view email, std::string& error) {
    if (TrimAsciiSpace(email).empty()) {
        error = "Email is empty";
        return false;
    }
    // A final line feed is tolerated, as an end anchor would.
    std::string_view text = email;
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    const size_t at = text.find('@');
    bool ok = at != std::string_view::npos && at > 0;
    for (size_t i = 0; ok && i < text.size(); ++i) {
        const char c = text[i];
        if (IsAsciiSpace(c) || (c == '@' && i != at)) ok = false;
    }
    if (ok) {
        // After "@": one or more characters, ".", one or more characters; some "." must
        // have text on both sides.
        const std::string_view domain = text.substr(at + 1);
        ok = false;
        for (size_t i = 1; i + 1 < domain.size() && !ok; ++i) ok = domain[i] == '.';
    }
    if (!ok) {
        error = "Email is invalid";
        return false;
    }
    error.clear();
    return true;
}
