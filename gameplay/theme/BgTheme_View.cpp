#include "gameplay/theme/BgTheme_View.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/core/MyDebug.h"
#include "base/core/RandomHelper.h"
#include "common/GameStaticFlag.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/core/FileText.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonEvents.h"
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

// What a theme data file says, read as it is parsed (no document is built). As in a
// document, a key given twice counts with its last value: a later "elements" or
// "patternColors" replaces an earlier one, a later "id" or "sprite" of an element its earlier.
class ThemeDescription {
public:
    bool isObject = false;
    std::vector<BgTheme_ElementData> elements;
    std::vector<engine::Color> patternColors;

    bool null() { return Value(Kind::Other); }
    bool boolean(bool /*value*/) { return Value(Kind::Other); }
    bool number_integer(int64_t value) { return Value(Kind::Integer, value, static_cast<float>(value)); }
    bool number_unsigned(uint64_t value) {
        // Past the largest signed value it cannot be an element id: read as too large.
        const int64_t clamped = value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                                    ? std::numeric_limits<int64_t>::max()
                                    : static_cast<int64_t>(value);
        return Value(Kind::Integer, clamped, static_cast<float>(value));
    }
    bool number_float(double value, const std::string& /*text*/) {
        return Value(Kind::Number, 0, static_cast<float>(value));
    }
    bool string(std::string& value) { return Value(Kind::String, 0, 0.0f, &value); }
    bool start_object(std::size_t /*elements*/) {
        Role role = Role::Skip;
        if (frames_.empty()) {
            isObject = true;
            role = Role::Top;
        } else if (Reading()) {
            switch (Parent().role) {
                case Role::Elements:
                    element_ = {};
                    id_.reset();
                    role = Role::Element;
                    break;
                case Role::Element:
                    if (Parent().field == Field::Sprite) {
                        element_.sprite = {};
                        role = Role::Sprite;
                    } else {
                        Value(Kind::Other);
                    }
                    break;
                default:
                    Value(Kind::Other);  // where a value is read, an object is not that value
                    break;
            }
        }
        frames_.push_back({role});
        return true;
    }
    bool key(std::string& value) {
        if (Reading()) frames_.back().field = FieldOf(value);
        return true;
    }
    bool end_object() {
        const Role role = frames_.back().role;
        frames_.pop_back();
        if (role == Role::Element && id_) {
            element_.id = static_cast<BgTheme_ElementID>(*id_);
            elements.push_back(std::move(element_));
        }
        return true;
    }
    bool start_array(std::size_t /*elements*/) {
        Role role = Role::Skip;
        if (!frames_.empty() && Reading()) {
            const Frame& parent = Parent();
            if (parent.role == Role::Top && parent.field == Field::Elements) {
                elements.clear();
                role = Role::Elements;
            } else if (parent.role == Role::Top && parent.field == Field::PatternColors) {
                patternColors.clear();
                role = Role::Colors;
            } else if (parent.role == Role::Colors) {
                channels_.clear();
                role = Role::Color;
            } else {
                Value(Kind::Other);  // where a value is read, a list is not that value
            }
        }
        frames_.push_back({role});
        return true;
    }
    bool end_array() {
        const Role role = frames_.back().role;
        frames_.pop_back();
        if (role == Role::Color) {
            // Three channels at least make a colour; a channel that is not a number, or alpha
            // when not given, is 1.
            engine::Color color = engine::Color::white();
            if (channels_.size() >= 3) {
                auto channel = [&](size_t i) { return i < channels_.size() && channels_[i] ? *channels_[i] : 1.0f; };
                color = {channel(0), channel(1), channel(2), channel(3)};
            }
            patternColors.push_back(color);
        }
        return true;
    }

private:
    enum class Kind { Integer, Number, String, Other };
    enum class Role { Top, Elements, Element, Sprite, Colors, Color, Skip };
    // The keys read; any other is Other.
    enum class Field { Other, Elements, PatternColors, Id, Sprite, Guid };
    struct Frame {
        Role role;
        Field field = Field::Other;  // of an object: the key whose value comes next
    };

    static Field FieldOf(std::string_view key) {
        static constexpr std::pair<std::string_view, Field> NAMES[] = {{"elements", Field::Elements},
                                                                       {"patternColors", Field::PatternColors},
                                                                       {"id", Field::Id},
                                                                       {"sprite", Field::Sprite},
                                                                       {"guid", Field::Guid}};
        for (const auto& [name, field] : NAMES)
            if (key == name) return field;
        return Field::Other;
    }

    // Whether the open list or object is read (none it sits in is passed over).
    bool Reading() const { return !frames_.empty() && frames_.back().role != Role::Skip; }
    const Frame& Parent() const { return frames_.back(); }

    // A value (or the start of a list or object that is not read as one) in the open one.
    bool Value(Kind kind, int64_t integer = 0, float number = 0.0f, const std::string* text = nullptr) {
        if (!Reading()) return true;
        const Frame& parent = Parent();
        switch (parent.role) {
            case Role::Top:
                if (parent.field == Field::Elements) elements.clear();  // not a list: no elements
                if (parent.field == Field::PatternColors) patternColors.clear();
                break;
            case Role::Element:
                if (parent.field == Field::Id) {
                    const bool known = kind == Kind::Integer && integer >= 0 &&
                                       integer <= static_cast<int64_t>(BgTheme_ElementID::Score_Background_3);
                    id_ = known ? std::optional<int64_t>(integer) : std::nullopt;
                } else if (parent.field == Field::Sprite) {
                    element_.sprite = {};  // not an object: no sprite
                }
                break;
            case Role::Sprite:
                if (parent.field == Field::Guid)
                    element_.sprite.atlas.guid = kind == Kind::String ? *text : std::string();
                if (parent.field == Field::Sprite)
                    element_.sprite.spriteName = kind == Kind::String ? *text : std::string();
                break;
            case Role::Colors:
                patternColors.push_back(engine::Color::white());  // not a list: white
                break;
            case Role::Color:
                channels_.push_back(kind == Kind::Integer || kind == Kind::Number ? std::optional<float>(number)
                                                                                  : std::nullopt);
                break;
            default:
                break;
        }
        return true;
    }

    std::vector<Frame> frames_;
    BgTheme_ElementData element_;                 // the element being read
    std::optional<int64_t> id_;                   // its id, when it is a known one
    std::vector<std::optional<float>> channels_;  // the colour being read
};

// Reads one theme data file; entries with an unknown id are dropped.
std::shared_ptr<BgTheme_Data> ReadBgTheme(const std::filesystem::path& file, std::string& error) {
    std::string text;
    ThemeDescription doc;
    if (!engine::ReadFileText(file, text) || !engine::ReadJsonEvents(text, doc) || !doc.isObject) {
        error = "not a background theme: " + file.string();
        return nullptr;
    }
    auto data = std::make_shared<BgTheme_Data>();
    data->elements = std::move(doc.elements);
    data->patternColors = std::move(doc.patternColors);
    return data;
}

// The largest theme atlas side accepted, in pixels.
constexpr int64_t MAX_ATLAS_SIDE = 4096;

// What a theme atlas description says, read as it is parsed (no document is built): its
// pixel file's name, its size and its sprites' rects. As in a document, a key given twice
// counts with its last value.
class AtlasDescription {
public:
    struct Sprite {
        std::optional<std::string> name;
        float rect[4] = {0.0f, 0.0f, 0.0f, 0.0f};           // x, y, w, h: 0 when not given
        bool unreadable[4] = {false, false, false, false};  // a rect value that is not a number
    };
    bool isObject = false;
    std::optional<std::string> pixels;
    std::optional<int64_t> width, height;
    std::vector<Sprite> sprites;

    bool null() { return Value(Kind::Other, 0.0); }
    bool boolean(bool value) { return Value(Kind::Number, value ? 1.0 : 0.0); }
    bool number_integer(int64_t value) { return Value(Kind::Integer, static_cast<double>(value), value); }
    bool number_unsigned(uint64_t value) {
        // Past the largest signed value it cannot be a size in range: read as too large.
        const int64_t clamped = value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                                    ? std::numeric_limits<int64_t>::max()
                                    : static_cast<int64_t>(value);
        return Value(Kind::Integer, static_cast<double>(value), clamped);
    }
    bool number_float(double value, const std::string& /*text*/) { return Value(Kind::Number, value); }
    bool string(std::string& value) { return Value(Kind::String, 0.0, 0, &value); }
    bool start_object(std::size_t /*elements*/) {
        bool skip = true;
        if (depth_ == 0) {
            isObject = true;
            skip = false;
        } else if (depth_ == 2 && inSprites_ && skipped_ == 0) {
            sprites.emplace_back();  // an object in the sprites list is a sprite
            skip = false;
        } else {
            Value(Kind::Other, 0.0);  // where a value is read, an object is not that value
        }
        Open(skip);
        return true;
    }
    bool key(std::string& value) {
        if (skipped_ > 0) return true;
        if (depth_ == 1) topField_ = TopFieldOf(value);
        if (depth_ == 3) spriteField_ = SpriteFieldOf(value);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t /*elements*/) {
        bool skip = true;
        if (depth_ == 1 && skipped_ == 0 && topField_ == TopField::Sprites) {
            sprites.clear();  // a later list replaces an earlier one
            inSprites_ = true;
            skip = false;
        } else if (depth_ > 0) {
            Value(Kind::Other, 0.0);  // where a value is read, a list is not that value
        }
        Open(skip);
        return true;
    }
    bool end_array() {
        if (!skips_.back() && depth_ == 2) inSprites_ = false;  // the sprites list ends
        return Close();
    }

private:
    enum class Kind { Integer, Number, String, Other };
    // The keys read at the top level and in a sprite; any other is Other.
    enum class TopField { Other, Pixels, Width, Height, Sprites };
    enum class SpriteField { Other, Name, X, Y, W, H };

    static TopField TopFieldOf(std::string_view key) {
        return key == "pixels"    ? TopField::Pixels
               : key == "width"   ? TopField::Width
               : key == "height"  ? TopField::Height
               : key == "sprites" ? TopField::Sprites
                                  : TopField::Other;
    }
    static SpriteField SpriteFieldOf(std::string_view key) {
        return key == "name" ? SpriteField::Name
               : key == "x"  ? SpriteField::X
               : key == "y"  ? SpriteField::Y
               : key == "w"  ? SpriteField::W
               : key == "h"  ? SpriteField::H
                             : SpriteField::Other;
    }

    // A value at the top level (under topField_) or in a sprite (under spriteField_).
    bool Value(Kind kind, double number, int64_t integer = 0, const std::string* text = nullptr) {
        if (depth_ == 1 && skipped_ == 0) {
            if (topField_ == TopField::Pixels) {
                pixels = kind == Kind::String ? std::optional<std::string>(*text) : std::nullopt;
            } else if (topField_ == TopField::Width || topField_ == TopField::Height) {
                (topField_ == TopField::Width ? width : height) =
                    kind == Kind::Integer ? std::optional<int64_t>(integer) : std::nullopt;
            } else if (topField_ == TopField::Sprites) {
                sprites.clear();  // not a list: no sprites
            }
        } else if (depth_ == 3 && inSprites_ && skipped_ == 0) {
            SpriteValue(kind, number, text);
        }
        return true;
    }
    void SpriteValue(Kind kind, double number, const std::string* text) {
        Sprite& sprite = sprites.back();
        if (spriteField_ == SpriteField::Name) {
            sprite.name = kind == Kind::String ? std::optional<std::string>(*text) : std::nullopt;
            return;
        }
        if (spriteField_ == SpriteField::Other) return;
        const int i = static_cast<int>(spriteField_) - static_cast<int>(SpriteField::X);  // x, y, w, h
        const bool readable = kind == Kind::Integer || kind == Kind::Number;
        sprite.rect[i] = readable ? static_cast<float>(number) : 0.0f;
        sprite.unreadable[i] = !readable;
    }

    // A list or object opens; one that is not read makes everything in it unread too.
    void Open(bool skip) {
        skips_.push_back(skip);
        if (skip) ++skipped_;
        ++depth_;
    }
    bool Close() {
        --depth_;
        if (skips_.back()) --skipped_;
        skips_.pop_back();
        return true;
    }

    int depth_ = 0;
    int skipped_ = 0;          // how many open lists and objects are not read
    std::vector<bool> skips_;  // for each open one, whether it is not read
    bool inSprites_ = false;
    TopField topField_ = TopField::Other;
    SpriteField spriteField_ = SpriteField::Other;
};

// Reads a theme atlas: a description naming its uncompressed pixel file (8-bit RGBA rows,
// top row first) and its size, and the sprites cut from it by pixel rects.
std::shared_ptr<engine::SpriteAtlas> ReadThemeAtlas(const std::filesystem::path& file, std::string& error) {
    std::string text;
    AtlasDescription doc;
    if (!engine::ReadFileText(file, text) || !engine::ReadJsonEvents(text, doc) || !doc.isObject || !doc.pixels ||
        !doc.width || !doc.height) {
        error = "not a theme atlas: " + file.string();
        return nullptr;
    }
    const int64_t w = *doc.width, h = *doc.height;
    if (w <= 0 || h <= 0 || w > MAX_ATLAS_SIDE || h > MAX_ATLAS_SIDE) {
        error = "theme atlas size out of range: " + file.string();
        return nullptr;
    }
    const std::filesystem::path name = *doc.pixels;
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
    for (AtlasDescription::Sprite& sprite : doc.sprites) {
        // Without a name, or with a rect value that is not a number, a sprite is dropped.
        if (!sprite.name ||
            std::find(std::begin(sprite.unreadable), std::end(sprite.unreadable), true) != std::end(sprite.unreadable))
            continue;
        const float x = sprite.rect[0], y = sprite.rect[1], sw = sprite.rect[2], sh = sprite.rect[3];
        // A rect outside the pixels is dropped.
        if (x < 0 || y < 0 || sw <= 0 || sh <= 0 || x + sw > static_cast<float>(w) || y + sh > static_cast<float>(h))
            continue;
        atlas->AddRegion(texture, std::move(*sprite.name), {x, y, sw, sh});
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
