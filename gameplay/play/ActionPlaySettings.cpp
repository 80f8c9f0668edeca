/*
 * Builds the play settings from JSON text, starting from an object that holds the initial values
 * and overwriting a member only once its stored value has passed a type check. Bad values are
 * logged and passed over, so one wrong entry doesn't cost the rest of the asset. Load reads the
 * whole file and hands its text to FromJson, which does all the checking.
 */
#include "gameplay/play/ActionPlaySettings.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/core/MyDebug.h"
#include "base/settings/SettingsJson.h"

namespace {

using nlohmann::json;

void Warn(const std::string& what) {
    MyDebug::LogWarning("ActionPlaySettings: " + what);
}

// An absent key returns silently, while a value of the wrong type is logged; both leave `out` as
// the caller set it, which is how initial values survive.
void ReadFloat(const json& root, const char* key, float& out) {
    auto it = root.find(key);
    if (it == root.end()) return;
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        Warn(std::string("\"") + key + "\" is not a number, keeping " + std::to_string(out));
        return;
    }
    out = it->get<float>();
}

void ReadBool(const json& root, const char* key, bool& out) {
    auto it = root.find(key);
    if (it == root.end()) return;
    if (!it->is_boolean()) {
        Warn(std::string("\"") + key + "\" is not a bool");
        return;
    }
    out = it->get<bool>();
}

// [x, y, z] or [r, g, b] / [r, g, b, a]: every entry a finite number.
bool ReadFloats(const json& value, size_t minCount, size_t maxCount, float* out) {
    // The size check comes first because `out` has room for only maxCount floats. A failure at a
    // later entry leaves the earlier ones written, so callers pass a scratch array.
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) return false;
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number() || !std::isfinite(value[i].get<double>())) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

}  // namespace

ActionPlaySettings ActionPlaySettings::FromJson(const std::string& text) {
    ActionPlaySettings settings;
    json root;  // null when the text is no valid JSON
    SettingsJson::Parse(text, root);
    if (!root.is_object()) {
        Warn("asset is not a JSON object, using the initial values");
        return settings;
    }
    ReadFloat(root, "skipDuration", settings.skipDuration);
    ReadFloat(root, "timeToPerfect", settings.timeToPerfect);
    if (auto it = root.find("baseVelocity"); it != root.end()) {
        float v[3] = {0, 0, 0};
        if (ReadFloats(*it, 3, 3, v))
            settings.baseVelocity = {v[0], v[1], v[2]};
        else
            Warn("\"baseVelocity\" is not [x, y, z]");
    }
    // Runs after the read and also when the key was absent, so it covers whichever value is now in
    // place.
    if (settings.baseVelocity.z <= 0.0f) {
        // Notes approach from positive depth: a speed towards the line must be positive.
        Warn("\"baseVelocity\" z " + std::to_string(settings.baseVelocity.z) + " is not positive, using its magnitude");
        // A stored z of -6 becomes 6; a z of 0 has no magnitude to use and becomes 4.
        settings.baseVelocity.z = std::fabs(settings.baseVelocity.z) > 0.0f ? std::fabs(settings.baseVelocity.z) : 4.0f;
    }
    ReadBool(root, "auto", settings.autoPlay);
    ReadBool(root, "vibration", settings.vibration);
    ReadBool(root, "showNoteId", settings.showNoteId);
    ReadBool(root, "firstGenerationSwitchViews", settings.firstGenerationSwitchViews);
    ReadFloat(root, "latency", settings.latency);
    if (auto it = root.find("tappedLaneColors"); it != root.end()) {
        if (!it->is_array()) {
            Warn("\"tappedLaneColors\" is not a list");
        } else {
            for (const json& entry : *it) {
                // Alpha is preset to 1, so a three-entry colour comes out opaque.
                float c[4] = {0, 0, 0, 1};
                if (ReadFloats(entry, 3, 4, c))
                    settings.tappedLaneColors.emplace_back(c[0], c[1], c[2], c[3]);
                else
                    Warn("a lane colour is not [r, g, b] or [r, g, b, a], skipped");
            }
        }
    }
    return settings;
}

std::shared_ptr<ActionPlaySettings> ActionPlaySettings::Load(const std::string& resourcesDir) {
    const std::string path = resourcesDir + "/" + ASSET_PATH;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Warn("cannot read " + path + ", using the initial values");
        return std::make_shared<ActionPlaySettings>();
    }
    // The stream is copied whole, since the parser takes the complete text at once.
    std::ostringstream text;
    text << file.rdbuf();
    return std::make_shared<ActionPlaySettings>(FromJson(text.str()));
}
