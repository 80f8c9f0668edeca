#include "base/settings/SettingsJson.h"

#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the well-formed UTF-8 sequence of two to four bytes at `p`, or 0.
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

// A floating number's text as strtod reads it in the "C" locale (whatever the process's
// locale says the decimal point is): the nearest double, 0 or a subnormal when it underflows.
double ReadDouble(const char* begin, const char* end) {
    // survives Engine::Reset: a locale handle holds no game state
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    const std::string token(begin, end);
    return c ? strtod_l(token.c_str(), nullptr, c) : std::strtod(token.c_str(), nullptr);
}

// Where the values read go: nlohmann's value (JsonTree) or a Document (DocumentTree). A slot
// is the place of one value; a container's next slot is made when its next element begins.
class JsonTree {
public:
    using Slot = json*;
    explicit JsonTree(json& root) : root_(root) {}
    Slot Root() { return &root_; }
    static void Object(Slot s) { *s = json::object(); }
    static void Array(Slot s) { *s = json::array(); }
    static bool IsObject(Slot s) { return s->is_object(); }
    static Slot Element(Slot array) {
        array->push_back(nullptr);
        return &array->back();
    }
    // A key given again names the same slot, so the later value replaces the earlier.
    static Slot Member(Slot object, std::string&& key) { return &(*object)[std::move(key)]; }
    static void String(Slot s, std::string&& text) { *s = std::move(text); }
    static void Bool(Slot s, bool b) { *s = b; }
    static void Null(Slot s) { *s = nullptr; }
    static void Signed(Slot s, int64_t v) { *s = v; }
    static void Unsigned(Slot s, uint64_t v) { *s = v; }
    static void Floating(Slot s, double v) { *s = v; }

private:
    json& root_;
};

}  // namespace

namespace SettingsJson {

// Builds a Document: the nodes in one list, each container linking its children in order.
class DocumentTree {
public:
    using Slot = int;
    using Kind = Document::Kind;
    explicit DocumentTree(std::vector<Document::Node>& nodes) : nodes_(nodes) {}
    Slot Root() {
        nodes_.emplace_back();
        return 0;
    }
    void Object(Slot s) { nodes_[s].kind = Kind::Object; }
    void Array(Slot s) { nodes_[s].kind = Kind::Array; }
    bool IsObject(Slot s) const { return nodes_[s].kind == Kind::Object; }
    Slot Element(Slot array) { return Child(array); }
    // A key given again adds another member; looking a key up finds the later one.
    Slot Member(Slot object, std::string&& key) {
        const Slot s = Child(object);
        nodes_[s].key = std::move(key);
        return s;
    }
    void String(Slot s, std::string&& text) {
        nodes_[s].kind = Kind::String;
        nodes_[s].text = std::move(text);
    }
    void Bool(Slot s, bool b) {
        nodes_[s].kind = Kind::Bool;
        nodes_[s].truth = b;
    }
    void Null(Slot s) { nodes_[s].kind = Kind::Null; }
    void Signed(Slot s, int64_t v) {
        nodes_[s].kind = Kind::Signed;
        nodes_[s].whole = v;
    }
    void Unsigned(Slot s, uint64_t v) {
        nodes_[s].kind = Kind::Unsigned;
        nodes_[s].positive = v;
    }
    void Floating(Slot s, double v) {
        nodes_[s].kind = Kind::Floating;
        nodes_[s].floating = v;
    }

private:
    Slot Child(Slot parent) {
        const Slot s = static_cast<Slot>(nodes_.size());
        nodes_.emplace_back();
        Document::Node& p = nodes_[parent];
        if (p.last < 0)
            p.first = s;
        else
            nodes_[p.last].next = s;
        p.last = s;
        return s;
    }
    std::vector<Document::Node>& nodes_;
};

}  // namespace SettingsJson

namespace {

template <typename Tree>
class Reader {
public:
    using Slot = typename Tree::Slot;
    Reader(std::string_view text, Tree& tree) : p_(text.data()), end_(text.data() + text.size()), tree_(tree) {}

    // Reads the whole text into the tree's root: one value with nothing but white space around
    // it. The containers being read are kept on a stack of their own, so that deep nesting
    // needs no deep recursion.
    bool Run() {
        // A byte-order mark is allowed as the text's first three bytes.
        if (p_ < end_ && static_cast<unsigned char>(*p_) == 0xEF) {
            if (end_ - p_ < 3 || static_cast<unsigned char>(p_[1]) != 0xBB || static_cast<unsigned char>(p_[2]) != 0xBF)
                return false;
            p_ += 3;
        }
        std::vector<Slot> open;
        Slot slot = tree_.Root();  // where the next value goes
        for (;;) {
            SkipSpace();
            if (p_ == end_) return false;
            const char c = *p_;
            if (c == '{' || c == '[') {
                ++p_;
                if (c == '{')
                    tree_.Object(slot);
                else
                    tree_.Array(slot);
                SkipSpace();
                if (p_ < end_ && *p_ == (c == '{' ? '}' : ']')) {
                    ++p_;
                } else {
                    open.push_back(slot);
                    if (!NextSlot(slot, slot)) return false;
                    continue;
                }
            } else if (!Scalar(slot)) {
                return false;
            }
            // A value ends here: close the containers that end with it, then find the slot of
            // the next element.
            for (;;) {
                SkipSpace();
                if (open.empty()) return p_ == end_;
                if (p_ == end_) return false;
                const Slot top = open.back();
                if (*p_ == ',') {
                    ++p_;
                    if (!NextSlot(top, slot)) return false;
                    break;
                }
                if (*p_ != (tree_.IsObject(top) ? '}' : ']')) return false;
                ++p_;
                open.pop_back();
            }
        }
    }

private:
    void SkipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }

    // The slot of the next element of `container`; for an object, once its key and colon are
    // read.
    bool NextSlot(Slot container, Slot& slot) {
        if (!tree_.IsObject(container)) {
            slot = tree_.Element(container);
            return true;
        }
        SkipSpace();
        if (p_ == end_ || *p_ != '"') return false;
        ++p_;
        std::string key;
        if (!String(key)) return false;
        SkipSpace();
        if (p_ == end_ || *p_ != ':') return false;
        ++p_;
        slot = tree_.Member(container, std::move(key));
        return true;
    }

    bool Scalar(Slot out) {
        switch (*p_) {
            case '"': {
                ++p_;
                std::string text;
                if (!String(text)) return false;
                tree_.String(out, std::move(text));
                return true;
            }
            case 't':
                tree_.Bool(out, true);
                return Word("true");
            case 'f':
                tree_.Bool(out, false);
                return Word("false");
            case 'n':
                tree_.Null(out);
                return Word("null");
            default:
                return Number(out);
        }
    }

    bool Word(std::string_view word) {
        if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        return true;
    }

    // A string's text after its opening quote, up to and past its closing one.
    bool String(std::string& out) {
        const char* run = p_;  // the start of the characters not yet copied
        for (;;) {
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out.append(run, p_);
                ++p_;
                return true;
            }
            if (c < 0x20) return false;  // a control character must be escaped
            if (c == '\\') {
                out.append(run, p_);
                ++p_;
                if (!Escape(out)) return false;
                run = p_;
            } else if (c < 0x80) {
                ++p_;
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
            const uint32_t digit = IsDigit(c)               ? static_cast<uint32_t>(c - '0')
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

    // A number: a whole one is a signed integer when it has a minus sign and an unsigned one
    // when not, or floating when it does not fit; one with a fraction or an exponent is
    // floating, and refused when too large for a double.
    bool Number(Slot out) {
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
                if (const auto r = std::from_chars(start, p_, value); r.ec == std::errc() && r.ptr == p_) {
                    tree_.Signed(out, value);
                    return true;
                }
            } else {
                uint64_t value = 0;
                if (const auto r = std::from_chars(start, p_, value); r.ec == std::errc() && r.ptr == p_) {
                    tree_.Unsigned(out, value);
                    return true;
                }
            }
        }
        const double value = ReadDouble(start, p_);
        if (!std::isfinite(value)) return false;
        tree_.Floating(out, value);
        return true;
    }

    const char* p_;
    const char* end_;
    Tree& tree_;
};

}  // namespace

namespace SettingsJson {

bool Parse(std::string_view text, json& out) {
    // A NUL byte ends the text, as in nlohmann's reading (inside a string it is refused there,
    // as a control character, and here, as a string without its end).
    text = text.substr(0, text.find('\0'));
    json value;
    JsonTree tree(value);
    if (!Reader<JsonTree>(text, tree).Run()) {
        out = nullptr;
        return false;
    }
    out = std::move(value);
    return true;
}

bool Document::Read(std::string_view text) {
    nodes_.clear();
    text = text.substr(0, text.find('\0'));  // as in Parse
    // A member or element takes a few characters at the least: room for all of them at once.
    nodes_.reserve(text.size() / 8 + 1);
    DocumentTree tree(nodes_);
    if (!Reader<DocumentTree>(text, tree).Run()) {
        nodes_.clear();
        return false;
    }
    return true;
}

bool Value::is_object() const {
    return index_ >= 0 && doc_->nodes_[index_].kind == Document::Kind::Object;
}
bool Value::is_array() const {
    return index_ >= 0 && doc_->nodes_[index_].kind == Document::Kind::Array;
}
bool Value::is_string() const {
    return index_ >= 0 && doc_->nodes_[index_].kind == Document::Kind::String;
}
bool Value::is_boolean() const {
    return index_ >= 0 && doc_->nodes_[index_].kind == Document::Kind::Bool;
}
bool Value::is_number_integer() const {
    return index_ >= 0 && (doc_->nodes_[index_].kind == Document::Kind::Signed ||
                           doc_->nodes_[index_].kind == Document::Kind::Unsigned);
}

template <>
std::string Value::get<std::string>() const {
    return index_ >= 0 ? doc_->nodes_[index_].text : std::string();
}
template <>
bool Value::get<bool>() const {
    return index_ >= 0 && doc_->nodes_[index_].truth;
}
template <>
long long Value::get<long long>() const {
    if (index_ < 0) return 0;
    const auto& n = doc_->nodes_[index_];
    return n.kind == Document::Kind::Unsigned   ? static_cast<long long>(n.positive)
           : n.kind == Document::Kind::Floating ? static_cast<long long>(n.floating)
                                                : static_cast<long long>(n.whole);
}
template <>
int Value::get<int>() const {
    if (index_ < 0) return 0;
    const auto& n = doc_->nodes_[index_];
    return n.kind == Document::Kind::Unsigned   ? static_cast<int>(n.positive)
           : n.kind == Document::Kind::Floating ? static_cast<int>(n.floating)
                                                : static_cast<int>(n.whole);
}

Value::Iterator Value::find(std::string_view key) const {
    int found = -1;
    if (is_object())
        for (int c = doc_->nodes_[index_].first; c >= 0; c = doc_->nodes_[c].next)
            if (doc_->nodes_[c].key == key) found = c;
    return Iterator(Value(doc_, found));
}

Value::Iterator Value::begin() const {
    return Iterator(Value(doc_, is_array() || is_object() ? doc_->nodes_[index_].first : -1));
}

Value::Iterator Value::end() const {
    return Iterator(Value(doc_, -1));
}

Value::Iterator& Value::Iterator::operator++() {
    if (value_.index_ >= 0) value_.index_ = value_.doc_->nodes_[value_.index_].next;
    return *this;
}

}  // namespace SettingsJson
