#pragma once
// Reads a JSON text and tells a handler what it holds as it goes, value by value, without
// building a tree: the readers of the game's data files (the asset catalogue, theme files, the
// settings, the player record) keep only what they look for.
//
// The handler is called as nlohmann's SAX parsing calls one, in the same order and with the
// same values, so a handler written for that runs unchanged; each call returns false to stop
// the reading (which then answers false):
//     bool null();                    bool boolean(bool);
//     bool number_integer(int64_t);   bool number_unsigned(uint64_t);
//     bool number_float(double, const std::string& text);
//     bool string(std::string&);      bool key(std::string&);   // the handler may move from them
//     bool start_object(std::size_t); bool end_object();        // the size is always unknown: -1
//     bool start_array(std::size_t);  bool end_array();
// The texts taken and refused are those of nlohmann's strict parser: strict JSON with nothing
// but white space after the value; an optional byte-order mark first; a NUL byte ends the text;
// malformed UTF-8, control characters and unpaired surrogate escapes in a string are refused; a
// whole number is unsigned (no sign) or signed (a minus sign) when it fits in 64 bits and
// floating otherwise; a number past the range of a double is refused. A refused text gives the
// events read before the fault, as nlohmann's does, and no more. A floating number's `text` is
// the number as written (nlohmann writes its decimal point in the process's locale there).
//
// It scans the characters itself, several times cheaper per character than nlohmann's lexer,
// and nests without recursion.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

template <class Events>
bool ReadJsonEvents(std::string_view text, Events& events);

namespace jsonevents {

// The kind of each byte, for the loops over white space and the plain run of a string.
enum : unsigned char { SPACE = 1, PLAIN = 2 };
constexpr unsigned char ByteKind(unsigned c) {
    const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    const bool plain = c >= 0x20 && c < 0x80 && c != '"' && c != '\\';  // a blank is both
    return (space ? SPACE : 0) | (plain ? PLAIN : 0);
}
struct ByteKinds {
    unsigned char kind[256];
    constexpr ByteKinds() : kind() {
        for (unsigned c = 0; c < 256; ++c) kind[c] = ByteKind(c);
    }
};
inline constexpr ByteKinds BYTES;

// The length of the well-formed UTF-8 sequence of two to four bytes at `p`, or 0.
int Utf8Length(const char* p, const char* end);
// Writes the code point `cp` (at most U+10FFFF) in UTF-8.
void AppendUtf8(std::string& out, uint32_t cp);
// A floating number's text as strtod reads it in the "C" locale, whatever the process's
// locale: the nearest double, 0 or a subnormal when it underflows, infinite past the range.
double ReadDouble(const std::string& text);

template <class Events>
class Reader {
public:
    Reader(std::string_view text, Events& events) : p_(text.data()), end_(text.data() + text.size()), events_(events) {}

    bool Run() {
        // A byte-order mark is allowed as the text's first three bytes.
        if (p_ < end_ && static_cast<unsigned char>(*p_) == 0xEF) {
            if (end_ - p_ < 3 || static_cast<unsigned char>(p_[1]) != 0xBB || static_cast<unsigned char>(p_[2]) != 0xBF)
                return false;
            p_ += 3;
        }
        constexpr std::size_t UNKNOWN = static_cast<std::size_t>(-1);
        std::string open;  // '{' or '[' for each list and object being read, innermost last
        for (;;) {
            // A value begins here.
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == '{') {
                ++p_;
                if (!events_.start_object(UNKNOWN)) return false;
                SkipSpace();
                if (p_ < end_ && *p_ == '}') {
                    ++p_;
                    if (!events_.end_object()) return false;
                } else {
                    open.push_back('{');
                    if (!Key()) return false;
                    continue;
                }
            } else if (*p_ == '[') {
                ++p_;
                if (!events_.start_array(UNKNOWN)) return false;
                SkipSpace();
                if (p_ < end_ && *p_ == ']') {
                    ++p_;
                    if (!events_.end_array()) return false;
                } else {
                    open.push_back('[');
                    continue;
                }
            } else if (!Scalar()) {
                return false;
            }
            // A value ended: close the lists and objects that end with it, up to the next
            // element's place.
            for (;;) {
                SkipSpace();
                if (open.empty()) return p_ == end_;
                if (p_ == end_) return false;
                const bool inObject = open.back() == '{';
                if (*p_ == ',') {
                    ++p_;
                    if (inObject && !Key()) return false;
                    break;
                }
                if (*p_ != (inObject ? '}' : ']')) return false;
                ++p_;
                open.pop_back();
                if (!(inObject ? events_.end_object() : events_.end_array())) return false;
            }
        }
    }

private:
    void SkipSpace() {
        while (p_ < end_ && (BYTES.kind[static_cast<unsigned char>(*p_)] & SPACE)) ++p_;
    }

    // A member's key and its colon; the key is told before the colon is looked for.
    bool Key() {
        SkipSpace();
        if (p_ == end_ || *p_ != '"') return false;
        ++p_;
        buffer_.clear();
        if (!String(buffer_) || !events_.key(buffer_)) return false;
        SkipSpace();
        if (p_ == end_ || *p_ != ':') return false;
        ++p_;
        return true;
    }

    bool Scalar() {
        switch (*p_) {
            case '"':
                ++p_;
                buffer_.clear();
                return String(buffer_) && events_.string(buffer_);
            case 't':
                return Word("true") && events_.boolean(true);
            case 'f':
                return Word("false") && events_.boolean(false);
            case 'n':
                return Word("null") && events_.null();
            default:
                return Number();
        }
    }

    bool Word(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    // A string's text after its opening quote, up to and past its closing one.
    bool String(std::string& out) {
        const char* run = p_;  // the start of the characters not yet copied
        for (;;) {
            while (p_ < end_ && (BYTES.kind[static_cast<unsigned char>(*p_)] & PLAIN)) ++p_;
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out.append(run, static_cast<std::size_t>(p_ - run));
                ++p_;
                return true;
            }
            if (c == '\\') {
                out.append(run, static_cast<std::size_t>(p_ - run));
                ++p_;
                if (!Escape(out)) return false;
                run = p_;
            } else if (c < 0x20) {
                return false;  // a control character must be escaped
            } else {
                const int n = Utf8Length(p_, end_);
                if (n == 0) return false;
                p_ += n;
            }
        }
    }

    bool Hex4(uint32_t& out) {
        if (end_ - p_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            const uint32_t digit = c >= '0' && c <= '9'     ? static_cast<uint32_t>(c - '0')
                                   : (c >= 'a' && c <= 'f') ? static_cast<uint32_t>(c - 'a' + 10)
                                   : (c >= 'A' && c <= 'F') ? static_cast<uint32_t>(c - 'A' + 10)
                                                            : 16u;
            if (digit == 16u) return false;
            out = out * 16 + digit;
        }
        return true;
    }

    // The escape after a backslash; a \u escape of a surrogate must be a high one followed by
    // a low one.
    bool Escape(std::string& out) {
        if (p_ == end_) return false;
        switch (*p_++) {
            case '"':
                out += '"';
                return true;
            case '\\':
                out += '\\';
                return true;
            case '/':
                out += '/';
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u': {
                uint32_t cp = 0;
                if (!Hex4(cp)) return false;
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    uint32_t low = 0;
                    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                    p_ += 2;
                    if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    return false;
                }
                AppendUtf8(out, cp);
                return true;
            }
            default:
                return false;
        }
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // A number: a whole one is signed when it has a minus sign and unsigned when not, or
    // floating when it does not fit in 64 bits; one with a fraction or an exponent is floating,
    // and refused when past the range of a double.
    bool Number() {
        const char* start = p_;
        if (*p_ == '-') ++p_;
        if (p_ == end_ || !IsDigit(*p_)) return false;
        if (*p_ == '0')
            ++p_;
        else
            while (p_ < end_ && IsDigit(*p_)) ++p_;
        bool floating = false;
        if (p_ < end_ && *p_ == '.') {
            ++p_;
            floating = true;
            if (p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ < end_ && IsDigit(*p_)) ++p_;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            floating = true;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ < end_ && IsDigit(*p_)) ++p_;
        }
        if (!floating) {
            if (*start == '-') {
                int64_t value = 0;
                if (const auto r = std::from_chars(start, p_, value); r.ec == std::errc() && r.ptr == p_)
                    return events_.number_integer(value);
            } else {
                uint64_t value = 0;
                if (const auto r = std::from_chars(start, p_, value); r.ec == std::errc() && r.ptr == p_)
                    return events_.number_unsigned(value);
            }
        }
        buffer_.assign(start, p_);
        const double value = ReadDouble(buffer_);
        if (!std::isfinite(value)) return false;  // past the range of a double
        return events_.number_float(value, buffer_);
    }

    const char* p_;
    const char* end_;
    Events& events_;
    std::string buffer_;  // the text of the string, key or floating number being read
};

}  // namespace jsonevents

template <class Events>
bool ReadJsonEvents(std::string_view text, Events& events) {
    // A NUL byte ends the text, as in nlohmann's reading (inside a string it is refused there,
    // as a control character, and here, as a string without its end).
    text = text.substr(0, text.find('\0'));
    return jsonevents::Reader<Events>(text, events).Run();
}

}  // namespace engine
