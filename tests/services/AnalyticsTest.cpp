#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "base/settings/BuildSettingsAsset.h"
#include "base/time/LocalTime.h"
#include "common/RunFlag.h"
#include "engine/core/Engine.h"
#include "engine/platform/LocalAnalytics.h"
#include "engine/platform/LocalAttribution.h"
#include "engine/platform/Services.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StoredSettings.h"
#include "services/analytics/ATTrackingStatusHelper.h"
#include "services/analytics/AnalyticFunc.h"
#include "services/analytics/AnalyticsManager.h"

namespace {

// The folder member is built before SetUp and destroyed after TearDown, so both work on the
// settings and event file of this test's own writable folder.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        engine::StoredSettings::DeleteAll();
        // Runs append to this file, so a leftover one would add lines to those the first test
        // reads back. Removing a file that does not exist is not an error.
        std::filesystem::remove(JsonLines());
        BuildSettingsAsset asset;
        asset.attributionDevKey = "test-dev-key";
        asset.attributionAppID = "test.app";
        BuildSettingsAsset::Set(asset);
    }
    void TearDown() override {
        engine::StoredSettings::DeleteAll();
        engine::Engine::Get().Reset();
    }

    // Built anew on each call, so the path follows whichever writable folder is in force.
    static std::filesystem::path JsonLines() {
        return engine::Storage::WritableFolder() / engine::LocalAnalytics::FileName();
    }
    // One run of the app: fresh services, the manager started, frames until it answered.
    std::shared_ptr<engine::LocalAnalytics> Run(bool* completed = nullptr,
                                                std::shared_ptr<engine::LocalAttribution> attribution = nullptr) {
        // Only the engine is reset here, not the stored settings; that lets two calls in one test
        // act as two launches of the same install.
        engine::Engine::Get().Reset();
        auto analytics = std::make_shared<engine::LocalAnalytics>();
        engine::Services::SetAnalytics(analytics);
        if (attribution) engine::Services::SetAttribution(attribution);
        // The callback holds a copy of the pointer, so the caller's flag must outlive the frames
        // stepped below; null means the caller does not care.
        AnalyticsManager::Instance()->Init([completed] {
            if (completed) *completed = true;
        });
        // 30 frames of 1/30 s give start-up one second of engine time.
        for (int i = 0; i < 30; ++i) engine::Engine::Get().StepFrame(1.0f / 30.0f);
        return analytics;
    }
    // Stored settings of this test alone.
    engine::ScopedWritableFolder folder;

    static std::vector<std::string> Names(const engine::LocalAnalytics& analytics) {
        std::vector<std::string> names;
        for (const auto& e : analytics.events()) names.push_back(e.name);
        return names;
    }
};

TEST_F(AnalyticsTest, FirstRunSendsStartAndFunnelEventsAndTheSameDayOnlyTheOthers) {
    bool completed = false;
    auto first = Run(&completed);
    EXPECT_TRUE(completed);
    EXPECT_EQ(Names(*first), (std::vector<std::string>{"app_start", "fn_app_start", "op_open",
                                                       "op_before_splash_screen", "fn_before_splash_screen"}));
    EXPECT_EQ(first->events()[0].parameters.at("connection"), "online");
    EXPECT_EQ(first->events()[1].parameters.at("version"), "1.0.7");
    EXPECT_EQ(first->events()[2].parameters.at("event_name"), "op_open");
    EXPECT_EQ(engine::StoredSettings::GetInt("SESSION_ID"), 1);

    auto second = Run();
    // The two fn_ events are missing because their marks were stored by the first run, while the
    // other three go out on each launch.
    EXPECT_EQ(Names(*second), (std::vector<std::string>{"app_start", "op_open", "op_before_splash_screen"}));
    EXPECT_EQ(engine::StoredSettings::GetInt("SESSION_ID"), 2);

    // Both runs landed in the stand-in's JSON-lines file of the writable folder.
    std::ifstream in(JsonLines());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line).at("event"));
    // Five events from the first run, then three from the second: eight lines in sending order.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"app_start", "fn_app_start", "op_open", "op_before_splash_screen",
                                        "fn_before_splash_screen", "app_start", "op_open", "op_before_splash_screen"}));
}

TEST_F(AnalyticsTest, ALaterDaySendsTheLoginAttributionOnce) {
    Run();
    // The first open was two days ago.
    engine::StoredSettings::SetInt("isAfterLogin", LocalTime::CurrentShiftSeconds() - 2 * 86400);
    // One object serves both runs, so its event list counts across them; a second send would make
    // the size 2.
    auto attribution = std::make_shared<engine::LocalAttribution>();
    Run(nullptr, attribution);
    Run(nullptr, attribution);
    ASSERT_EQ(attribution->events().size(), 1u);
    EXPECT_EQ(attribution->events()[0].name, "af_login_1");
    // The stored open time is replaced by -1 once the event has gone out, and the second run sends
    // nothing more.
    EXPECT_EQ(engine::StoredSettings::GetInt("isAfterLogin", 0), -1);
}

TEST_F(AnalyticsTest, ACheckThatFailsOrNeverAnswersDoesNotHoldStartUp) {
    struct Case {
        engine::DependencyStatus answer;
        float delay;
    } cases[] = {{engine::DependencyStatus::UnavailableMissing, 0.1f}, {engine::DependencyStatus::Available, 1e9f}};
    for (const Case& c : cases) {
        engine::Engine::Get().Reset();
        auto analytics = std::make_shared<engine::LocalAnalytics>();
        analytics->answer = c.answer;
        analytics->answerDelay = c.delay;
        engine::Services::SetAnalytics(analytics);
        bool completed = false;
        AnalyticsManager::Instance()->Init([&] { completed = true; });
        // Up to 360 frames, or six seconds. The refusal arrives after 0.1 s, about six frames in,
        // while a delay of 1e9 s cannot run out here.
        for (int i = 0; i < 60 * 6 && !completed; ++i) engine::Engine::Get().StepFrame(1.0f / 60.0f);
        // A refused check leaves the service not ready; the never-answering one times out.
        const bool timesOut = c.delay > 100;
        // The completion callback runs for the timed-out check only; after a refusal it stays
        // uncalled for the whole six seconds.
        EXPECT_EQ(completed, timesOut);
        EXPECT_FALSE(AnalyticsManager::Instance()->AnalyticsInitialized());
        // Until the service is ready LogEvent returns false and the event is dropped, not queued,
        // as the empty list below shows.
        EXPECT_FALSE(AnalyticsManager::Instance()->LogEvent("op_open"));
        EXPECT_TRUE(analytics->events().empty());
    }
    // The funnel mark of an event that was dropped is not set: it goes out at the next chance.
    AnalyticFunc::FN_BeforePlayerModel("fn_data_finished");
    EXPECT_FALSE(AnalyticFunc::IsTrackedFunnelEvent("fn_data_finished"));
}

TEST_F(AnalyticsTest, SendPathsAndTheirOncePerInstallMarks) {
    auto analytics = Run();
    // Start-up has already sent events, so the checks below count from this index.
    const size_t start = analytics->events().size();
    AnalyticFunc::FN_BeforePlayerModel("fn_loading_end");
    // The repeat is swallowed by the mark the first call stored, so the name appears once in the
    // list below.
    AnalyticFunc::FN_BeforePlayerModel("fn_loading_end");
    RunFlag::CONTENT_TOOL = true;
    AnalyticFunc::FN_BeforePlayerModel("fn_data_finished");  // marked, not sent
    AnalyticFunc::ANALYTIC("touch_get_it_now");              // not sent
    auto attribution = std::make_shared<engine::LocalAttribution>();
    attribution->Init("test-dev-key", "test.app");
    attribution->Start();
    // Run() was given no attribution service, so this one is initialised and started by hand
    // before it is installed.
    engine::Services::SetAttribution(attribution);
    AnalyticFunc::ANALYTIC_ATTRIBUTION("af_anything");  // sent even so
    // The flag is static and would carry over into later tests. Only non-fatal steps lie between
    // setting and clearing it, so this line is reached.
    RunFlag::CONTENT_TOOL = false;
    // Sends nothing although the flag is off again: the call made under the flag already stored
    // the mark.
    AnalyticFunc::FN_BeforePlayerModel("fn_data_finished");
    AnalyticFunc::ANALYTIC("touch_cross_promo_item", {});
    AnalyticFunc::ANALYTIC("with_values", {{"n", int64_t(7)}, {"on", true}, {"off", false}, {"v", 0.25}});
    const AnalyticParams missing = {{"x", std::monostate{}}};
    // A parameter without a value makes LogEvent refuse the whole event, so "broken" is absent
    // from the names below.
    EXPECT_FALSE(AnalyticsManager::Instance()->LogEvent("broken", &missing));

    std::vector<std::string> names;
    for (size_t i = start; i < analytics->events().size(); ++i) names.push_back(analytics->events()[i].name);
    EXPECT_EQ(names, (std::vector<std::string>{"fn_loading_end", "touch_cross_promo_item", "with_values"}));
    EXPECT_TRUE(analytics->events()[start + 1].parameters.empty());
    const auto& values = analytics->events().back().parameters;
    // Values arrive as text, with booleans capitalised. 0.25 is exact in binary, so its text has
    // no rounding tail.
    EXPECT_EQ(values.at("n"), "7");
    EXPECT_EQ(values.at("on"), "True");
    EXPECT_EQ(values.at("off"), "False");
    EXPECT_EQ(values.at("v"), "0.25");
    ASSERT_EQ(attribution->events().size(), 1u);
    EXPECT_EQ(attribution->events()[0].name, "af_anything");

    // A log-out deletes every stored setting: the marks go with it.
    engine::StoredSettings::DeleteAll();
    AnalyticFunc::FN_BeforePlayerModel("fn_loading_end");
    // The last event before this was "with_values", so finding this name at the back proves a
    // second send.
    EXPECT_EQ(analytics->events().back().name, "fn_loading_end");
}

TEST_F(AnalyticsTest, TextsOfFiltersReasonsAndNetworks) {
    EXPECT_EQ(AnalyticFunc::GetFilterType(Difficulty::None, Genre::Favorite), "favorite");
    EXPECT_EQ(AnalyticFunc::GetFilterType(Difficulty::None, Genre::None), "none");
    EXPECT_EQ(AnalyticFunc::GetFilterType(Difficulty::None, Genre::KPop), "none");
    // The difficulty wins when it has a text of its own. With None or Tutorial the genre decides,
    // and KPop gives "none" where Favorite and LatestHit give their names.
    EXPECT_EQ(AnalyticFunc::GetFilterType(Difficulty::Hard, Genre::Rock), "hard");
    EXPECT_EQ(AnalyticFunc::GetFilterType(Difficulty::Tutorial, Genre::LatestHit), "latesthit");
    EXPECT_EQ(AnalyticFunc::ConvertMissingReasonToText(4), "end_other_reason");
    // 9 gets the same text as 4, whereas 2 has its own.
    EXPECT_EQ(AnalyticFunc::ConvertMissingReasonToText(9), "end_other_reason");
    EXPECT_EQ(AnalyticFunc::ConvertMissingReasonToText(MissingReason::end_complete_song), "end_complete_song");
    EXPECT_EQ(AnalyticFunc::ConvertMissingReasonToText(2), "end_misunderstand_note");
    EXPECT_EQ(AnalyticFunc::FindAdRevenueMediationNetworkType("IronSource"), "ironsource");
    // A network name without a match falls back to "custom_mediation".
    EXPECT_EQ(AnalyticFunc::FindAdRevenueMediationNetworkType("SomeNet"), "custom_mediation");

    bool called = false;
    ATTrackingStatusHelper::CheckingAuthorizationTrackingStatus([&] { called = true; });
    // No frame is stepped in between, so the callback must have run inside the call itself.
    EXPECT_TRUE(called);
}

}  // namespace
