#pragma once
// The language and region rules of the location record.
#include <string>

class LanguageLogic {
public:
    static constexpr const char* English = "English";
    static constexpr const char* Japanese = "Japanese";
    static constexpr const char* Chinese = "Chinese";

    // "Chinese" or "Japanese" when the language is one of them, else "English".
    static std::string CheckValidLanguage(const std::string& language);
    static std::string FindLanguageFromCountryCode(const std::string& countryCode);
    // 2 for Chinese, 1 for Japanese, else 0.
    static int GetLanguageIndex(const std::string& language);
    // The location record's language by index.
    static void SetLanguage(int index);
    // The location record's language, or the system's when it is empty, made valid.
    static void DetectLanguage();
    // Loads the stored location record into the profile service and sets its region.
    static void SetRegion(const std::string& countryCode, const std::string& countryName);
    static bool NeedCheckBadWords();
};
