/*
 * Sorts remote test definitions by state, stores a variant index for each test, and turns that
 * index back into a value through the test map. Start fills the set of supported names and has to
 * run before InitializeAfterRemoteConfig, which skips names outside that set. The indexes persist
 * in the stored settings, while the map lives in memory only, so after a restart a stored index
 * gives a value again only once the map is refilled. The static readers fall back to a default
 * when either half is missing.
 */
#include "content/providers/ABTestingManager.h"

#include <nlohmann/json.hpp>

#include "base/core/MyDebug.h"
#include "base/core/RandomHelper.h"
#include "base/settings/GameSettings.h"
#include "content/providers/ContentServices.h"
#include "engine/core/Engine.h"
#include "engine/storage/StoredSettings.h"

// The first call registers the reset hook, once, so definitions don't outlive an engine reset.
std::map<std::string, RCABTestData>& ABTestingManager::TestMap() {
    static std::map<std::string, RCABTestData> map;
    static const bool registered = [] {
        engine::Engine::Get().AddResetHook([] { map.clear(); });
        return true;
    }();
    (void)registered;
    return map;
}

void ABTestingManager::Start() {
    _supportABs.insert(AB_SONG_LIST);
    _supportABs.insert(AB_ADS_AFTER_TUTORIAL);
}

int32_t ABTestingManager::GetRCABTestingID(const std::string& abName) {
    return engine::StoredSettings::GetInt(std::string(PREF_KEY_AB_RC_TESTING) + abName, -1);
}

void ABTestingManager::SetRCABTestingID(const std::string& abName, int32_t value) {
    engine::StoredSettings::SetInt(std::string(PREF_KEY_AB_RC_TESTING) + abName, value);
}

// The pointer aims into the map entry and holds only until that test is replaced or the map is
// cleared, so use it at once. With two values, a stored index of 2 gives null.
const std::string* ABTestingManager::StoredValue(const std::string& abName) {
    const auto it = TestMap().find(abName);
    if (it == TestMap().end()) return nullptr;
    const int32_t id = GetRCABTestingID(abName);
    if (id < 0 || static_cast<size_t>(id) >= it->second.dataAsString.size()) return nullptr;
    return &it->second.dataAsString[static_cast<size_t>(id)];
}

std::string ABTestingManager::GetABSongListVersion() {
    if (const std::string* value = StoredValue(AB_SONG_LIST)) return *value;
    return GameSettings::GetConfigSettings().songListVersion;
}

bool ABTestingManager::IsShowAdsAfterTutorial() {
    const std::string* value = StoredValue(AB_ADS_AFTER_TUTORIAL);
    // Only this exact text turns the ads off; a missing variant or another value leaves them on.
    return !(value && *value == "no_ads_after_tutorial");
}

int32_t ABTestingManager::RC_GetRandomABTestingID(const RCABTestData& data, int32_t draw) {
    int64_t total = 0;
    for (int32_t w : data.randomPercent) total += w;
    if (total <= 0) {
        MyDebug::LogError("ABTestingManager: ERROR: the list of percent testing user is not setted");
        return -1;
    }
    // The sum is 64-bit, so it is capped here to keep the upper bound plus one within int32.
    const int64_t a =
        draw > 0 ? draw
                 : RandomHelper::RandomRange(1, static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX - 1)) + 1);
    int64_t before = 0;
    for (size_t i = 0; i < data.randomPercent.size(); ++i) {
        const int64_t w = data.randomPercent[i];
        // Both ends count and the first match wins: with weights 50 and 50, a draw of 50 gives 0
        // and 51 gives 1. With weights 0 and 100, a draw of 1 already passes the empty first
        // window. A draw above the total matches nothing and gives -1.
        if (before <= a && a <= before + w) return static_cast<int32_t>(i);
        before += w;
    }
    return -1;
}

void ABTestingManager::RC_InitABTesting(const RCABTestData& data, const std::string& state) {
    int32_t variant = 0;
    if (state == STATUS_FOCUS || state == STATUS_STOP) {
        variant = data.defaultIndex;
        SetRCABTestingID(data.abName, variant);
    } else if (state == STATUS_RUN) {
        variant = RC_GetRandomABTestingID(data);
        SetRCABTestingID(data.abName, variant);
        // Names, values and weights are separate lists that may differ in length, so the index is
        // checked against each list before use.
        if (variant >= 0 && static_cast<size_t>(variant) < data.eventName.size())
            ContentServices::Analytics().Event(data.eventName[static_cast<size_t>(variant)]);
        if (variant >= 0 && static_cast<size_t>(variant) < data.dataAsString.size())
            ContentServices::Analytics().SetUserProperty(data.abName, data.dataAsString[static_cast<size_t>(variant)]);
    } else if (state == STATUS_CACHED) {
        variant = GetRCABTestingID(data.abName);
        // A test without a stored index gets its default here, not a draw.
        if (variant == -1) {
            variant = data.defaultIndex;
            SetRCABTestingID(data.abName, variant);
        }
    }
    const std::string value = variant >= 0 && static_cast<size_t>(variant) < data.dataAsString.size()
                                  ? data.dataAsString[static_cast<size_t>(variant)]
                                  : std::string();
    MyDebug::LogInfo("<Color=green>ABTestingManager: " + data.abName + " - State: " + state + "/" + data.state +
                     " - data: " + value + " - randomIndex: " + std::to_string(variant) + "</color>");
}

namespace {
// A missing key takes its default, but a key of the wrong type throws, which ends the caller's
// whole pass.
RCABTestData ReadTest(const nlohmann::json& j) {
    RCABTestData d;
    d.abName = j.value("abName", std::string());
    d.percentUserAb = j.value("percentUserAb", 0);
    d.state = j.value("state", std::string());
    d.defaultIndex = j.value("defaultIndex", 0);
    if (j.contains("eventName")) d.eventName = j.at("eventName").get<std::vector<std::string>>();
    if (j.contains("dataAsString")) d.dataAsString = j.at("dataAsString").get<std::vector<std::string>>();
    if (j.contains("randomPercent")) d.randomPercent = j.at("randomPercent").get<std::vector<int32_t>>();
    return d;
}
}  // namespace

void ABTestingManager::InitializeAfterRemoteConfig(const std::string& dataAsString) {
    IsFilledRemoteConfig = true;
    MyDebug::LogInfo("OnReceiveRemoteConfig");
    try {
        const auto root = nlohmann::json::parse("{\"list\":" + dataAsString + "}");
        std::vector<RCABTestData> focus, stop, run;
        bool anyStored = false;
        for (const auto& item : root.at("list")) {
            RCABTestData test = ReadTest(item);
            if (!IsSupportAB(test.abName)) continue;
            // Has to be read before RC_InitABTesting writes indexes below, or a new player's focus
            // and stop tests would already count as stored.
            if (GetRCABTestingID(test.abName) != -1) anyStored = true;
            if (test.state == STATUS_FOCUS)
                focus.push_back(test);
            else if (test.state == STATUS_STOP)
                stop.push_back(test);
            else if (test.state == STATUS_RUN)
                run.push_back(test);
            // Comes last because the move empties the test; a repeated name keeps its last
            // definition.
            TestMap()[test.abName] = std::move(test);
        }
        for (const auto& t : focus) RC_InitABTesting(t, STATUS_FOCUS);
        for (const auto& t : stop) RC_InitABTesting(t, STATUS_STOP);
        if (run.empty()) return;
        if (anyStored) {
            for (const auto& t : run) RC_InitABTesting(t, STATUS_CACHED);
            MyDebug::LogInfo("<Color=green>ABTestingManager: not a new user</color>");
            return;
        }
        if (!ContentServices::Profile().IsNewUser()) return;
        std::vector<int32_t> weights;
        for (const auto& t : run) weights.push_back(t.percentUserAb);
        const int32_t picked = RandomHelper::RANDOM_RATE(weights);
        if (picked < 0 || static_cast<size_t>(picked) >= run.size()) return;
        // At most one running test draws a variant: with three tests and picked 1, test 1 draws
        // while 0 and 2 store their defaults. Those stored indexes send the next call into the
        // cached branch.
        for (size_t i = 0; i < run.size(); ++i)
            RC_InitABTesting(run[i], static_cast<int32_t>(i) == picked ? STATUS_RUN : STATUS_STOP);
    } catch (const std::exception&) {
        MyDebug::LogError("ABTestingManager: error can not parse data from json ");
    }
}
