/*
 * Loads and stores the language and country record as a single JSON object. ToJson writes each
 * value under a lower-case and a capitalised name, and Load reads both. Setters mark the one part,
 * number 0, and CommitChanged writes the whole object when that mark is set.
 */
#include "shell/records/PlayerLocationData.h"

#include "base/core/MyDebug.h"
#include "engine/storage/StoredSettings.h"
#include "shell/records/StoredRecordBackup.h"

using Json = nlohmann::ordered_json;

std::string PlayerLocationData::StoredSettingsKey(int key) {
    return "location-local-model-" + std::to_string(key);
}

Json PlayerLocationData::ToJson() const {
    Json j = Json::object();
    j["language"] = language;
    j["countryCode"] = countryCode;
    j["countryName"] = countryName;
    j["Language"] = language;
    j["CountryCode"] = countryCode;
    j["CountryName"] = countryName;
    return j;
}

PlayerLocationData PlayerLocationData::Load() {
    PlayerLocationData data;
    const std::string key = StoredSettingsKey(0);
    const std::string text = engine::StoredSettings::GetString(key);
    if (text.empty()) return data;
    const Json j = Json::parse(text, nullptr, false);
    // The backup keeps the unreadable text, since a later commit writes over this key.
    if (j.is_discarded() || !j.is_object()) {
        StoredRecordBackup::Keep(key, text, j.is_discarded() ? "not JSON" : "not a JSON object");
        return data;
    }
    auto text_of = [&j](const char* name) -> const Json* {
        auto it = j.find(name);
        return it != j.end() && it->is_string() ? &*it : nullptr;
    };
    if (auto* v = text_of("language")) data.language = v->get<std::string>();
    if (auto* v = text_of("countryCode")) data.countryCode = v->get<std::string>();
    if (auto* v = text_of("countryName")) data.countryName = v->get<std::string>();
    // The capitalised names come last and win: "language":"en" with "Language":"de" gives "de". A
    // capitalised member that is no string is skipped, leaving "en".
    if (auto* v = text_of("Language")) data.SetLanguage(v->get<std::string>());
    if (auto* v = text_of("CountryCode")) data.SetCountryCode(v->get<std::string>());
    if (auto* v = text_of("CountryName")) data.SetCountryName(v->get<std::string>());
    return data;
}

bool PlayerLocationData::CommitChanged() {
    if (!IsChanged(0)) return false;
    if (!engine::StoredSettings::SetManyInBackground({{StoredSettingsKey(0), ToJson().dump()}})) {
        MyDebug::LogError("The location record could not be stored; it is tried again at the next commit");
        // The mark is cleared only after a successful hand-over, so a failed write is repeated
        // with the values current by then.
        SaveAfterAMoment(0);
        return false;
    }
    ClearChanged();
    return true;
}
