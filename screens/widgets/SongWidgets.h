#pragma once
// The small song widgets that dialogs show alone: the cover loader and the difficulty label,
// and the builders of their looks and of the stars and the medal (screens/result).
#include <memory>
#include <string>
#include <vector>

#include "common/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "screens/result/FiveStarView.h"
#include "screens/result/PrizeViewResult.h"

class CfgSong;
namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

// Loads a song's cover into its image; the default look stays until the cover arrives.
class SongItemAvatar : public engine::Component {
public:
    engine::WeakRef<engine::Image> _imgDefaultAvatar;
    engine::WeakRef<engine::Image> _image;

    // Nothing when the same song and size are asked for again.
    void LoadSongCover(const std::shared_ptr<CfgSong>& songCfg, bool isFull);
    const std::shared_ptr<CfgSong>& Song() const { return _data; }

private:
    std::shared_ptr<CfgSong> _data;
    bool _isFull = false;
};

// "Tutorial" for a tutorial song, else the song's difficulty: "Hard", "Extreme" or "Normal",
// on a background of the difficulty's colour.
class DifficultLabel : public engine::Component {
public:
    engine::WeakRef<engine::Image> _imgBackground;
    engine::WeakRef<engine::Label> _txtName;

    void SetDifficult(const CfgSong& song);
    Difficulty difficulty() const { return _difficulty; }

    static std::string TextOf(const CfgSong& song);

private:
    Difficulty _difficulty = Difficulty::None;
};

// Builders of the widgets' looks, sized in canvas units.
class SongWidgets {
public:
    static SongItemAvatar* BuildAvatar(engine::GameObject* go);
    static FiveStarView* BuildFiveStars(engine::GameObject* go, float starSize);
    static DifficultLabel* BuildDifficultLabel(engine::GameObject* go, int fontSize);
    static PrizeViewResult* BuildPrizeView(engine::GameObject* go, int fontSize);
};
