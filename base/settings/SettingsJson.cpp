#include "base/settings/SettingsJson.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/JsonEvents.h"

using nlohmann::json;

namespace {

// Builds nlohmann's value from the events, as its own parser does: a key given again names the
// same member, so the later value replaces the earlier.
class ValueBuilder {
public:
    explicit ValueBuilder(json& root) : root_(root) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool b) { return Put(b); }
    bool number_integer(int64_t v) { return Put(v); }
    bool number_unsigned(uint64_t v) { return Put(v); }
    bool number_float(double v, const std::string& /*text*/) { return Put(v); }
    bool string(std::string& text) { return Put(std::move(text)); }
    bool start_object(std::size_t /*size*/) { return Open(json::object()); }
    bool start_array(std::size_t /*size*/) { return Open(json::array()); }
    bool key(std::string& key) {
        key_ = std::move(key);
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

private:
    // The place of the next value: the root, an array's new element or the member of the key.
    json& Slot() {
        if (open_.empty()) return root_;
        json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(nullptr);
            return parent.back();
        }
        return parent[std::move(key_)];
    }
    template <typename T>
    bool Put(T&& value) {
        Slot() = std::forward<T>(value);
        return true;
    }
    bool Open(json container) {
        json& slot = Slot();
        slot = std::move(container);
        open_.push_back(&slot);
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    json& root_;
    std::vector<json*> open_;  // the arrays and objects being read, innermost last
    std::string key_;
};

}  // namespace

namespace SettingsJson {

// Builds a Document from the events: the nodes in one list, each container linking its
// children in order. A key given again adds another member; looking a key up finds the later.
class DocumentTree {
public:
    using Kind = Document::Kind;
    explicit DocumentTree(std::vector<Document::Node>& nodes) : nodes_(nodes) {}

    bool null() {
        Slot();
        return true;
    }
    bool boolean(bool b) {
        Document::Node& n = nodes_[Slot()];
        n.kind = Kind::Bool;
        n.truth = b;
        return true;
    }
    bool number_integer(int64_t v) {
        Document::Node& n = nodes_[Slot()];
        n.kind = Kind::Signed;
        n.whole = v;
        return true;
    }
    bool number_unsigned(uint64_t v) {
        Document::Node& n = nodes_[Slot()];
        n.kind = Kind::Unsigned;
        n.positive = v;
        return true;
    }
    bool number_float(double v, const std::string& /*text*/) {
        Document::Node& n = nodes_[Slot()];
        n.kind = Kind::Floating;
        n.floating = v;
        return true;
    }
    bool string(std::string& text) {
        Document::Node& n = nodes_[Slot()];
        n.kind = Kind::String;
        n.text = std::move(text);
        return true;
    }
    bool start_object(std::size_t /*size*/) { return Open(Kind::Object); }
    bool start_array(std::size_t /*size*/) { return Open(Kind::Array); }
    bool key(std::string& key) {
        key_ = std::move(key);
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

private:
    // The node of the next value: the root, or the next child of the open container.
    int Slot() {
        const int s = static_cast<int>(nodes_.size());
        nodes_.emplace_back();
        if (open_.empty()) return s;
        const int parent = open_.back();
        Document::Node& p = nodes_[parent];
        if (p.last < 0)
            p.first = s;
        else
            nodes_[p.last].next = s;
        p.last = s;
        if (p.kind == Kind::Object) nodes_[s].key = std::move(key_);
        return s;
    }
    bool Open(Kind kind) {
        const int s = Slot();
        nodes_[s].kind = kind;
        open_.push_back(s);
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    std::vector<Document::Node>& nodes_;
    std::vector<int> open_;  // the arrays and objects being read, innermost last
    std::string key_;
};

bool Parse(std::string_view text, json& out) {
    json value;
    ValueBuilder builder(value);
    if (!engine::ReadJsonEvents(text, builder)) {
        out = nullptr;
        return false;
    }
    out = std::move(value);
    return true;
}

bool Document::Read(std::string_view text) {
    nodes_.clear();
    // A member or element takes a few characters at the least: room for all of them at once.
    nodes_.reserve(text.size() / 8 + 1);
    DocumentTree tree(nodes_);
    if (!engine::ReadJsonEvents(text, tree)) {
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
