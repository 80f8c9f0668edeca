#pragma once
// Assigns the player to a variant of the remotely defined A/B tests and answers what the
// assignment decides: the song-list version to ask for and whether ads follow the tutorial.
// Until test data is handed over (nothing in this build does), the readers give their
// defaults. A variant is kept in the stored settings under PREF_KEY_AB_RC_TESTING + test name;
// a stored variant outside the test's value table counts as no variant.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"

struct RCABTestData {
    std::string abName;
    int32_t percentUserAb = 0;
    std::string state;
    int32_t defaultIndex = 0;
    std::vector<std::string> eventName;
    std::vector<std::string> dataAsString;
    std::vector<int32_t> randomPercent;
};

class ABTestingManager : public engine::Component {
public:
    static constexpr const char* REMOTE_CFG_KEY = "LIVE_AB_TESTING";
    static constexpr const char* STATUS_FOCUS = "FOCUS";
    static constexpr const char* STATUS_RUN = "RUN";
    static constexpr const char* STATUS_STOP = "STOP";
    static constexpr const char* STATUS_CACHED = "CACHED";
    static constexpr const char* PREF_KEY_AB_RC_TESTING = "PREF_KEY_AB_RC_TESTING";
    static constexpr const char* AB_SONG_LIST = "ab_songlist";
    static constexpr const char* AB_ADS_AFTER_TUTORIAL = "ab_ads_after_tutorial";

    bool IsFilledRemoteConfig = false;

    void InitializeAfterRemoteConfig(const std::string& dataAsString);
    bool IsSupportAB(const std::string& abName) const { return _supportABs.count(abName) > 0; }

    static std::string GetABSongListVersion();
    static bool IsShowAdsAfterTutorial();
    static int32_t GetRCABTestingID(const std::string& abName);
    static void SetRCABTestingID(const std::string& abName, int32_t value);
    // The weighted draw of a variant: 1..total against the running sums; -1 when the weights
    // sum to 0. `draw` replaces the random number (tests).
    static int32_t RC_GetRandomABTestingID(const RCABTestData& data, int32_t draw = 0);
    // The test map (tests only).
    static std::map<std::string, RCABTestData>& TestMap();

protected:
    void Start() override;

private:
    void RC_InitABTesting(const RCABTestData& data, const std::string& state);
    // The variant's value, or none when the stored variant is missing or outside the table.
    static const std::string* StoredValue(const std::string& abName);
    std::set<std::string> _supportABs;
};
