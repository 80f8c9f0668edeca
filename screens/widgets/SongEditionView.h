#pragma once
// The edition look of a song row by the best prize reached: from Gold up the row tab, the
// prize icon and the glow behind the prize name switch to the prize's entry, the name is
// shown on a background sized to it, and the row's title and singer take the prize's
// colours; below Gold the tab goes back to its default look.
#include <string>

#include "common/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class ImageSwitcher;
namespace engine {
class Image;
class Label;
class RectTransform;
}  // namespace engine

class SongEditionView : public engine::Component {
public:
    // What Setup shows for a prize; `changesColors` is false below Gold, where the title,
    // singer and background colours are left to StateToDefault.
    struct PrizeLook {
        std::string name;
        bool changesColors = false;
        engine::Color title, singer, background;
    };
    static PrizeLook LookOf(Prize prize);

    static constexpr float NAME_PADDING = 80.0f;
    static constexpr float NAME_MASK_Y = 60.0f;

    bool _isUpperCase = true;
    engine::WeakRef<engine::RectTransform> _rectBackground;
    engine::WeakRef<engine::Image> _imgBackground;
    engine::WeakRef<ImageSwitcher> _imgIcon;
    engine::WeakRef<ImageSwitcher> _imgSongTab;
    engine::WeakRef<ImageSwitcher> _imgSplash;
    engine::Color _defaultSongTabColor = engine::Color::white();
    engine::WeakRef<engine::Label> _txtName;
    engine::WeakRef<engine::Label> _txtSongName;
    engine::WeakRef<engine::Label> _txtSinger;
    engine::WeakRef<engine::RectTransform> _rectMaskName;

    void Setup(Prize prize);
    void StateToDefault();
    Prize CurrentPrize() const { return _currentPrize; }

private:
    Prize _currentPrize = Prize::Star_0;
};
