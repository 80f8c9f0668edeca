#pragma once
// Reads the JSON text of a settings file into a nlohmann::json value, as
// nlohmann::json::parse(text, nullptr, false) does: the same values of the same types (a whole
// number as a signed or unsigned integer when it fits, else a floating one; a later duplicate
// key replaces an earlier one), and the same texts refused (anything that is not strict JSON,
// malformed UTF-8 in a string, a number too large for a double; a NUL byte ends the text). It
// reads through the engine's JSON event reader (engine/core/JsonEvents.h) instead of nlohmann's
// lexer, which costs several times as much per character; a settings file is read at every start.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace SettingsJson {

// The value of `text` in `out`; false (and `out` left null) when the text is no valid JSON.
bool Parse(std::string_view text, nlohmann::json& out);

class Document;

// One value of a Document. It answers, as nlohmann's value does, the questions a settings
// reader asks, so that one reading function (a template) reads either: its kind, its
// text, truth or whole number, a member found by key, an array's elements.
class Value {
public:
    class Iterator;

    bool is_object() const;
    bool is_array() const;
    bool is_string() const;
    bool is_boolean() const;
    // A signed or unsigned whole number (not a floating one).
    bool is_number_integer() const;
    // std::string, bool, long long or int, converted as nlohmann converts them; asked only
    // of a value of that kind.
    template <typename T>
    T get() const;

    // The member of that key (the later one when the key is given twice), or end(); end()
    // for anything but an object.
    Iterator find(std::string_view key) const;
    // The elements of an array.
    Iterator begin() const;
    Iterator end() const;

private:
    friend class Document;
    Value(const Document* doc, int index) : doc_(doc), index_(index) {}
    const Document* doc_;
    int index_;
};

class Value::Iterator {
public:
    const Value& operator*() const { return value_; }
    const Value* operator->() const { return &value_; }
    Iterator& operator++();
    bool operator==(const Iterator& other) const { return value_.index_ == other.value_.index_; }

private:
    friend class Value;
    explicit Iterator(Value value) : value_(value) {}
    Value value_;
};

// A JSON text read as Parse reads it (the same texts refused), into a tree that is only
// looked at: cheaper to make than nlohmann's value, which allocates a map node and a value
// per member.
class Document {
public:
    // False (and an empty document) when the text is no valid JSON.
    bool Read(std::string_view text);
    Value root() const { return Value(this, nodes_.empty() ? -1 : 0); }

private:
    friend class Value;
    friend class DocumentTree;
    enum class Kind : uint8_t { Null, Bool, Signed, Unsigned, Floating, String, Array, Object };
    struct Node {
        Kind kind = Kind::Null;
        bool truth = false;
        int64_t whole = 0;
        uint64_t positive = 0;
        double floating = 0;
        std::string key;                       // a member's key
        std::string text;                      // a string's text
        int first = -1, last = -1, next = -1;  // children, and the next sibling
    };
    std::vector<Node> nodes_;
};

}  // namespace SettingsJson
