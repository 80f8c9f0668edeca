/*
 * Teaches the engine's asset store to turn two kinds of JSON manifest into in-memory song assets.
 * Each loader reads its manifest with ReadManifest, picks resource paths with Field, loads what
 * they name and wraps the result in an AssetObject; an empty AssetObject means failure. The audio
 * and sprite loaders must be registered as well, since the media are loaded under those type
 * names.
 */
#include "content/providers/EmbedSongAssets.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioAssetLoaders.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/RenderAssetLoaders.h"
#include "engine/render/Sprite.h"

namespace {

// Parsing runs without exceptions: a missing or malformed file gives a discarded value and ends in
// the same error as a document that is not an object.
std::optional<nlohmann::json> ReadManifest(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a song asset manifest: " + file.string();
        return std::nullopt;
    }
    return doc;
}

// A missing key and a value that is not a string both read as empty, which the callers treat as
// not given.
std::string Field(const nlohmann::json& doc, const char* name) {
    const auto it = doc.find(name);
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// An empty path gives null and leaves `error` alone; a path that does not load gives null and sets
// it.
std::shared_ptr<engine::AudioClip> Clip(const std::string& path, std::string& error) {
    if (path.empty()) return nullptr;
    auto asset = engine::Resources::Load(path, "audio");
    if (!asset) {
        error = "no audio " + path;
        return nullptr;
    }
    return asset.As<engine::AudioClip>();
}

std::shared_ptr<engine::Sprite> Picture(const std::string& path, std::string& error) {
    if (path.empty()) return nullptr;
    auto asset = engine::Resources::Load(path, "sprite");
    if (!asset) {
        error = "no image " + path;
        return nullptr;
    }
    return asset.As<engine::Sprite>();
}

}  // namespace

void RegisterEmbedSongAssetLoaders() {
    if (!engine::AssetLoaders::Has("audio")) engine::RegisterAudioAssetLoaders();
    if (!engine::AssetLoaders::Has("sprite")) engine::RegisterRenderAssetLoaders();
    // Both song kinds are registered together below, so the first one stands for both and a
    // repeated call changes nothing.
    if (engine::AssetLoaders::Has("song-asset")) return;
    engine::AssetLoaders::Register(
        "song-asset", {".song.json"}, [](const std::filesystem::path& file, std::string& error) {
            auto doc = ReadManifest(file, error);
            if (!doc) return engine::AssetObject{};
            auto asset = std::make_shared<SongAsset>();
            asset->mp3 = Clip(Field(*doc, "mp3"), error);
            if (!asset->mp3) return engine::AssetObject{};
            const std::string csv = Field(*doc, "csv");
            if (!csv.empty()) asset->csv = engine::Resources::LoadText(csv);
            const std::string txt = Field(*doc, "txt");
            // The length is tested first because compare throws when its start lies past the end,
            // as size() - 4 would for a shorter name. "Charts/104.csv" gives true and
            // "Charts/104.bin" false; the match is case-sensitive.
            asset->txtIsCsv = txt.size() >= 4 && txt.compare(txt.size() - 4, 4, ".csv") == 0;
            // A "txt" naming the CSV text already read as "csv" is that
            // text: the chart is the CSV, and the file is read once.
            const bool sameCsv = asset->csv && asset->txtIsCsv && txt == csv;
            auto bytes = txt.empty() || sameCsv ? std::nullopt : engine::Resources::LoadBytes(txt);
            if (bytes) asset->txt = std::move(*bytes);
            // Either form of chart is enough; the load fails only when both are absent.
            if (asset->txt.empty() && !asset->csv) {
                error = "song asset without a chart: " + file.string();
                return engine::AssetObject{};
            }
            // stem() drops only the last extension, so "104.song.json" gives the name "104.song".
            return engine::AssetObject::Make("song-asset", file.stem().string(), asset);
        });
    engine::AssetLoaders::Register("song-avatar", {".avatar.json"},
                                   [](const std::filesystem::path& file, std::string& error) {
                                       auto doc = ReadManifest(file, error);
                                       if (!doc) return engine::AssetObject{};
                                       auto asset = std::make_shared<SongAvatarAsset>();
                                       asset->avatar = Picture(Field(*doc, "avatar"), error);
                                       asset->shortMp3 = Clip(Field(*doc, "shortMp3"), error);
                                       asset->bigAvatar = Picture(Field(*doc, "bigAvatar"), error);
                                       // A cover or a preview is enough to succeed, and a missing
                                       // bigAvatar alone does not fail the load.
                                       if (!asset->avatar && !asset->shortMp3) return engine::AssetObject{};
                                       return engine::AssetObject::Make("song-avatar", file.stem().string(), asset);
                                   });
}
