/*
 * Moves the device-local record between memory, the stored settings and the JSON form carried in
 * the cloud bundle. Load assigns the fields directly and marks nothing, whereas the setters change
 * a field and mark its part, and CommitChanged later writes the marked parts. The uid is part of
 * each stored key, so it has to be right before Load or a commit runs. ToJson and FromJson do
 * without those keys and number the parts one higher: "1" carries what is stored under key 0.
 */
#include "shell/records/PlayerLocalModel.h"

#include <vector>

#include "base/core/MyDebug.h"
#include "engine/storage/StoredSettings.h"
#include "shell/records/JsonRead.h"
#include "shell/records/StoredRecordBackup.h"

using Json = nlohmann::ordered_json;

namespace {

template <typename V>
Json MapJson(const std::map<std::string, V>& map) {
    // Starting from an object makes an empty map dump as "{}". A default Json would dump as
    // "null", which LoadMap refuses as not an object.
    Json j = Json::object();
    for (const auto& [k, v] : map) j[k] = v;
    return j;
}

// Entries of the wrong type are dropped and counted.
size_t ReadBoolMap(const Json& j, std::map<std::string, bool>& out) {
    size_t dropped = 0;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it->is_boolean())
            out[it.key()] = it->get<bool>();
        else
            ++dropped;
    }
    return dropped;
}

// A value of 12.0 is taken as 12, while 1.5, "7" or 2147483648 (one past INT32_MAX) is dropped and
// counted.
size_t ReadIntMap(const Json& j, std::map<std::string, int32_t>& out) {
    size_t dropped = 0;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (auto n = jsonread::WholeNumber(*it, INT32_MIN, INT32_MAX))
            out[it.key()] = static_cast<int32_t>(*n);
        else
            ++dropped;
    }
    return dropped;
}

// One stored dictionary: absent or empty gives an empty one; text that cannot be read in
// full is kept under a backup key.
template <typename Map, typename Reader>
void LoadMap(const std::string& key, Map& out, Reader read) {
    out.clear();
    const std::string text = engine::StoredSettings::GetString(key);
    if (text.empty()) return;
    // With exceptions switched off, broken text comes back as a discarded value that the next line
    // can test.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        StoredRecordBackup::Keep(key, text, j.is_discarded() ? "not JSON" : "not a JSON object");
        return;
    }
    // The readable entries stay in use: {"a":true,"b":3} read as booleans loads "a" and counts one
    // dropped. The full text needs its backup because the next commit of this part replaces it
    // with the loaded entries alone.
    if (const size_t dropped = read(j, out))
        StoredRecordBackup::Keep(key, text, std::to_string(dropped) + " entries unreadable");
}

}  // namespace

// For uid "abc" and key 2 this gives "abc-local-model-2"; another uid therefore addresses a
// separate set of four values.
std::string PlayerLocalModel::StoredSettingsKey(int key) const {
    return uid + "-local-model-" + std::to_string(key);
}

void PlayerLocalModel::Load() {
    playedTutorialStage = engine::StoredSettings::GetInt(StoredSettingsKey(PLAYED_TUTORIAL_STAGE), 1);
    LoadMap(StoredSettingsKey(FUNNEL_EVENT_TRACKING), funnelEventTracking, ReadBoolMap);
    LoadMap(StoredSettingsKey(ACCUMULATED_TRACKING), accumulatedTracking, ReadIntMap);
    LoadMap(StoredSettingsKey(DEV_MODE), devMode, ReadBoolMap);
}

bool PlayerLocalModel::CommitChanged() {
    std::vector<std::pair<std::string, engine::StoredSettings::Value>> values;
    // The literal suffixes 0 to 3 here must stay equal to the constants that Load builds its keys
    // from.
    if (IsChanged(PLAYED_TUTORIAL_STAGE)) values.emplace_back(StoredSettingsKey(0), playedTutorialStage);
    if (IsChanged(FUNNEL_EVENT_TRACKING))
        values.emplace_back(StoredSettingsKey(1), MapJson(funnelEventTracking).dump());
    if (IsChanged(ACCUMULATED_TRACKING)) values.emplace_back(StoredSettingsKey(2), MapJson(accumulatedTracking).dump());
    if (IsChanged(DEV_MODE)) values.emplace_back(StoredSettingsKey(3), MapJson(devMode).dump());
    if (values.empty()) return false;
    if (!engine::StoredSettings::SetManyInBackground(values)) {
        MyDebug::LogError("The device-local record could not be stored; it is tried again at the next commit");
        // ClearChanged has not run, so the marks still stand; -1 names none of the four parts and
        // just asks for another commit.
        SaveAfterAMoment(-1);
        return false;
    }
    ClearChanged();
    return true;
}

void PlayerLocalModel::SetPlayedTutorialStage(int stage) {
    playedTutorialStage = stage;
    SaveAfterAMoment(PLAYED_TUTORIAL_STAGE);
}

void PlayerLocalModel::AddTrackedFunnelEvent(const std::string& eventName) {
    funnelEventTracking[eventName] = true;
    SaveAfterAMoment(FUNNEL_EVENT_TRACKING);
}

// Presence of the name decides; the stored boolean is not looked at.
bool PlayerLocalModel::IsTrackedFunnelEvent(const std::string& eventName) const {
    return funnelEventTracking.count(eventName) > 0;
}

// Returns the count including this call: 1 for a new key, 2 the next time. try_emplace leaves an
// existing counter untouched, hence the separate increment.
int PlayerLocalModel::GetAndIncreaseAccumulatedCount(const std::string& key) {
    SaveAfterAMoment(ACCUMULATED_TRACKING);
    auto [it, added] = accumulatedTracking.try_emplace(key, 1);
    if (!added) ++it->second;
    return it->second;
}

// Commits write marked parts only, so marking all four is what brings the whole record under the
// keys of a changed uid.
void PlayerLocalModel::ForceSaveAfterAMomentAllFields() {
    for (int i = 0; i < NUM_OF_FIELD; ++i) SaveAfterAMoment(i);
}

void PlayerLocalModel::SetIsShowDebugConsole(bool on) {
    SetToggle("IsShowDebugConsole", on);
    engine::StoredSettings::SetInt("ActiveDebugMode", on ? 1 : 0);
}

Json PlayerLocalModel::ToJson() const {
    Json j = Json::object();
    j["1"] = playedTutorialStage;
    j["2"] = MapJson(funnelEventTracking);
    j["3"] = MapJson(accumulatedTracking);
    j["4"] = MapJson(devMode);
    j["5"] = uid;
    // The property members repeat "1" and "4" with defaults filled in: for an empty devMode, "4"
    // is {} while "IsChopNotes" is true.
    j["PlayedTutorialStage"] = PlayedTutorialStage();
    j["IsContentTool"] = IsContentTool();
    j["IsNoAds"] = IsNoAds();
    j["IsAutoPlay"] = IsAutoPlay();
    j["IsShowDebugConsole"] = IsShowDebugConsole();
    j["IsShowNoteId"] = IsShowNoteId();
    j["IsChopNotes"] = IsChopNotes();
    j["EnableSwitchSwipe"] = EnableSwitchSwipe();
    j["DisableSongCache"] = DisableSongCache();
    return j;
}

bool PlayerLocalModel::FromJson(const Json& j, PlayerLocalModel& out) {
    using namespace jsonread;
    // Resetting first means that nothing the caller had in `out` survives, even when the result is
    // false.
    out = PlayerLocalModel();
    if (!j.is_object()) {
        MyDebug::LogWarning("A device-local record is not a JSON object");
        return false;
    }
    Problems problems;
    ReadInt(j, "1", out.playedTutorialStage, problems);
    if (const Json* m = Member(j, "2"); m && m->is_object()) ReadBoolMap(*m, out.funnelEventTracking);
    if (const Json* m = Member(j, "3"); m && m->is_object()) ReadIntMap(*m, out.accumulatedTracking);
    if (const Json* m = Member(j, "4"); m && m->is_object()) ReadBoolMap(*m, out.devMode);
    std::optional<std::string> uid;
    ReadOptString(j, "5", uid, problems);
    out.uid = uid.value_or("");
    // Starts from the value of "1", so an unreadable property keeps it: with "1" at 5 and
    // "PlayedTutorialStage" as text, the setter receives 5.
    int stage = out.playedTutorialStage;
    if (Member(j, "PlayedTutorialStage")) {
        ReadInt(j, "PlayedTutorialStage", stage, problems);
        out.SetPlayedTutorialStage(stage);
    }
    const struct {
        const char* key;
        void (PlayerLocalModel::*set)(bool);
    } toggles[] = {
        {"IsContentTool", &PlayerLocalModel::SetIsContentTool},
        {"IsNoAds", &PlayerLocalModel::SetIsNoAds},
        {"IsAutoPlay", &PlayerLocalModel::SetIsAutoPlay},
        {"IsShowDebugConsole", &PlayerLocalModel::SetIsShowDebugConsole},
        {"IsShowNoteId", &PlayerLocalModel::SetIsShowNoteId},
        {"IsChopNotes", &PlayerLocalModel::SetIsChopNotes},
        {"EnableSwitchSwipe", &PlayerLocalModel::SetEnableSwitchSwipe},
        {"DisableSongCache", &PlayerLocalModel::SetDisableSongCache},
    };
    for (const auto& t : toggles) {
        if (!Member(j, t.key)) continue;
        bool on = false;
        // A grown problem list shows that ReadBool failed. Without this check the initial false
        // would overwrite the toggle read from "4", or switch off one that is on by default.
        const size_t before = problems.size();
        ReadBool(j, t.key, on, problems);
        if (problems.size() == before) (out.*t.set)(on);
    }
    if (!problems.empty()) MyDebug::LogWarning("A device-local record has unreadable members: " + problems.front());
    return true;
}
