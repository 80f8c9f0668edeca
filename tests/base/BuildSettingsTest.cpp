/*
 * Follows settings from JSON through an asset to the values the game asks for: a web endpoint,
 * request headers, configuration, device id and test region. The environment picks one entry from
 * arrays indexed Local 0, Dev 1, Live 2. While a GameSettings component exists, its own
 * environment decides; without one, the asset answers. Both the asset set by a test and the
 * component instance are shared state, so the fixture for those tests resets the engine on either
 * side.
 */
#include <gtest/gtest.h>

#include "base/core/SystemHelper.h"
#include "base/settings/BuildSettingsAsset.h"
#include "base/settings/GameSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HostWindow.h"
#include "engine/core/Log.h"
#include "engine/platform/AppControl.h"
#include "engine/storage/Storage.h"

using engine::LogCapture;

namespace {

TEST(WebApiSettingsTest, Endpoints) {
    struct Case {
        const char* address;
        const char* port;
        bool secure;
        const char* endpoint;
    };
    // serverPort wins over a port inside the address, so 9000 gives way to 3000, and it is placed
    // before any path. Port 80, like a port that is not a number, is left out. 99999 is a number
    // but above 65535, the highest port, so no endpoint is built. An address with its own scheme
    // is refused as well.
    const Case cases[] = {
        {"localhost", "3000", false, "http://localhost:3000/"},
        {"localhost", "80", false, "http://localhost/"},
        {"localhost", "443", false, "http://localhost/"},
        {"localhost", "abc", false, "http://localhost/"},
        {"localhost", "", false, "http://localhost/"},
        {"api.example.com", "443", true, "https://api.example.com/"},
        {"api.example.com/v2/", "8443", true, "https://api.example.com:8443/v2/"},
        {"API.Example.com:9000", "3000", false, "http://api.example.com:3000/"},
        {"", "3000", false, ""},
        {"bad host", "3000", false, ""},
        {"http://double", "3000", false, ""},
        {"localhost", "99999", false, ""},
    };
    for (const auto& c : cases) {
        WebApiSettings settings;
        settings.serverAddress = c.address;
        settings.serverPort = c.port;
        settings.useSecureProtocol = c.secure;
        LogCapture log;
        EXPECT_EQ(settings.WebRequestEndpoint(), c.endpoint) << c.address << " " << c.port;
        // The text is wrapped in std::string to test its content and not the pointer. An empty
        // endpoint comes with exactly one log line and a usable one with none.
        EXPECT_EQ(log.Count(), std::string(c.endpoint).empty() ? 1u : 0u) << c.address;
    }
    WebApiSettings defaults;
    EXPECT_TRUE(defaults.ShouldIncludeServerPort());
    EXPECT_EQ(defaults.DetermineServerPort(), 3000);
    // The base endpoint has neither the port nor a closing slash, although the default port 3000
    // would be included in the full one.
    EXPECT_EQ(defaults.GetBaseEndpoint("https"), "https://localhost");
}

TEST(WebApiSettingsTest, HeadersAreBuiltOnceAndDuplicatesKeepTheFirst) {
    WebApiSettings settings;
    settings.SetRequestHeaders({{"x-app", "tolva"}, {"x-app", "other"}, {"x-build", "7"}});
    LogCapture log;
    // The first call turns the header list into a map. The second "x-app" is dropped with one log
    // line, leaving two entries out of three.
    const auto& map = settings.HeadersDictionary();
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at("x-app"), "tolva");
    EXPECT_EQ(log.Count(), 1u);
    // The map already exists, so a list replaced this late no longer reaches it. Headers have to
    // be set before the first lookup.
    settings.SetRequestHeaders({{"late", "1"}});
    EXPECT_EQ(settings.HeadersDictionary().count("late"), 0u);

    // The clone takes over the current list but not the finished map, so its own first lookup does
    // see "late".
    auto copy = WebApiSettings::Clone(settings);
    EXPECT_EQ(copy->GetRequestHeaders().size(), 1u);
    EXPECT_EQ(copy->HeadersDictionary().count("late"), 1u);
}

// The folder member is created before SetUp and removed after TearDown, so it is in place during
// both resets as well as the test body.
class GameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Get().Reset(); }
    void TearDown() override { engine::Engine::Get().Reset(); }

    // The device's id is kept in a folder of the test's own, not in the user's.
    engine::ScopedWritableFolder folder;
};

TEST_F(GameSettingsTest, AssetValuesAndDefaults) {
    // Dev data lands at index 1. Environments and fields the text does not mention keep their
    // defaults, which the checks on entries 0 and 2 and on appVersion rely on.
    const auto parsed = BuildSettingsAsset::FromJson(nlohmann::json::parse(R"({
        "environment": "Dev",
        "apiSettings": {"Dev": {"serverAddress": "dev.example.com", "serverPort": "443", "useSecureProtocol": true}},
        "liveConfig": {"Dev": {"songListUrl": "https://dev.example.com/list"}},
        "forceContentTool": true,
        "showDebugConsole": "yes"
    })"));
    EXPECT_EQ(parsed.environment, Environment::Dev);
    EXPECT_EQ(parsed.apiSettings[1].WebRequestEndpoint(), "https://dev.example.com/");
    EXPECT_EQ(parsed.liveConfig[1].songListUrl, "https://dev.example.com/list");
    EXPECT_EQ(parsed.liveConfig[1].appVersion, "1.0.7");
    EXPECT_EQ(parsed.liveConfig[0].songListVersion, "1.0.0");
    EXPECT_EQ(parsed.apiSettings[2].WebRequestEndpoint(), "http://localhost:3000/");
    EXPECT_TRUE(parsed.forceContentTool);
    EXPECT_FALSE(parsed.showDebugConsole);  // wrong type: logged, default kept
    EXPECT_TRUE(parsed.attributionIsDebug);

    // Opened after the parse above, so the line logged there for the wrong type is not counted,
    // just the one for the missing file.
    LogCapture log;
    const auto missing = BuildSettingsAsset::Load("/nonexistent/GameSettings.json");
    EXPECT_EQ(missing.environment, Environment::Local);
    EXPECT_EQ(log.Count(), 1u);

    const auto shipped =
        BuildSettingsAsset::Load(std::string(TOLVA_TEST_RESOURCES) + "/" + BuildSettingsAsset::RESOURCE_PATH);
    EXPECT_FALSE(shipped.saveDataPassword.empty());
}

TEST_F(GameSettingsTest, EnvironmentSelectsSettingsAndDeviceId) {
    BuildSettingsAsset asset;
    // A different address per environment makes the result show which entry was picked.
    asset.apiSettings[0].serverAddress = "local.test";
    asset.apiSettings[1].serverAddress = "dev.test";
    asset.apiSettings[2].serverAddress = "live.test";
    asset.liveConfig[2].songListUrl = "live-list";
    asset.testEnvironment.deviceId = "test-device";
    asset.testEnvironment.countryCode = "VN";
    asset.useTestEnvironment = true;
    BuildSettingsAsset::Set(asset);

    auto* settings = engine::GameObject::Create("GameSettings")->AddComponent<GameSettings>();
    ASSERT_EQ(GameSettings::Instance(), settings);
    settings->_environment = Environment::Live;
    EXPECT_EQ(GameSettings::GetWebApiSettings().serverAddress, "live.test");
    EXPECT_EQ(GameSettings::GetConfigSettings().songListUrl, "live-list");
    // Live uses the real device id and no test region, even though the asset switches the test
    // environment on.
    EXPECT_EQ(GameSettings::DeviceID(), SystemHelper::GetDeviceId());
    EXPECT_EQ(GameSettings::TestingRegion(), "");
    settings->_environment = Environment::Dev;
    EXPECT_EQ(GameSettings::GetWebApiSettings().serverAddress, "dev.test");
    EXPECT_EQ(GameSettings::DeviceID(), "test-device");
    EXPECT_EQ(GameSettings::TestingRegion(), "VN");
    // 7 is not a declared environment. It must fall back to entry 0, because using it as an index
    // would read past the arrays.
    settings->_environment = static_cast<Environment>(7);
    EXPECT_EQ(GameSettings::GetWebApiSettings().serverAddress, "local.test");
    settings->_environment = Environment::Live;
    // In Live, the test device needs this second switch on top of the asset's own.
    settings->_useTestEnvironmentInLiveApp = true;
    EXPECT_EQ(GameSettings::DeviceID(), "test-device");

    // Once started, the game runs at the display's rate, in the background too, and the
    // screen never sleeps.
    engine::Engine::Get().StepFrame(1.0f / 60.0f);
    EXPECT_EQ(engine::AppControl::targetFrameRate(), engine::AppControl::currentResolution().refreshRate);
    EXPECT_TRUE(engine::AppControl::runInBackground());
    EXPECT_EQ(engine::AppControl::sleepTimeout(), engine::AppControl::kNeverSleep);
    EXPECT_TRUE(engine::HostWindow::CurrentFramePacing().keepScreenOn);

    // A second settings object removes itself; the first stays.
    engine::WeakRef<engine::GameObject> second = engine::GameObject::Create("Second");
    second->AddComponent<GameSettings>();
    engine::Engine::Get().StepFrame(1.0f / 60.0f);
    EXPECT_FALSE(second.alive());
    EXPECT_EQ(GameSettings::Instance(), settings);

    engine::Object::Destroy(settings->gameObject());
    // The destroyed object is gone once a frame has run, so the instance is checked after this
    // step.
    engine::Engine::Get().StepFrame(1.0f / 60.0f);
    EXPECT_EQ(GameSettings::Instance(), nullptr);
    // Without an instance the asset answers.
    EXPECT_EQ(GameSettings::GetWebApiSettings().serverAddress, "local.test");
}

}  // namespace
