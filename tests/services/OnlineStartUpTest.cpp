#include <gtest/gtest.h>

#include "content/providers/UtcServerTime.h"
#include "engine/core/Engine.h"
#include "engine/storage/Storage.h"
#include "services/OnlineServices.h"
#include "services/analytics/AnalyticsManager.h"
#include "shell/PlayerMe.h"
#include "shell/cloud/PlayerCloudSync.h"
#include "tests/services/BackendTestKit.h"

using engine::testing::StepUntil;
using tolva::testing::BackendServer;

namespace {

// A new user's first run against a real backend: analytics started, the server clock
// asked, the records loaded and the cloud copy fetched, which enables the pushes.
TEST(OnlineStartUpTest, FirstRunReachesTheBackend) {
    engine::Engine::Get().Reset();
    engine::ScopedWritableFolder folder;
    {
        BackendServer backend("startup");
        OnlineServices::StartUp();
        ASSERT_TRUE(StepUntil(
            [] {
                return PlayerCloudSync::IsRefreshDataInThisSession() && UtcServerTime::Fetched &&
                       AnalyticsManager::Instance()->AnalyticsInitialized();
            },
            30.0));
        EXPECT_TRUE(PlayerMe::Instance()->Loaded());
        EXPECT_TRUE(PlayerMe::Instance()->UID().empty());
    }
    engine::Engine::Get().Reset();
}

}  // namespace
