#pragma once
#include <string>
#include <string_view>

class MyStringHelper {
public:
    // The "en-US" title case: each word's first letter upper case and its other letters lower
    // case; a word written wholly in capitals stays as it is. Only ASCII letters change case.
    static std::string ToTitleCase(std::string_view text);
};
