#pragma once
// The application version as text and as one integer: major * 100000000 + minor * 100000 +
// patch * 100 (1.0.7 gives 100000700). An unreadable version gives 0 and an error line.
#include <cstdint>
#include <string>
#include <string_view>

class AppVersionHelper {
public:
    static std::string GetAppVersionInString();
    static int32_t GetAppVersionInInt();
    static int32_t GetAppVersionInInt(std::string_view version);
};
