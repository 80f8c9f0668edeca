/*
 * Holds the send paths and text conversions that need no player profile. Builders fill the shared
 * map and pass it to ANALYTIC, which hands it to the analytics manager unless content-tool mode is
 * on. Attribution events and user properties go straight to their services, with exceptions logged
 * so that a failure there does not stop the caller.
 */
#include "services/analytics/AnalyticFunc.h"

#include <cctype>

#include "base/core/MyDebug.h"
#include "common/RunFlag.h"
#include "engine/platform/Services.h"
#include "engine/storage/StoredSettings.h"
#include "services/analytics/AnalyticsManager.h"

namespace {

// False when there is no manager or it refuses the event; FN_BeforePlayerModel relies on this
// result to decide about its mark.
bool Send(const std::string& key, const AnalyticParams* params) {
    AnalyticsManager* manager = AnalyticsManager::Instance();
    return manager && manager->LogEvent(key, params);
}

std::string FunnelKey(const std::string& eventName) {
    return std::string(AnalyticFunc::PREF_KEY_FUNNEL_EVENT) + "_" + eventName;
}

}  // namespace

void AnalyticFunc::ANALYTIC(const std::string& key) {
    if (RunFlag::CONTENT_TOOL) return;
    // This event has no parameters, so the map is emptied to keep SharedMap from showing those of
    // an earlier event.
    shareAnalyticsMap.clear();
    Send(key, nullptr);
}

// Must not clear the shared map: the builders pass that very map by reference, and clearing it
// would empty the event before it is sent.
void AnalyticFunc::ANALYTIC(const std::string& key, const AnalyticParams& eventParams) {
    if (RunFlag::CONTENT_TOOL) return;
    Send(key, &eventParams);
}

bool AnalyticFunc::IsTrackedFunnelEvent(const std::string& eventName) {
    return engine::StoredSettings::GetInt(FunnelKey(eventName), 0) == 1;
}

void AnalyticFunc::AddTrackedFunnelEvent(const std::string& eventName) {
    engine::StoredSettings::SetInt(FunnelKey(eventName), 1);
}

// Keeps its mark in the stored settings rather than in the player's records, so it works before a
// profile is loaded. For "op_open" the key is "PREF_KEY_FUNNEL_EVENT_op_open".
void AnalyticFunc::FN_BeforePlayerModel(const std::string& eventName) {
    if (IsTrackedFunnelEvent(eventName)) return;
    if (RunFlag::CONTENT_TOOL) {
        AddTrackedFunnelEvent(eventName);
        return;
    }
    shareAnalyticsMap.clear();
    if (Send(eventName, nullptr)) AddTrackedFunnelEvent(eventName);
}

void AnalyticFunc::ANALYTIC_ATTRIBUTION(const std::string& key) {
    try {
        engine::Services::Attribution().LogEvent(key, {});
    } catch (const std::exception& e) {
        MyDebug::Exception(e);
    }
}

void AnalyticFunc::SetUserProperty(const std::string& key, const std::string& value) {
    try {
        engine::Services::Analytics().SetUserProperty(key, value);
    } catch (const std::exception& e) {
        MyDebug::Exception(e);
    }
}

void AnalyticFunc::op_open() {
    // The assignment replaces the whole map, so nothing from an earlier event remains.
    shareAnalyticsMap = {{"event_name", std::string("op_open")}};
    ANALYTIC("op_open", shareAnalyticsMap);
}

void AnalyticFunc::op_before_splash_screen() {
    shareAnalyticsMap = {{"event_name", std::string("op_before_splash_screen")}};
    ANALYTIC("op_before_splash_screen", shareAnalyticsMap);
}

void AnalyticFunc::op_af_login_1() {
    ANALYTIC_ATTRIBUTION("af_login_1");
}

void AnalyticFunc::op_after_splash_screen() {
    shareAnalyticsMap = {{"event_name", std::string("op_after_splash_screen")}};
    ANALYTIC("op_after_splash_screen", shareAnalyticsMap);
}

void AnalyticFunc::op_loading_start() {
    shareAnalyticsMap = {{"event_name", std::string("op_loading_start")}};
    ANALYTIC("op_loading_start", shareAnalyticsMap);
}

// A difficulty filter wins over a genre filter: with Hard and any genre set, the result is "hard".
std::string AnalyticFunc::GetFilterType(Difficulty difficulty, Genre genre) {
    if (difficulty == Difficulty::None && genre == Genre::None) return "none";
    switch (difficulty) {
        case Difficulty::Normal:
            return "normal";
        case Difficulty::Hard:
            return "hard";
        case Difficulty::Extreme:
            return "extreme";
        default:
            break;
    }
    static constexpr const char* kGenres[] = {"latesthit",   "dances",  "rock",   "pop",      "hard",
                                              "alternative", "extreme", "hiphop", "favorite", "search"};
    const int index = static_cast<int>(genre);
    // Genre values start at 1 and the table at 0, so value 4 reads kGenres[3], "pop". The range
    // check keeps other values out of the table; a new genre needs both a new name and a higher
    // limit.
    if (index >= 1 && index <= 10) return kGenres[index - 1];
    return "none";
}

std::string AnalyticFunc::ConvertMissingReasonToText(int32_t reason) {
    switch (reason) {
        case 0:
            return "end_wrong_lane";
        case 1:
            return "end_missed_note";
        case 2:
            return "end_misunderstand_note";
        case 5:
            return "end_quit_game";
        case 6:
            return "end_kill_app";
        case 7:
            return "end_complete_song";
        // Values 3 and 4, like any unknown number, are reported as another reason.
        default:
            return "end_other_reason";
    }
}

std::string AnalyticFunc::ConvertMissingReasonToText(MissingReason reason) {
    return ConvertMissingReasonToText(static_cast<int32_t>(reason));
}

std::string AnalyticFunc::FindAdRevenueMediationNetworkType(std::string_view network) {
    std::string lower(network);
    // The cast to unsigned char keeps std::tolower defined for bytes above 127.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The four mediation networks the attribution service knows by name.
    if (lower == "ironsource") return "ironsource";
    if (lower == "applovin" || lower == "applovinmax") return "applovin_max";
    if (lower == "admob" || lower == "googleadmob") return "google_admob";
    if (lower == "fyber") return "fyber";
    return "custom_mediation";
}
