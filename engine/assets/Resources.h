#pragma once
// The resources folder: assets shipped with the game, read by a path relative to it and
// without extension ("Configs/EmbedSongs"). Two folders are searched in order: the
// resources folder (TOLVA_RESOURCES, else the checkout's, found from the build tree the
// executable runs in: engine/core/BuildFolders.h), then the generated resources written at
// build time (TOLVA_GENERATED_RESOURCES, else the build tree's). Templates registered under a
// path answer for that path as "template" assets.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetObject.h"

namespace engine {

class GameObject;
class Transform;

// A load that completes on a later frame (awaitable in tasks).
class ResourceRequest {
public:
    bool isDone() const { return done_; }
    // Empty when nothing was found.
    const AssetObject& asset() const { return asset_; }

private:
    friend class Resources;
    bool done_ = false;
    AssetObject asset_;
};

class Resources {
public:
    static std::vector<std::filesystem::path> Folders();
    // For tests and tools; an empty list goes back to the defaults.
    static void SetFolders(std::vector<std::filesystem::path> folders);

    // The file a path stands for, trying the type's extensions (any known one when `type`
    // is empty), the first folder first. Paths that leave the folder ("..", absolute) find
    // nothing. The folders hold what the game ships with: each of their directories is listed
    // once, at its first lookup, and a file added there later is found only after SetFolders
    // or an engine reset.
    static std::optional<std::filesystem::path> Resolve(const std::string& path, const std::string& type = {});

    // An asset of the given type; an empty one (and one error line naming the path) when
    // nothing was found or it could not be loaded.
    static AssetObject Load(const std::string& path, const std::string& type);
    static std::optional<std::string> LoadText(const std::string& path);
    static std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path);
    static std::optional<nlohmann::json> LoadJson(const std::string& path);
    // A new instance of the template registered under `path`; null when there is none.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);

    // The same as Load, completing at the next frame.
    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path, const std::string& type);
};

}  // namespace engine
