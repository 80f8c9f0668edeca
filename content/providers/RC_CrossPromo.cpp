/*
 * Parses the promotion text into seasons and finds the one running at a given instant. Parsing is
 * lenient about single fields and strict about the result: a bad field is left empty, and IsValid
 * then turns the whole value down. Read replaces such a value with the built-in season.
 */
#include "content/providers/RC_CrossPromo.h"

#include <nlohmann/json.hpp>

#include "base/time/CustomDateTimeConverter.h"
#include "content/providers/SongContentSettings.h"

// One incomplete season rejects them all. An empty array passes, since there is nothing to check,
// and then no season is ever current.
bool RC_CrossPromoData::IsValid() const {
    if (!TourPass) return false;
    for (const auto& season : *TourPass) {
        if (!season.IsValid()) return false;
    }
    return true;
}

std::optional<RC_CrossPromoData> RC_CrossPromoData::FromJson(std::string_view text) {
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    RC_CrossPromoData data;
    // A missing flag means false, but one of another type rejects the text.
    if (const auto it = j.find("enable"); it != j.end()) {
        if (!it->is_boolean()) return std::nullopt;
        data.enable = it->get<bool>();
    }
    if (const auto it = j.find("tourPass"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) return std::nullopt;
        std::vector<RC_TourPassData> seasons;
        for (const auto& s : *it) {
            if (!s.is_object()) return std::nullopt;
            RC_TourPassData season;
            if (s.contains("name") && s["name"].is_string()) season.Name = s["name"].get<std::string>();
            if (s.contains("startAt")) season.StartAt = CustomDateTimeConverter::ReadJson(s["startAt"]);
            if (s.contains("endAt")) season.EndAt = CustomDateTimeConverter::ReadJson(s["endAt"]);
            if (s.contains("coverUrls") && s["coverUrls"].is_array()) {
                for (const auto& url : s["coverUrls"]) {
                    if (url.is_string()) season.CoverUrls.push_back(url.get<std::string>());
                }
            }
            seasons.push_back(std::move(season));
        }
        data.TourPass = std::move(seasons);
    }
    return data;
}

RC_CrossPromoData RC_CrossPromoData::Default() {
    RC_CrossPromoData data;
    data.enable = true;
    RC_TourPassData season;
    season.Name = "FIRST";
    // The +07:00 offset puts the window on whole UTC days: 7:00 AM is midnight UTC, and 6:59:59 AM
    // is 23:59:59 UTC of the day before.
    season.StartAt = CustomDateTimeConverter::TryParseDateString("Monday, March 30, 2026 7:00:00 AM GMT+07:00");
    season.EndAt = CustomDateTimeConverter::TryParseDateString("Monday, June 1, 2026 6:59:59 AM GMT+07:00");
    // The cover server is a deployment value of the song-content settings.
    std::string coverServer = "http://127.0.0.1:3000";
    if (const nlohmann::json& settings = SongContentSettings::Get(); settings.is_object())
        if (const auto it = settings.find("coverServer"); it != settings.end() && it->is_string())
            coverServer = it->get<std::string>();
    for (const char* cover : {"1003084_first-light", "1003086_paper-moons", "1003088_river-run"})
        season.CoverUrls.push_back(coverServer + "/cover/" + cover + ".png");
    data.TourPass = std::vector<RC_TourPassData>{season};
    return data;
}

void RC_CrossPromo::Read(std::string_view value) {
    if (value.empty()) return;
    auto data = RC_CrossPromoData::FromJson(value);
    // Text without a season list parses but is not valid, so the default season, which is enabled,
    // takes its place.
    _data = data && data->IsValid() ? *data : RC_CrossPromoData::Default();
}

std::optional<RC_TourPassData> RC_CrossPromo::FindCurrentTourPassInfo(int64_t nowUnixMillis) const {
    const RC_CrossPromoData& data = Data();
    if (!data.TourPass || data.TourPass->empty()) return std::nullopt;
    // Where windows overlap, the earlier entry wins. A window of 1000 to 2000 ms holds 2000 but
    // not 2001. The enable flag is not looked at here.
    for (const auto& season : *data.TourPass) {
        if (!season.StartAt || !season.EndAt) continue;
        if (season.StartAt->ToUnixMillis() <= nowUnixMillis && nowUnixMillis <= season.EndAt->ToUnixMillis())
            return season;
    }
    return std::nullopt;
}
