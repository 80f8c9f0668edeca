/*
 * Keeps one process-wide pair of chart key and IV, read from the JSON settings file on first use.
 * The getters go through Current, which calls Load when nothing is stored; Load checks the file
 * and hands both texts to SetChartCipher. Reset empties the store, so the next getter reads the
 * file again.
 */
#include "content/ContentSettings.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "base/core/MyDebug.h"
#include "base/settings/BuildSettingsAsset.h"
#include "engine/core/FileText.h"
#include "engine/core/ResetRegistrar.h"

namespace {
// A fresh game after Engine::Reset: no chart cipher until the settings are loaded again.
const engine::ResetRegistrar kResetStatics([] { ContentSettings::Reset(); });
}  // namespace

namespace {

struct Values {
    std::string key;
    std::string iv;
};

// A function-local static is built on the first call, so other static initialisers can use it
// whatever their order. An empty optional means not read yet.
std::optional<Values>& Shared() {
    static std::optional<Values> values;
    return values;
}

void Warn(const Values& v) {
    if (v.key.size() != ContentSettings::CHART_KEY_LENGTH)
        MyDebug::LogError("ContentSettings: the chart key must be 32 characters, not " + std::to_string(v.key.size()));
    if (v.iv.size() != ContentSettings::CHART_IV_LENGTH)
        MyDebug::LogError("ContentSettings: the chart IV must be 16 characters, not " + std::to_string(v.iv.size()));
}

const Values& Current() {
    if (!Shared()) {
        // A failed load stores empty values, so later calls neither try the file nor log the error
        // again.
        if (!ContentSettings::Load(BuildSettingsAsset::ResourcesFolder() + "/" + ContentSettings::RESOURCE_PATH))
            Shared() = Values{};
    }
    return *Shared();
}

}  // namespace

const std::string& ContentSettings::ChartKey() {
    return Current().key;
}
const std::string& ContentSettings::ChartIV() {
    return Current().iv;
}

bool ContentSettings::HasValidChartCipher() {
    const Values& v = Current();
    return v.key.size() == CHART_KEY_LENGTH && v.iv.size() == CHART_IV_LENGTH;
}

void ContentSettings::SetChartCipher(std::string key, std::string iv) {
    Values v{std::move(key), std::move(iv)};
    Warn(v);
    Shared() = std::move(v);
}

bool ContentSettings::Load(const std::string& path) {
    std::string text;
    if (!engine::ReadFileText(path, text)) {
        MyDebug::LogError("ContentSettings: no settings file at " + path);
        return false;
    }
    // With exceptions off, bad JSON gives a discarded value, which fails is_object below.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    // contains must precede operator[], which on a const object requires the key to exist.
    if (!json.is_object() || !json.contains("chartKey") || !json.contains("chartIV") || !json["chartKey"].is_string() ||
        !json["chartIV"].is_string()) {
        MyDebug::LogError("ContentSettings: " + path + " holds no \"chartKey\" and \"chartIV\" texts");
        return false;
    }
    SetChartCipher(json["chartKey"].get<std::string>(), json["chartIV"].get<std::string>());
    return true;
}

void ContentSettings::Reset() {
    Shared().reset();
}
