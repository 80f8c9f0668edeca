/*
 * Turns the settings JSON into a BuildSettingsAsset and holds the one copy the program shares.
 * Load reads a file's text, parses it into a light document and passes its root to FromValue,
 * which starts from the defaults and overwrites a field when its key is present with the right
 * type. Get loads the shared copy on first use and returns it afterwards; Set replaces it and
 * passes the values on to a live GameSettings. An engine reset empties the shared copy, which ends
 * the reference an earlier Get returned.
 */
#include "base/settings/BuildSettingsAsset.h"

#include <cstdlib>
#include <optional>

#include "base/core/MyDebug.h"
#include "base/settings/GameSettings.h"
#include "base/settings/SettingsJson.h"
#include "engine/core/BuildFolders.h"
#include "engine/core/FileText.h"
#include "engine/core/ResetRegistrar.h"

using nlohmann::json;

namespace {

// Being a function-local static, the holder is built on the first call, so code that runs during
// static initialisation can use it too. An empty optional means that nothing has been loaded or
// set yet.
std::optional<BuildSettingsAsset>& Shared() {
    static std::optional<BuildSettingsAsset> asset;
    return asset;
}
// A fresh game after Engine::Reset: the next Get reads the asset again.
const engine::ResetRegistrar kResetShared([] { Shared().reset(); });

// Logs and changes nothing itself: the readers call it instead of assigning, so the default
// already in the target stays.
void WrongType(std::string_view key, std::string_view expected) {
    MyDebug::LogError("GameSettings: the value of '" + std::string(key) + "' must be " + std::string(expected));
}

// The reading below is one template for nlohmann's value and for SettingsJson's Document
// (Load's, the cheaper to make): the same lookups in the same order, so the same values and
// the same error lines.
template <typename J>
void Read(const J& object, const char* key, std::string& out) {
    // A missing key is silent, but a key holding null is a value of the wrong type and is logged.
    auto it = object.find(key);
    if (it == object.end()) return;
    if (it->is_string())
        out = it->template get<std::string>();
    else
        WrongType(key, "a string");
}

template <typename J>
void Read(const J& object, const char* key, bool& out) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (it->is_boolean())
        out = it->template get<bool>();
    else
        WrongType(key, "true or false");
}

template <typename J>
void ReadEnvironment(const J& object, Environment& out) {
    auto it = object.find("environment");
    if (it == object.end()) return;
    if (it->is_string()) {
        if (auto e = engine::EnumParse<Environment>(it->template get<std::string>())) {
            out = *e;
            return;
        }
    } else if (it->is_number_integer() && engine::EnumIsDefined<Environment>(it->template get<long long>())) {
        // The range check above reads the number as long long; narrowing first would turn
        // 4294967297 into 1 and let it pass as a valid environment.
        out = static_cast<Environment>(it->template get<int>());
        return;
    }
    WrongType("environment", "Local, Dev or Live");
}

template <typename J>
void ReadApi(const J& object, WebApiSettings& out) {
    if (!object.is_object()) return WrongType("apiSettings", "an object per environment");
    Read(object, "serverAddress", out.serverAddress);
    Read(object, "serverPort", out.serverPort);
    Read(object, "useSecureProtocol", out.useSecureProtocol);
    Read(object, "tokenSecret", out.tokenSecret);
    auto headers = object.find("requestHeaders");
    // Without the key, the headers the object already has stay; an empty list, by contrast, is
    // passed on and sets no headers.
    if (headers == object.end()) return;
    if (!headers->is_array()) return WrongType("requestHeaders", "a list");
    std::vector<WebApiSettings::RequestHeader> list;
    for (const auto& h : *headers) {
        if (!h.is_object()) {
            WrongType("requestHeaders", "a list of {name, value}");
            continue;
        }
        WebApiSettings::RequestHeader header;
        Read(h, "name", header.name);
        Read(h, "value", header.value);
        list.push_back(std::move(header));
    }
    out.SetRequestHeaders(list);
}

template <typename J>
void ReadConfig(const J& object, ConfigSettings& out) {
    if (!object.is_object()) return WrongType("liveConfig", "an object per environment");
    Read(object, "songListUrl", out.songListUrl);
    Read(object, "songListVersion", out.songListVersion);
    Read(object, "appVersion", out.appVersion);
}

// readOne is ReadApi or ReadConfig, called for an environment whose name is a key of the object.
// An environment left out keeps its defaults, and a key that names none is ignored without an
// error line, since the loop goes over the enum's names and not over the object's members.
template <typename J, typename T, typename F>
void ReadPerEnvironment(const J& object, const char* key, std::array<T, 3>& out, F readOne) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (!it->is_object()) return WrongType(key, "an object keyed Local, Dev and Live");
    for (const auto& entry : engine::EnumTable<Environment>::entries) {
        auto e = it->find(std::string(entry.name));
        // The enum value is the array index, so the values must stay within 0 to 2; a further
        // environment needs longer arrays here and in the asset, and its own line in
        // GameSettings::ApplyAsset.
        if (e != it->end()) readOne(*e, out[static_cast<size_t>(entry.value)]);
    }
}

template <typename J>
BuildSettingsAsset FromValue(const J& object) {
    BuildSettingsAsset asset;
    if (!object.is_object()) {
        MyDebug::LogError("GameSettings: the settings asset must be a JSON object");
        return asset;
    }
    ReadEnvironment(object, asset.environment);
    ReadPerEnvironment(object, "apiSettings", asset.apiSettings, ReadApi<J>);
    ReadPerEnvironment(object, "liveConfig", asset.liveConfig, ReadConfig<J>);
    if (auto test = object.find("testEnvironment"); test != object.end() && test->is_object()) {
        Read(*test, "deviceId", asset.testEnvironment.deviceId);
        Read(*test, "countryCode", asset.testEnvironment.countryCode);
        Read(*test, "contentToolUrl", asset.testEnvironment.contentToolUrl);
        Read(*test, "songListUrl", asset.testEnvironment.songListUrl);
        Read(*test, "editorRemoteConfigUrl", asset.testEnvironment.editorRemoteConfigUrl);
    }
    Read(object, "useTestEnvironment", asset.useTestEnvironment);
    Read(object, "useTestEnvironmentInLiveApp", asset.useTestEnvironmentInLiveApp);
    Read(object, "useTestSongList", asset.useTestSongList);
    Read(object, "useTestRemoteConfig", asset.useTestRemoteConfig);
    Read(object, "showDebugConsole", asset.showDebugConsole);
    Read(object, "useEmbedSongList", asset.useEmbedSongList);
    Read(object, "cheatNotify", asset.cheatNotify);
    Read(object, "forceAutoPlay", asset.forceAutoPlay);
    Read(object, "forceContentTool", asset.forceContentTool);
    Read(object, "adMediationAppKey", asset.adMediationAppKey);
    Read(object, "adMediationAppKeyAndroid", asset.adMediationAppKeyAndroid);
    Read(object, "attributionDevKey", asset.attributionDevKey);
    Read(object, "attributionAppID", asset.attributionAppID);
    Read(object, "attributionIsDebug", asset.attributionIsDebug);
    Read(object, "saveDataPassword", asset.saveDataPassword);
    return asset;
}

}  // namespace

BuildSettingsAsset BuildSettingsAsset::FromJson(const json& object) {
    return FromValue(object);
}

BuildSettingsAsset BuildSettingsAsset::Load(const std::string& path) {
    std::string text;
    if (!engine::ReadFileText(path, text)) {
        MyDebug::LogError("GameSettings: no settings asset at " + path + "; using the defaults");
        return BuildSettingsAsset{};
    }
    SettingsJson::Document parsed;
    if (!parsed.Read(text)) {
        MyDebug::LogError("GameSettings: the settings asset " + path + " is no valid JSON; using the defaults");
        return BuildSettingsAsset{};
    }
    // The root points into parsed, which has to live until the fields have been copied out. A text
    // such as [1] parses and gets this far; FromValue then logs it and returns the defaults.
    return FromValue(parsed.root());
}

std::string BuildSettingsAsset::ResourcesFolder() {
    if (const char* dir = std::getenv("TOLVA_RESOURCES"); dir && *dir) return dir;
    return engine::BuildFolders::Or("resources", "resources");
}

const BuildSettingsAsset& BuildSettingsAsset::Get() {
    auto& shared = Shared();
    // A failed load also fills the optional, with defaults, so the file is not tried again, nor
    // the error logged again, until a reset.
    if (!shared) shared = Load(ResourcesFolder() + "/" + RESOURCE_PATH);
    return *shared;
}

void BuildSettingsAsset::Set(const BuildSettingsAsset& asset) {
    Shared() = asset;
    // The live settings object takes the new values too (a backend named after start-up).
    if (GameSettings* live = GameSettings::Instance()) live->ApplyAsset(asset);
}
