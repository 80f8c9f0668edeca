#pragma once
// The loaders of asset kinds, by type tag. The assets module registers "text", "bytes",
// "json" and "template"; render registers its images and atlases, audio its clips. This
// way the asset store depends on neither, and they depend on it.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetObject.h"

namespace engine {

class AssetLoaders {
public:
    // Makes the asset from a file; an empty AssetObject and an error text when it cannot.
    using FileLoader = std::function<AssetObject(const std::filesystem::path& file, std::string& error)>;
    // Finds a part of a loaded asset by name (a sprite in an atlas).
    using SubAssetLookup = std::function<AssetObject(const AssetObject& container, const std::string& name)>;

    // `extensions` (with the dot) are what a path without extension may resolve to, in order.
    static void Register(const std::string& type, std::vector<std::string> extensions, FileLoader loader);
    static void RegisterSubAsset(const std::string& containerType, SubAssetLookup lookup);
    static bool Has(const std::string& type);
    static std::vector<std::string> Extensions(const std::string& type);
    // Every registered extension, for lookups that name no type.
    static std::vector<std::string> AllExtensions();

    static AssetObject LoadFile(const std::string& type, const std::filesystem::path& file, std::string& error);
    static AssetObject SubAsset(const AssetObject& container, const std::string& name, std::string& error);
};

}  // namespace engine
