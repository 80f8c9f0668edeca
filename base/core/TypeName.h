#pragma once
// Readable names of C++ types, taken from the compiler's function signature so that no
// registration is needed. FullTypeName gives the qualified name ("engine::Color"),
// SimpleTypeName the class name alone ("Color"; a template keeps its arguments,
// "Loader<Song>").
#include <string_view>

namespace detail {

template <typename T>
constexpr std::string_view RawTypeSignature() {
    return __PRETTY_FUNCTION__;
}

constexpr std::string_view ExtractTypeName(std::string_view signature) {
    // g++ writes "... [with T = Name; ...]" or "... [with T = Name]".
    constexpr std::string_view marker = "T = ";
    const size_t start = signature.find(marker);
    if (start == std::string_view::npos) return signature;
    std::string_view rest = signature.substr(start + marker.size());
    int depth = 0;
    for (size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '<' || c == '(' || c == '[') ++depth;
        if (c == '>' || c == ')') --depth;
        if (c == ']') {
            if (depth == 0) return rest.substr(0, i);
            --depth;
        }
        if (c == ';' && depth == 0) return rest.substr(0, i);
    }
    return rest;
}

constexpr std::string_view StripNamespaces(std::string_view name) {
    // The last "::" outside template arguments ends the qualification.
    int depth = 0;
    size_t cut = 0;
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        const char c = name[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        if (depth == 0 && c == ':' && name[i + 1] == ':') cut = i + 2;
    }
    return name.substr(cut);
}

}  // namespace detail

template <typename T>
constexpr std::string_view FullTypeName() {
    return detail::ExtractTypeName(detail::RawTypeSignature<T>());
}

template <typename T>
constexpr std::string_view SimpleTypeName() {
    return detail::StripNamespaces(FullTypeName<T>());
}
