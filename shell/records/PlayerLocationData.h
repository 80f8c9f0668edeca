#pragma once
// The device-local language and country record, stored as one JSON object under
// "location-local-model-0".
#include <nlohmann/json.hpp>
#include <string>

#include "common/AutoCommitData.h"

class PlayerLocationData : public AutoCommitData {
public:
    PlayerLocationData() : AutoCommitData(1) {}

    std::string language;
    std::string countryCode;
    std::string countryName;

    const std::string& Language() const { return language; }
    void SetLanguage(const std::string& value) {
        language = value;
        SaveAfterAMoment(0);
    }
    const std::string& CountryCode() const { return countryCode; }
    void SetCountryCode(const std::string& value) {
        countryCode = value;
        SaveAfterAMoment(0);
    }
    const std::string& CountryName() const { return countryName; }
    void SetCountryName(const std::string& value) {
        countryName = value;
        SaveAfterAMoment(0);
    }

    // The stored record, or a new empty one when its key holds nothing. Reading goes through
    // the property setters, so a loaded record is marked and written back once.
    static PlayerLocationData Load();
    static std::string StoredSettingsKey(int key);
    // Writes the record when it is marked, on the stored settings' worker thread; clears the
    // marks. True when it was handed over.
    bool CommitChanged();
    bool HasValidLanguage() const { return !language.empty() && !countryCode.empty() && !countryName.empty(); }
    std::string ToString() const {
        return "language=" + language + ", country=" + countryName + ", code=" + countryCode;
    }

    nlohmann::ordered_json ToJson() const;
};
