/*
 * Checks that reading the play settings from the test resources, from a missing folder and from
 * malformed JSON text gives a usable object each time, with the problems showing up as logged
 * warnings. The tests share no state, and each log capture covers the reading done in its own
 * scope.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "gameplay/play/ActionPlaySettings.h"

namespace {

TEST(ActionPlaySettingsTest, TheAssetLoadsWithAPositiveBaseVelocity) {
    auto settings = ActionPlaySettings::Load(TOLVA_TEST_RESOURCES);
    ASSERT_TRUE(settings);
    EXPECT_FLOAT_EQ(settings->skipDuration, 2.5f);
    EXPECT_FLOAT_EQ(settings->timeToPerfect, 2.5f);
    EXPECT_GT(settings->baseVelocity.z, 0.0f);
    EXPECT_FLOAT_EQ(settings->baseVelocity.z, 4.0f);
    // One lane colour per judgement, None..PerfectPlus.
    EXPECT_EQ(settings->tappedLaneColors.size(), 7u);
    EXPECT_FALSE(settings->autoPlay);
    EXPECT_TRUE(settings->vibration);
}

TEST(ActionPlaySettingsTest, MissingFileGivesTheInitialValues) {
    engine::LogCapture log;
    auto settings = ActionPlaySettings::Load("/nonexistent-folder");
    // A missing file still gives an object; the assertion ends the test before a null one could be
    // dereferenced.
    ASSERT_TRUE(settings);
    EXPECT_FLOAT_EQ(settings->baseVelocity.z, 4.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot read"));
}

struct BadCase {
    const char* json;
    const char* logged;
};

TEST(ActionPlaySettingsTest, BadMembersKeepTheirInitialValuesAndAreLogged) {
    const BadCase cases[] = {
        {"not json", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"skipDuration": "long"})", "skipDuration"},
        {R"({"baseVelocity": [0, 0]})", "baseVelocity"},
        {R"({"auto": 1})", "auto"},
        {R"({"tappedLaneColors": [[1, 0], [1, 0, 0]]})", "lane colour"},
    };
    for (const auto& c : cases) {
        // A fresh capture per case, so that a warning from an earlier input cannot satisfy a later
        // one.
        engine::LogCapture log;
        ActionPlaySettings settings = ActionPlaySettings::FromJson(c.json);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged)) << c.json;
        EXPECT_FLOAT_EQ(settings.skipDuration, 2.5f);
        EXPECT_FLOAT_EQ(settings.baseVelocity.z, 4.0f);
        EXPECT_FALSE(settings.autoPlay);
    }
}

TEST(ActionPlaySettingsTest, ANegativeVelocityIsTurnedTowardsThePerfectLine) {
    engine::LogCapture log;
    // The velocity's size is kept and its sign flipped: -6 gives 6, not the initial 4. The valid
    // "auto" beside it is still read.
    ActionPlaySettings settings = ActionPlaySettings::FromJson(R"({"baseVelocity": [0, 0, -6], "auto": true})");
    EXPECT_FLOAT_EQ(settings.baseVelocity.z, 6.0f);
    EXPECT_TRUE(settings.autoPlay);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not positive"));
}

}  // namespace
