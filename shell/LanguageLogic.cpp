/*
 * Maps system languages, country codes and menu indexes onto the three supported languages, with
 * English as the fallback throughout, and writes the choice to the shared location record.
 */
#include "shell/LanguageLogic.h"

#include "engine/platform/Device.h"
#include "shell/PlayerMe.h"

std::string LanguageLogic::CheckValidLanguage(const std::string& language) {
    // The match is exact and case-sensitive: "japanese" falls back to English.
    if (language == Chinese || language == Japanese) return language;
    return English;
}

std::string LanguageLogic::FindLanguageFromCountryCode(const std::string& countryCode) {
    if (countryCode == "CN") return Chinese;
    if (countryCode == "JP") return Japanese;
    return English;
}

int LanguageLogic::GetLanguageIndex(const std::string& language) {
    if (language == Chinese) return 2;
    if (language == Japanese) return 1;
    return 0;
}

void LanguageLogic::SetLanguage(int index) {
    // The inverse of GetLanguageIndex: 1 is Japanese, 2 is Chinese, and any other index, such as 0
    // or 7, gives English.
    PlayerMe::LocationData().SetLanguage(index == 1 ? Japanese : index == 2 ? Chinese : English);
}

void LanguageLogic::DetectLanguage() {
    PlayerLocationData& data = PlayerMe::LocationData();
    const std::string language = data.Language().empty() ? engine::Device::systemLanguage() : data.Language();
    data.SetLanguage(CheckValidLanguage(language));
}

void LanguageLogic::SetRegion(const std::string& countryCode, const std::string& countryName) {
    // The stored record replaces the one in memory, so it must be loaded before the fields are
    // set, or the new region would be overwritten.
    PlayerMe::SetLocationData(PlayerLocationData::Load());
    PlayerLocationData& data = PlayerMe::LocationData();
    data.SetLanguage(FindLanguageFromCountryCode(countryCode));
    data.SetCountryCode(countryCode);
    data.countryName = countryName;  // the name alone does not mark the record
}

bool LanguageLogic::NeedCheckBadWords() {
    return PlayerMe::LocationData().Language() == English;
}
