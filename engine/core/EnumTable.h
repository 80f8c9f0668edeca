#pragma once
// Name and value tables for enumerations. An enumeration opts in by specialising
// EnumTable<E> with a static `entries` array of {value, name} pairs. Best made from the same
// list as the enumeration itself, so that a name is written once:
//
//   #define TOLVA_LANE_VALUES(X) X(Left) X(Right)
//   enum class Lane : int32_t { TOLVA_LANE_VALUES(TOLVA_ENUM_VALUE) };
//   TOLVA_ENUM_TABLE(Lane, TOLVA_LANE_VALUES)  // at global scope, with the namespace in Lane
//
// or written out when the values are not 0, 1, 2, ... in order:
//
//   template <> struct engine::EnumTable<Lane> {
//       static constexpr engine::EnumEntry<Lane> entries[] = {{Lane::Left, "Left"}, {Lane::Right, "Right"}};
//   };
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

template <typename E>
struct EnumEntry {
    E value;
    std::string_view name;
};

template <typename E>
struct EnumTable;  // specialised per enumeration

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumTable<E>::entries;
};

// The value's name; a value outside the table gives its number as text.
template <NamedEnum E>
std::string EnumName(E value) {
    for (const auto& e : EnumTable<E>::entries)
        if (e.value == value) return std::string(e.name);
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

// The value's name, or `fallback` for a value outside the table.
template <NamedEnum E>
std::string_view EnumNameOr(E value, std::string_view fallback) {
    for (const auto& e : EnumTable<E>::entries)
        if (e.value == value) return e.name;
    return fallback;
}

// The value of a name (exact, case-sensitive), or nothing.
template <NamedEnum E>
std::optional<E> EnumParse(std::string_view name) {
    for (const auto& e : EnumTable<E>::entries)
        if (e.name == name) return e.value;
    return std::nullopt;
}

// The value of a name ignoring ASCII case, or nothing.
template <NamedEnum E>
std::optional<E> EnumParseIgnoreCase(std::string_view name) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const auto& e : EnumTable<E>::entries) {
        if (e.name.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i) same = lower(e.name[i]) == lower(name[i]);
        if (same) return e.value;
    }
    return std::nullopt;
}

// Whether a number is one of the enumeration's declared values.
template <NamedEnum E>
bool EnumIsDefined(long long number) {
    for (const auto& e : EnumTable<E>::entries)
        if (static_cast<long long>(static_cast<std::underlying_type_t<E>>(e.value)) == number) return true;
    return false;
}

template <NamedEnum E>
constexpr size_t EnumCount() {
    return std::size(EnumTable<E>::entries);
}

}  // namespace engine

// Shorthand for one table row: TOLVA_ENUM_ENTRY(NoteType, Tap) -> {NoteType::Tap, "Tap"}.
#define TOLVA_ENUM_ENTRY(Enum, Value) \
    ::engine::EnumEntry<Enum> {       \
        Enum::Value, #Value           \
    }

// One enumerator of a value list: `enum class E { VALUES(TOLVA_ENUM_VALUE) };`.
#define TOLVA_ENUM_VALUE(Value) Value,
#define TOLVA_ENUM_TABLE_ROW_(Value) {E::Value, #Value},
// The name table of an enumeration made from the same value list (at global scope).
#define TOLVA_ENUM_TABLE(Enum, VALUES)                                                          \
    template <>                                                                                 \
    struct engine::EnumTable<Enum> {                                                            \
        using E = Enum;                                                                         \
        static constexpr ::engine::EnumEntry<Enum> entries[] = {VALUES(TOLVA_ENUM_TABLE_ROW_)}; \
    };
