#include "gameplay/theme/BgTheme_View.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "base/core/MyDebug.h"
#include "base/core/RandomHelper.h"
#include "common/GameStaticFlag.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace {

bool Differs(engine::Color a, engine::Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da >= 1e-10f;
}

std::string ElementName(BgTheme_ElementID id) {
    return std::to_string(static_cast<int32_t>(id));
}

// Reads one theme data file; entries with an unknown id or without a sprite are dropped.
std::shared_ptr<BgTheme_Data> ReadBgTheme(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a background theme: " + file.string();
        return nullptr;
    }
    auto data = std::make_shared<BgTheme_Data>();
    if (auto it = doc.find("elements"); it != doc.end() && it->is_array()) {
        for (const auto& e : *it) {
            if (!e.is_object() || !e.contains("id") || !e["id"].is_number_integer()) continue;
            const int64_t id = e["id"].get<int64_t>();
            if (id < 0 || id > static_cast<int64_t>(BgTheme_ElementID::Score_Background_3)) continue;
            BgTheme_ElementData element;
            element.id = static_cast<BgTheme_ElementID>(id);
            if (auto s = e.find("sprite"); s != e.end() && s->is_object()) {
                if (auto g = s->find("guid"); g != s->end() && g->is_string()) element.sprite.atlas.guid = *g;
                if (auto n = s->find("sprite"); n != s->end() && n->is_string()) element.sprite.spriteName = *n;
            }
            data->elements.push_back(std::move(element));
        }
    }
    if (auto it = doc.find("patternColors"); it != doc.end() && it->is_array()) {
        for (const auto& c : *it) {
            engine::Color color = engine::Color::white();
            if (c.is_array() && c.size() >= 3) {
                auto channel = [&](size_t i, float fallback) {
                    return i < c.size() && c[i].is_number() ? c[i].get<float>() : fallback;
                };
                color = {channel(0, 1), channel(1, 1), channel(2, 1), channel(3, 1)};
            }
            data->patternColors.push_back(color);
        }
    }
    return data;
}

// The largest theme atlas side accepted, in pixels.
constexpr int64_t MAX_ATLAS_SIDE = 4096;

// Reads a theme atlas: a description naming its uncompressed pixel file (8-bit RGBA rows,
// top row first) and its size, and the sprites cut from it by pixel rects.
std::shared_ptr<engine::SpriteAtlas> ReadThemeAtlas(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("pixels") || !doc["pixels"].is_string() ||
        !doc.contains("width") || !doc["width"].is_number_integer() || !doc.contains("height") ||
        !doc["height"].is_number_integer()) {
        error = "not a theme atlas: " + file.string();
        return nullptr;
    }
    const int64_t w = doc["width"].get<int64_t>(), h = doc["height"].get<int64_t>();
    if (w <= 0 || h <= 0 || w > MAX_ATLAS_SIDE || h > MAX_ATLAS_SIDE) {
        error = "theme atlas size out of range: " + file.string();
        return nullptr;
    }
    const std::filesystem::path name = doc["pixels"].get<std::string>();
    if (name.empty() || name.has_parent_path() || name.is_absolute()) {
        error = "theme atlas pixels outside its folder: " + file.string();
        return nullptr;
    }
    const std::filesystem::path pixelsPath = file.parent_path() / name;
    // Read when first drawn: a play that draws no frame never reads the pixels.
    auto texture = engine::Texture::LoadRawRgba(pixelsPath.string(), static_cast<int>(w), static_cast<int>(h),
                                                file.stem().stem().string());
    if (!texture) {
        error = "theme atlas pixels missing or short: " + pixelsPath.string();
        return nullptr;
    }
    auto atlas = engine::SpriteAtlas::Create(file.stem().stem().string());
    if (auto it = doc.find("sprites"); it != doc.end() && it->is_array()) {
        for (const auto& sprite : *it) {
            if (!sprite.is_object() || !sprite.contains("name") || !sprite["name"].is_string()) continue;
            const float x = sprite.value("x", 0.0f), y = sprite.value("y", 0.0f);
            const float sw = sprite.value("w", 0.0f), sh = sprite.value("h", 0.0f);
            // A rect outside the pixels is dropped.
            if (x < 0 || y < 0 || sw <= 0 || sh <= 0 || x + sw > static_cast<float>(w) ||
                y + sh > static_cast<float>(h))
                continue;
            atlas->AddRegion(texture, sprite["name"].get<std::string>(), {x, y, sw, sh});
        }
    }
    return atlas;
}

}  // namespace

void RegisterBgThemeAssetLoader() {
    if (engine::AssetLoaders::Has("bgtheme")) return;
    engine::AssetLoaders::Register("bgtheme-atlas", {".bgatlas.json"},
                                   [](const std::filesystem::path& file, std::string& error) {
                                       auto atlas = ReadThemeAtlas(file, error);
                                       if (!atlas) return engine::AssetObject{};
                                       return engine::AssetObject::Make("bgtheme-atlas", atlas->name(), atlas);
                                   });
    engine::AssetLoaders::RegisterSubAsset(
        "bgtheme-atlas", [](const engine::AssetObject& container, const std::string& name) {
            auto atlas = container.As<engine::SpriteAtlas>();
            auto sprite = atlas ? atlas->GetSprite(name) : nullptr;
            return sprite ? engine::AssetObject::Make("sprite", name, sprite) : engine::AssetObject{};
        });
    engine::AssetLoaders::Register("bgtheme", {".bgtheme.json"},
                                   [](const std::filesystem::path& file, std::string& error) {
                                       auto data = ReadBgTheme(file, error);
                                       if (!data) return engine::AssetObject{};
                                       return engine::AssetObject::Make("bgtheme", file.stem().string(), data);
                                   });
}

// ---- BgTheme_ElementView

void BgTheme_ElementView::SetTheme(const std::shared_ptr<const BgTheme_Data>& data) {
    if (!data) return;
    for (const BgTheme_ElementData& element : data->elements) {
        if (element.id != _elementID) continue;
        if (gameObject()->activeInHierarchy()) engine::StartRoutine(this, LoadSprite(&element, data));
        return;
    }
}

engine::Routine BgTheme_ElementView::LoadSprite(const BgTheme_ElementData* element,
                                                [[maybe_unused]] std::shared_ptr<const BgTheme_Data> keep) {
    // `keep` holds the theme (and so `element`) while the sprite loads.
    engine::SpriteRenderer* renderer = _spriteRenderer.get();
    const AtlasedSpriteReference& reference = element->sprite;
    if (!renderer || !reference.RuntimeKeyIsValid()) {
        MyDebug::LogError("Sprite reference " + ElementName(_elementID) + " is null");
        co_return;
    }
    if (_asyncOperationHandle.IsValid()) {
        renderer->SetSprite(nullptr);
        ReleaseHandle();
    }
    const engine::AsyncOperationHandle& own = reference.operationHandle;
    if (own.IsValid() && own.IsDone() && own.Status() == engine::AsyncOperationStatus::Succeeded) {
        renderer->SetSprite(own.ResultAs<engine::Sprite>());
        co_return;
    }
    const std::string key = reference.RuntimeKey();
    engine::AsyncOperationHandle handle = engine::Addressables::LoadAssetAsync(key, "sprite");
    reference.operationHandle = handle;
    _asyncOperationHandle = handle;
    co_await handle.operation();
    // The slot may have gone while the sprite loaded; its handle was released then.
    renderer = _spriteRenderer.get();
    switch (handle.Status()) {
        case engine::AsyncOperationStatus::Failed:
            MyDebug::LogError("Load " + key + " status is Error");
            break;
        case engine::AsyncOperationStatus::Succeeded:
            if (renderer) renderer->SetSprite(handle.ResultAs<engine::Sprite>());
            break;
        default:
            MyDebug::LogInfo("Load " + key + " status is default");
            break;
    }
}

void BgTheme_ElementView::ReleaseHandle() {
    if (_asyncOperationHandle.IsValid()) _asyncOperationHandle.Release();
    _asyncOperationHandle = {};
}

void BgTheme_ElementView::OnDestroy() {
    if (engine::SpriteRenderer* renderer = _spriteRenderer.get()) renderer->SetSprite(nullptr);
    ReleaseHandle();
}

// ---- StageEffect_Pattern

std::string StageEffect_Pattern::SpriteKey() const {
    return "Pattern-" + std::to_string(_randomPatternIndex + 1) + "-ATLAS[" + _spriteName + "]";
}

void StageEffect_Pattern::Start() {
    _allowShowPattern = GameStaticFlag::IsShowActionPhaseBackgroundPattern;
    if (!_spriteNames.empty()) {
        _randomPatternIndex = RandomHelper::RandomRange(0, static_cast<int32_t>(_spriteNames.size()));
        _spriteName = _spriteNames[static_cast<size_t>(_randomPatternIndex)];
    }
    engine::SpriteRenderer* renderer = _renderer.get();
    if (!_allowShowPattern || _spriteNames.empty()) {
        _allowShowPattern = false;
        if (renderer) renderer->gameObject()->SetActive(false);
        return;
    }
    if (gameObject()->activeInHierarchy()) engine::StartRoutine(this, LoadPattern());
}

engine::Routine StageEffect_Pattern::LoadPattern() {
    const std::string name = SpriteKey();
    engine::AsyncOperationHandle handle = engine::Addressables::LoadAssetAsync(name, "sprite");
    _asyncOperationHandle = handle;
    co_await handle.operation();
    switch (handle.Status()) {
        case engine::AsyncOperationStatus::Failed:
            MyDebug::LogError("Load " + name + " status is Error");
            break;
        case engine::AsyncOperationStatus::Succeeded:
            if (engine::SpriteRenderer* renderer = _renderer.get())
                renderer->SetSprite(handle.ResultAs<engine::Sprite>());
            break;
        default:
            MyDebug::LogInfo("Load " + name + " status is default");
            break;
    }
}

void StageEffect_Pattern::Color(const std::vector<engine::Color>& colors) {
    if (!_allowShowPattern) return;
    if (_randomPatternIndex < 0 || static_cast<size_t>(_randomPatternIndex) >= colors.size()) return;
    engine::SpriteRenderer* renderer = _renderer.get();
    const engine::Color color = colors[static_cast<size_t>(_randomPatternIndex)];
    if (renderer && Differs(renderer->color, color)) renderer->color = color;
}

void StageEffect_Pattern::OnDestroy() {
    if (engine::SpriteRenderer* renderer = _renderer.get()) renderer->SetSprite(nullptr);
    if (_asyncOperationHandle.IsValid()) _asyncOperationHandle.Release();
    _asyncOperationHandle = {};
}

// ---- BgTheme_View

std::string BgTheme_View::DataKey(int32_t schemaId) {
    return "BgTheme-" + std::to_string(schemaId) + "-asset";
}

void BgTheme_View::SetBgTheme(const std::vector<int32_t>& schemas) {
    RegisterBgThemeAssetLoader();
    _dataID = schemas;
    _data.assign(_dataID.size(), nullptr);
    if (_calledStart)
        StartLoading();
    else
        _loadBgThemeDataInStart = true;
}

void BgTheme_View::Start() {
    _calledStart = true;
    if (_loadBgThemeDataInStart) {
        _loadBgThemeDataInStart = false;
        StartLoading();
    }
}

void BgTheme_View::StartLoading() {
    if (_routine.valid()) engine::StopRoutine(_routine);
    if (!gameObject()->activeInHierarchy()) return;
    _routine = engine::StartRoutine(this, LoadRoutine());
}

engine::Routine BgTheme_View::LoadRoutine() {
    _loading = true;
    const size_t count = std::min<size_t>(_dataID.size(), STAGES);
    for (size_t i = 0; i < count; ++i) {
        _loadingStage = static_cast<int>(i);
        co_await engine::WaitForEndOfFrame();
        const std::string key = DataKey(_dataID[i]);
        engine::AsyncOperationHandle handle = engine::Addressables::LoadAssetAsync(key, "bgtheme");
        _operations.push_back(handle);
        co_await handle.operation();
        switch (handle.Status()) {
            case engine::AsyncOperationStatus::Failed:
                MyDebug::LogError("Load " + key + " status is Error");
                break;
            case engine::AsyncOperationStatus::Succeeded: {
                std::shared_ptr<const BgTheme_Data> data = handle.ResultAs<BgTheme_Data>();
                if (i < _data.size()) _data[i] = data;
                for (const auto& weak : _elements[i])
                    if (BgTheme_ElementView* view = weak.get()) view->SetTheme(data);
                break;
            }
            default:
                MyDebug::LogInfo("Load " + key + " status is default");
                break;
        }
    }
    _loading = false;
    OnStageChange(0);
}

void BgTheme_View::OnStageChange(int newStage) {
    if (newStage < 0 || static_cast<size_t>(newStage) >= _data.size() || !_data[static_cast<size_t>(newStage)]) return;
    if (StageEffect_Pattern* pattern = _pattern.get())
        pattern->Color(_data[static_cast<size_t>(newStage)]->patternColors);
}

std::shared_ptr<const BgTheme_Data> BgTheme_View::Data(int stage) const {
    if (stage < 0 || static_cast<size_t>(stage) >= _data.size()) return nullptr;
    return _data[static_cast<size_t>(stage)];
}

void BgTheme_View::OnDestroy() {
    for (const engine::AsyncOperationHandle& handle : _operations)
        if (handle.IsValid()) handle.Release();
    _operations.clear();
}
