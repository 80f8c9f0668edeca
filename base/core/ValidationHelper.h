#pragma once
#include <string>
#include <string_view>

class ValidationHelper {
public:
    // Text before "@", "@", text, ".", text, none of it "@" or white space.
    static bool IsValidEmail(std::string_view email, std::string& error);
};
