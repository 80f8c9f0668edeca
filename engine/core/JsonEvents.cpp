#include "engine/core/JsonEvents.h"

#include <locale.h>

#include <charconv>
#include <cstdlib>
#include <system_error>

namespace engine::jsonevents {

int Utf8Length(const char* p, const char* end) {
    const auto at = [&](int i) { return static_cast<unsigned char>(p[i]); };
    const auto tail = [&](int i) { return p + i < end && at(i) >= 0x80 && at(i) <= 0xBF; };
    const unsigned char lead = at(0);
    if (lead >= 0xC2 && lead <= 0xDF) return tail(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (p + 1 >= end) return 0;
        const unsigned char second = at(1);
        // No overlong forms (E0 below A0) and no surrogates (ED above 9F).
        const bool ok = lead == 0xE0   ? second >= 0xA0 && second <= 0xBF
                        : lead == 0xED ? second >= 0x80 && second <= 0x9F
                                       : second >= 0x80 && second <= 0xBF;
        return ok && tail(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (p + 1 >= end) return 0;
        const unsigned char second = at(1);
        // No overlong forms (F0 below 90) and nothing past U+10FFFF (F4 above 8F).
        const bool ok = lead == 0xF0   ? second >= 0x90 && second <= 0xBF
                        : lead == 0xF4 ? second >= 0x80 && second <= 0x8F
                                       : second >= 0x80 && second <= 0xBF;
        return ok && tail(2) && tail(3) ? 4 : 0;
    }
    return 0;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

double ReadDouble(const std::string& text) {
    // The usual case, a number in range: the nearest double, as strtod gives it.
    double value = 0;
    const char* end = text.data() + text.size();
    if (const auto r = std::from_chars(text.data(), end, value); r.ec == std::errc() && r.ptr == end) return value;
    // Out of range (0 or a subnormal below it, infinite above): as strtod answers.
    // survives Engine::Reset: a locale handle holds no game state
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c ? strtod_l(text.c_str(), nullptr, c) : std::strtod(text.c_str(), nullptr);
}

}  // namespace engine::jsonevents
