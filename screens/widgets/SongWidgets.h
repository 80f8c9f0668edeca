#pragma once
// The small song widgets that dialogs show alone: the cover loader and the difficulty label,
// and the builders of their looks and of the stars and the medal (screens/result).
#include <memory>
#include <string>
#include <vector>

#include "common/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "screens/widgets/FiveStarView.h"
#include "screens/widgets/PrizeViewResult.h"

class CfgSong;
class EmbedSongAvatarLoader;
namespace engine {
class GameObject;
class Image;
class Label;
class RawImage;
}  // namespace engine

// Loads a song's cover: an embedded song's from its avatar asset (when it has an embedded
// loader), any other through the cover manager. A downloaded cover is a texture and shows in
// the raw image; a sprite (embedded, or from the cover atlas) in the image. While a cover
// loads neither is shown; the default look is switched off by the first answer and stays off.
class SongItemAvatar : public engine::Component {
public:
    engine::WeakRef<engine::Image> _imgDefaultAvatar;
    engine::WeakRef<engine::RawImage> _rawImage;
    engine::WeakRef<engine::Image> _image;
    engine::WeakRef<EmbedSongAvatarLoader> _embedSongAvatarLoader;

    // Nothing when the same song and size are asked for again.
    void LoadSongCover(const std::shared_ptr<CfgSong>& songCfg, bool isFull);
    const std::shared_ptr<CfgSong>& Song() const { return _data; }

protected:
    void OnDestroy() override { _destroyed = true; }

private:
    bool Wanted(int32_t songId) const;

    std::shared_ptr<CfgSong> _data;
    bool _isFull = false;
    bool _destroyed = false;
};

// "Tutorial" for a tutorial song, else the song's difficulty: "Hard", "Extreme" or "Normal",
// on the background sprite of the difficulty's value (entry 0 for a tutorial song).
class DifficultLabel : public engine::Component {
public:
    std::vector<engine::SpritePtr> _sprites;  // by Difficulty value
    engine::WeakRef<engine::Image> _imgBackground;
    engine::WeakRef<engine::Label> _txtName;

    void SetDifficult(const CfgSong& song);
    Difficulty difficulty() const { return _difficulty; }

    static std::string TextOf(const CfgSong& song);
    // The sprite entry shown for a song.
    static int SpriteEntryOf(const CfgSong& song);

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
