#pragma once
// The song-content settings (Settings/SongContent.json: the embedded songs' ids, the cover
// server). The file is read and parsed once per run and the parsed value shared by its
// readers (the config manager's embedded list, the cross-promotion default season); a fresh
// engine (Engine::Reset) reads it again.
#include <nlohmann/json.hpp>

struct SongContentSettings {
    static constexpr const char* PATH = "Settings/SongContent.json";
    // The parsed file; null when it is missing or is no JSON (the loader says so once).
    static const nlohmann::json& Get();
};
