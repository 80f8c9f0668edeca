// A run's seams: the game's set fills every one, a set with one left empty names it (and ends
// the start of a debug build), and Engine::Reset empties every installed seam again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/providers/ContentServices.h"
#include "engine/core/Engine.h"
#include "gameplay/seams/PlaySeams.h"
#include "screens/dialogs/ScreenAnalytics.h"
#include "screens/dialogs/ScreenPlayDialogs.h"
#include "services/OnlineServices.h"
#include "services/RunSeams.h"
#include "shell/OutsideServiceHooks.h"
#include "shell/ShellAnalytics.h"

namespace {

// Checks the set of connections a run installs between the game's layers, first as a plain
// RunSeams value and then through the places that hold it once installed. Game builds the full set
// without installing it, so a test can clear a field and ask EmptySeams for the names left out.
// OnlineServices::Install puts a set in place, and an engine reset takes it out again. That is why
// the fixture resets before and after a test: installed seams are shared state that would leak
// into the next one.
class RunSeamsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Get().Reset(); }
    void TearDown() override { engine::Engine::Get().Reset(); }
    static RunSeams Game() { return OnlineServices::GameSeams(&ScreenPlayDialogs::Shared()); }
};

TEST_F(RunSeamsTest, TheGameFillsEverySeam) {
    // Compared as a list of names, so a failure prints which seam was left out.
    EXPECT_EQ(EmptySeams(Game()), std::vector<std::string>{});
}

// Each seam emptied in turn is the one named.
TEST_F(RunSeamsTest, AnEmptySeamIsNamed) {
    // Pairs the name EmptySeams reports with a function that clears just that field. A seam added
    // to RunSeams needs a row here to be covered.
    const std::vector<std::pair<std::string, std::function<void(RunSeams&)>>> cases = {
        {"webBackend", [](RunSeams& s) { s.webBackend = nullptr; }},
        {"contentAnalytics", [](RunSeams& s) { s.contentAnalytics = nullptr; }},
        {"contentProfile", [](RunSeams& s) { s.contentProfile = nullptr; }},
        {"playerProgress", [](RunSeams& s) { s.playerProgress = nullptr; }},
        {"playNavigation", [](RunSeams& s) { s.playNavigation = nullptr; }},
        {"playDialogs", [](RunSeams& s) { s.playDialogs = nullptr; }},
        {"playRecommendations", [](RunSeams& s) { s.playRecommendations = nullptr; }},
        {"playAnalytics", [](RunSeams& s) { s.playAnalytics = nullptr; }},
        {"shellAnalytics", [](RunSeams& s) { s.shellAnalytics = nullptr; }},
        {"retryAdsStart", [](RunSeams& s) { s.retryAdsStart = nullptr; }},
        {"startNotifications", [](RunSeams& s) { s.startNotifications = nullptr; }},
        {"checkNotificationReturn", [](RunSeams& s) { s.checkNotificationReturn = nullptr; }},
        {"requestStoreReview", [](RunSeams& s) { s.requestStoreReview = nullptr; }},
        {"logoutReload", [](RunSeams& s) { s.logoutReload = nullptr; }},
        {"songChooseScreen", [](RunSeams& s) { s.songChooseScreen = nullptr; }},
    };
    for (const auto& [name, empty] : cases) {
        // A new full set on each pass, so a field cleared by an earlier row does not show up in
        // this one.
        RunSeams seams = Game();
        empty(seams);
        // Equality with a one-name list also proves that no other seam is reported.
        EXPECT_EQ(EmptySeams(seams), std::vector<std::string>{name});
    }
}

#ifndef NDEBUG
TEST_F(RunSeamsTest, AnEmptySeamEndsTheStartOfADebugBuild) {
    // The threadsafe style runs the test binary again for the dying child instead of continuing
    // from a bare fork, which matters once other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The null dialogs pointer is what leaves playDialogs empty. The text is matched against the
    // error output, including the run name given as the first argument.
    EXPECT_DEATH(OnlineServices::Install("song window", nullptr),
                 "tolva: the song window run leaves the seam 'playDialogs' empty");
}
#endif

// Installed, every seam reaches its owner; Engine::Reset empties each one again beside it.
TEST_F(RunSeamsTest, InstalledSeamsComeBackEmptyWithAReset) {
    // What the seams that always answer give while nothing fills them.
    const ContentAnalytics* contentStandIn = &ContentServices::Analytics();
    // These two accessors return a reference even when nothing is installed, so null cannot mark
    // them empty. Their addresses are taken before Install and compared later.
    const ShellAnalytics* shellStandIn = &ShellAnalytics::Get();
    OnlineServices::Install("test", &ScreenPlayDialogs::Shared());
    // Reads the installed state anew on each call, so the same list of checks serves before and
    // after the reset.
    auto installed = [&] {
        const PlaySeams& play = PlaySeams::Installed();
        const OutsideServiceHooks& hooks = OutsideServiceHooks::Installed();
        return std::vector<bool>{WebApi::HasBackend(),
                                 &ContentServices::Analytics() != contentStandIn,
                                 ContentServices::HasProfile(),
                                 play.progress != nullptr,
                                 play.navigation != nullptr,
                                 play.dialogs == &ScreenPlayDialogs::Shared(),
                                 play.recommendations != nullptr,
                                 play.analytics != nullptr,
                                 &ShellAnalytics::Get() != shellStandIn,
                                 bool(hooks.retryAdsStart),
                                 bool(hooks.startNotifications),
                                 bool(hooks.checkNotificationReturn),
                                 bool(hooks.requestStoreReview),
                                 bool(ScreenAnalytics::Installed().songChooseScreen)};
    };
    // 14 is the length of the list built above; an entry added there changes both expectations.
    EXPECT_EQ(installed(), std::vector<bool>(14, true));
    engine::Engine::Get().Reset();
    EXPECT_EQ(installed(), std::vector<bool>(14, false));
}

}  // namespace
