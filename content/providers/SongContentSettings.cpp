/*
 * Loads the settings on the first Get and keeps them in a function-local static until an engine
 * reset empties it.
 */
#include "content/providers/SongContentSettings.h"

#include <optional>

#include "engine/assets/Resources.h"
#include "engine/core/ResetRegistrar.h"

namespace {
std::optional<nlohmann::json>& Parsed() {
    static std::optional<nlohmann::json> parsed;
    return parsed;
}
const engine::ResetRegistrar kResetSongContentSettings([] { Parsed().reset(); });
}  // namespace

const nlohmann::json& SongContentSettings::Get() {
    auto& parsed = Parsed();
    // A failed load is stored as JSON null, so it is not tried again before a reset.
    if (!parsed) parsed = engine::Resources::LoadJson(PATH).value_or(nlohmann::json());
    return *parsed;
}
