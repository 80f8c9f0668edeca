#pragma once
// Loads assets built into the resources folder, as tasks. A template asked for as a scene
// object comes back as a new instance (each call makes one); asked for as engine::Prefab it
// comes back as the template itself, for the caller to instantiate. Every other asset comes
// back itself: text (std::string), bytes (std::vector<uint8_t>), data assets
// (nlohmann::json), textures, sprites and audio clips. A missing asset gives null after one
// error line; the task never fails. Nothing is cached: every call makes a new request.
#include <cstdint>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "base/core/MyDebug.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

class ResourceDriver {
public:
    // The resources folder's type tag of each asset type.
    template <typename T>
    struct TypeTag;

    template <typename T>
    using Result = std::conditional_t<std::is_same_v<T, engine::GameObject>, engine::GameObject*, std::shared_ptr<T>>;

    template <typename T>
    static engine::Task<Result<T>> LoadAssetAsync(std::string path) {
        try {
            const std::string type = TypeTag<T>::value;
            const bool exists =
                type == "template" ? engine::Templates::Has(path) : engine::Resources::Resolve(path, type).has_value();
            if (!exists) {
                LogMissing(path);
                co_return Result<T>{};
            }
            std::shared_ptr<engine::ResourceRequest> request = engine::Resources::LoadAsync(path, type);
            co_await request;
            const engine::AssetObject& asset = request->asset();
            if (!asset) {
                LogMissing(path);
                co_return Result<T>{};
            }
            if constexpr (std::is_same_v<T, engine::GameObject>) {
                co_return engine::Resources::Instantiate(path);
            } else if constexpr (std::is_same_v<T, engine::Prefab>) {
                co_return std::make_shared<engine::Prefab>(engine::Prefab{path});
            } else {
                co_return asset.As<T>();
            }
        } catch (const engine::OperationCanceled&) {
            throw;
        } catch (const std::exception& e) {
            MyDebug::LogError("ResourceDriver: Exception occurred while loading asset at path '" + path +
                              "': " + e.what());
            co_return Result<T>{};
        }
    }

    // The engine keeps no per-asset copy of resources: dropping the last holder frees one.
    // Kept so that callers can say when they are done with an asset.
    template <typename T>
    static void UnloadAsset(const std::shared_ptr<T>& /*loadedAsset*/) {}
    // Resumes at the next frame, once assets that nothing holds any more have gone.
    static engine::Task<void> UnloadUnusedAssets();

private:
    static void LogMissing(const std::string& path) {
        MyDebug::LogError("ResourceDriver: Failed to load asset at path '" + path +
                          "' - asset not found or invalid type");
    }
};

template <>
struct ResourceDriver::TypeTag<std::string> {
    static constexpr const char* value = "text";
};
template <>
struct ResourceDriver::TypeTag<std::vector<uint8_t>> {
    static constexpr const char* value = "bytes";
};
template <>
struct ResourceDriver::TypeTag<nlohmann::json> {
    static constexpr const char* value = "json";
};
template <>
struct ResourceDriver::TypeTag<engine::GameObject> {
    static constexpr const char* value = "template";
};
template <>
struct ResourceDriver::TypeTag<engine::Prefab> {
    static constexpr const char* value = "template";
};
template <>
struct ResourceDriver::TypeTag<engine::Texture> {
    static constexpr const char* value = "texture";
};
template <>
struct ResourceDriver::TypeTag<engine::Sprite> {
    static constexpr const char* value = "sprite";
};
template <>
struct ResourceDriver::TypeTag<engine::AudioClip> {
    static constexpr const char* value = "audio";
};
