#pragma once
// The play scene's background themes. The background is made of sprite slots (background,
// fog, perfect zone, perfect line, perfect text and score background, each in a version for
// the phases up to Phase_2 and one for Phase_3), one set per stage. Each schema id of the
// song names a theme data asset in the addressable store ("BgTheme-{id}-asset"); each
// stage's slots are filled from the asset of that stage's id. A background pattern, picked
// at random once per play, is tinted per stage from the same assets.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class SpriteRenderer;
}

enum class BgTheme_ElementID : int32_t {
    Background_012 = 0,
    Background_3 = 1,
    Fog_012 = 2,
    Fog_3 = 3,
    Perfect_Zone_012 = 4,
    Perfect_Zone_3 = 5,
    Perfect_Line_012 = 6,
    Perfect_Line_3 = 7,
    Perfect_Text_012 = 8,
    Perfect_Text_3 = 9,
    Score_Background_012 = 10,
    Score_Background_3 = 11,
};

// A sprite inside a sprite atlas of the addressable store: the atlas entry and the sprite's
// name. Like the store's own references it remembers the load made through it.
struct AtlasedSpriteReference {
    engine::AssetReference atlas;
    std::string spriteName;
    // The load made through this reference (shared by every slot showing it).
    mutable engine::AsyncOperationHandle operationHandle;

    bool RuntimeKeyIsValid() const { return atlas.RuntimeKeyIsValid() && !spriteName.empty(); }
    // "atlas guid[sprite name]"
    std::string RuntimeKey() const { return atlas.guid + "[" + spriteName + "]"; }
};

struct BgTheme_ElementData {
    BgTheme_ElementID id = BgTheme_ElementID::Background_012;
    AtlasedSpriteReference sprite;
};

// The data asset of one background theme ("bgtheme" in the store, a JSON file):
//   {"elements": [{"id": 0, "sprite": {"guid": "...", "sprite": "Background_012"}}, ...],
//    "patternColors": [[r, g, b, a], ...]}
struct BgTheme_Data {
    std::vector<BgTheme_ElementData> elements;
    // One colour per background pattern, by the pattern's index 0..3.
    std::vector<engine::Color> patternColors;
};

// Registers with the asset store (once) the "bgtheme" data asset kind and "bgtheme-atlas",
// the theme art: a ".bgatlas.json" description naming its uncompressed RGBA pixel file, its
// width and height and its sprites' pixel rects, read without an image decoder.
void RegisterBgThemeAssetLoader();

// One sprite slot.
class BgTheme_ElementView : public engine::Component {
public:
    // Scene values.
    BgTheme_ElementID _elementID = BgTheme_ElementID::Background_012;
    engine::WeakRef<engine::SpriteRenderer> _spriteRenderer;

    // Shows the theme's sprite of this slot; a theme without it leaves the slot as it is.
    void SetTheme(const std::shared_ptr<const BgTheme_Data>& data);

protected:
    void OnDestroy() override;

private:
    engine::Routine LoadSprite(const BgTheme_ElementData* element, std::shared_ptr<const BgTheme_Data> keep);
    void ReleaseHandle();

    engine::AsyncOperationHandle _asyncOperationHandle;
};

// The background pattern: one of four sprites, picked at random when the play starts, and
// tinted per stage.
class StageEffect_Pattern : public engine::Component {
public:
    // Scene values.
    engine::WeakRef<engine::SpriteRenderer> _renderer;
    std::vector<std::string> _spriteNames{"PATTERN_01", "PATTERN_02", "PATTERN_03", "PATTERN_04"};

    // Tints the pattern with its entry of `colors`; too short an array leaves it unchanged.
    void Color(const std::vector<engine::Color>& colors);

    int RandomPatternIndex() const { return _randomPatternIndex; }
    bool AllowShowPattern() const { return _allowShowPattern; }
    // "Pattern-{index + 1}-ATLAS[{name}]"
    std::string SpriteKey() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine LoadPattern();

    std::string _spriteName;
    int _randomPatternIndex = 0;
    bool _allowShowPattern = false;
    engine::AsyncOperationHandle _asyncOperationHandle;
};

class BgTheme_View : public engine::Component {
public:
    static constexpr int STAGES = 5;

    // Scene values: the slots of stages 0 to 4, and the pattern.
    std::array<std::vector<engine::WeakRef<BgTheme_ElementView>>, STAGES> _elements;
    engine::WeakRef<StageEffect_Pattern> _pattern;

    // "BgTheme-{id}-asset"
    static std::string DataKey(int32_t schemaId);

    // The song's schema ids, one per stage: loads their theme assets now, or when the view
    // starts when it has not yet.
    void SetBgTheme(const std::vector<int32_t>& schemas);
    // Tints the pattern for the stage once that stage's theme has loaded.
    void OnStageChange(int newStage);

    // The loaded theme of a stage; null until it has loaded (or when it failed).
    std::shared_ptr<const BgTheme_Data> Data(int stage) const;
    bool IsLoading() const { return _loading; }
    int LoadingStage() const { return _loadingStage; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine LoadRoutine();
    void StartLoading();

    std::vector<int32_t> _dataID;
    std::vector<std::shared_ptr<const BgTheme_Data>> _data;
    std::vector<engine::AsyncOperationHandle> _operations;
    bool _calledStart = false;
    bool _loadBgThemeDataInStart = false;
    bool _loading = false;
    int _loadingStage = 0;
    engine::RoutineHandle _routine;
};
