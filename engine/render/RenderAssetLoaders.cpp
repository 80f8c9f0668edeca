/*
 * Registers loader callbacks that turn a file path into an AssetObject for the texture, sprite and
 * atlas kinds. A loader that fails fills in the error text and returns an empty AssetObject.
 * Sprites inside an atlas go through a separate callback, which looks them up by name in the atlas
 * object it is handed.
 */
#include "engine/render/RenderAssetLoaders.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoaders.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace engine {

void RegisterRenderAssetLoaders() {
    const std::vector<std::string> images{".png", ".jpg", ".jpeg", ".bmp"};
    AssetLoaders::Register("texture", images, [](const std::filesystem::path& file, std::string& error) {
        auto texture = Texture::Load(file.string());
        if (!texture) error = "cannot read image " + file.string();
        return texture ? AssetObject::Make("texture", file.stem().string(), texture) : AssetObject{};
    });
    AssetLoaders::Register("sprite", images, [](const std::filesystem::path& file, std::string& error) {
        auto texture = Texture::Load(file.string());
        if (!texture) {
            error = "cannot read image " + file.string();
            return AssetObject{};
        }
        auto sprite = Sprite::Create(texture, {}, {0.5f, 0.5f}, 100.0f, {}, file.stem().string());
        return AssetObject::Make("sprite", file.stem().string(), sprite);
    });
    AssetLoaders::Register(
        "atlas", {".atlas.json", ".json"}, [](const std::filesystem::path& file, std::string& error) {
            std::ifstream in(file);
            // With exceptions off, a missing file or malformed text gives a discarded value, which
            // the next test turns into an error.
            nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
            if (doc.is_discarded() || !doc.is_object() || !doc.contains("texture") || !doc["texture"].is_string()) {
                error = "not an atlas description: " + file.string();
                return AssetObject{};
            }
            auto imagePath = file.parent_path() / doc["texture"].get<std::string>();
            if (imagePath.lexically_normal().string().find("..") != std::string::npos) {
                error = "atlas image outside its folder: " + file.string();
                return AssetObject{};
            }
            auto texture = Texture::Load(imagePath.string());
            if (!texture) {
                error = "cannot read atlas image " + imagePath.string();
                return AssetObject{};
            }
            // The stem drops just the last extension, so "fruit.atlas.json" names the atlas
            // "fruit.atlas".
            auto atlas = SpriteAtlas::Create(file.stem().string());
            // Without a sprites array the atlas still loads, with no regions added here.
            if (doc.contains("sprites") && doc["sprites"].is_array()) {
                for (auto& s : doc["sprites"]) {
                    // A missing name reads as JSON null, so that entry is skipped and the rest
                    // still load. The object test comes first because value() throws on anything
                    // else.
                    if (!s.is_object() || !s.value("name", nlohmann::json()).is_string()) continue;
                    Rect r{s.value("x", 0.0f), s.value("y", 0.0f), s.value("w", 0.0f), s.value("h", 0.0f)};
                    atlas->AddRegion(texture, s["name"].get<std::string>(), r);
                }
            }
            return AssetObject::Make("atlas", atlas->name(), atlas);
        });
    AssetLoaders::RegisterSubAsset("atlas", [](const AssetObject& container, const std::string& name) {
        auto atlas = container.As<SpriteAtlas>();
        // A container that gives no atlas, or a null sprite, ends in an empty AssetObject; no
        // error text is set here.
        auto sprite = atlas ? atlas->GetSprite(name) : nullptr;
        return sprite ? AssetObject::Make("sprite", name, sprite) : AssetObject{};
    });
}

}  // namespace engine
