#pragma once
// The device-local record: four stored values under "{uid}-local-model-{0..3}": the played
// tutorial stage (an integer), the analytics funnel events already sent, named counters and
// the developer toggles (three JSON objects). Marked parts are written together in one
// stored-settings transaction.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "common/AutoCommitData.h"

class PlayerLocalModel : public AutoCommitData {
public:
    static constexpr int NUM_OF_FIELD = 4;
    static constexpr int PLAYED_TUTORIAL_STAGE = 0;
    static constexpr int FUNNEL_EVENT_TRACKING = 1;
    static constexpr int ACCUMULATED_TRACKING = 2;
    static constexpr int DEV_MODE = 3;

    PlayerLocalModel() : AutoCommitData(NUM_OF_FIELD) {}
    explicit PlayerLocalModel(std::string uid) : AutoCommitData(NUM_OF_FIELD), uid(std::move(uid)) {}

    int playedTutorialStage = 1;
    std::map<std::string, bool> funnelEventTracking;
    std::map<std::string, int32_t> accumulatedTracking;
    std::map<std::string, bool> devMode;
    // Forms the keys; not stored under them.
    std::string uid;

    // Reads the four stored values of the current uid.
    void Load();
    // "{uid}-local-model-{key}".
    std::string StoredSettingsKey(int key) const;
    // Writes the marked parts under the keys of the current uid in one transaction on the
    // stored settings' worker thread, then clears the marks (they stay marked when the
    // database cannot be opened). True when something was handed over.
    bool CommitChanged();

    int PlayedTutorialStage() const { return playedTutorialStage; }
    void SetPlayedTutorialStage(int stage);
    void AddTrackedFunnelEvent(const std::string& eventName);
    bool IsTrackedFunnelEvent(const std::string& eventName) const;
    int GetAndIncreaseAccumulatedCount(const std::string& key);
    void ForceSaveAfterAMomentAllFields();

    // The developer toggles (entries of devMode).
    bool IsContentTool() const { return Toggle("IsContentTool", false); }
    void SetIsContentTool(bool on) { SetToggle("IsContentTool", on); }
    bool IsNoAds() const { return Toggle("IsNoAds", false); }
    void SetIsNoAds(bool on) { SetToggle("IsNoAds", on); }
    bool IsAutoPlay() const { return Toggle("IsAutoPlay", false); }
    void SetIsAutoPlay(bool on) { SetToggle("IsAutoPlay", on); }
    bool IsShowDebugConsole() const { return Toggle("IsShowDebugConsole", false); }
    // Also stores the integer "ActiveDebugMode" (1 or 0).
    void SetIsShowDebugConsole(bool on);
    bool IsShowNoteId() const { return Toggle("IsShowNoteId", false); }
    void SetIsShowNoteId(bool on) { SetToggle("IsShowNoteId", on); }
    bool IsChopNotes() const { return Toggle("IsChopNotes", true); }
    void SetIsChopNotes(bool on) { SetToggle("IsChopNotes", on); }
    bool EnableSwitchSwipe() const { return Toggle("EnableSwitchSwipe", true); }
    void SetEnableSwitchSwipe(bool on) { SetToggle("EnableSwitchSwipe", on); }
    bool DisableSongCache() const { return Toggle("DisableSongCache", false); }
    void SetDisableSongCache(bool on) { SetToggle("DisableSongCache", on); }

    // The form carried in the cloud bundle: "1" to "5", then the property members.
    nlohmann::ordered_json ToJson() const;
    // Reads that form: empty dictionaries, "1" to "5", then each property through its setter
    // (marking the parts changed). Members that cannot be read keep their defaults and are
    // logged. False when `json` is not an object.
    static bool FromJson(const nlohmann::ordered_json& json, PlayerLocalModel& out);

private:
    bool Toggle(const char* key, bool absent) const {
        auto it = devMode.find(key);
        return it == devMode.end() ? absent : it->second;
    }
    void SetToggle(const char* key, bool on) {
        devMode[key] = on;
        SaveAfterAMoment(DEV_MODE);
    }
};
