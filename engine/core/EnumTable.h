#pragma once
// Name and value tables for enumerations. An enumeration opts in by specialising
// EnumTable<E> with a static `entries` array of {value, name} pairs:
//
//   enum class Lane : int32_t { Left = 0, Right = 1 };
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
