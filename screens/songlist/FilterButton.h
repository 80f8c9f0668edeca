#pragma once
// The filter button of a song list: the no-filter look, or the chosen genre's or difficulty's
// name on its colour.
#include "common/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine
class ConfigFilterColor;

class FilterButton : public engine::Component {
public:
    engine::WeakRef<engine::GameObject> _noFilter;
    engine::WeakRef<engine::GameObject> _filtered;
    engine::WeakRef<engine::Label> _textFilterName;
    engine::WeakRef<engine::Image> _imageColor;
    const ConfigFilterColor* _cfgFilterColors = nullptr;  // the game's table when none

    void SetFilter(Genre genre, Difficulty difficulty);
    void SetDefaultFilter() { SetFilter(Genre::None, Difficulty::None); }
    Genre genre() const { return _genre; }
    Difficulty difficulty() const { return _difficulty; }

    // The shown name of a choice: the genre's display name, else the difficulty's, upper case.
    static std::string FilterName(Genre genre, Difficulty difficulty);

private:
    Genre _genre = Genre::None;
    Difficulty _difficulty = Difficulty::None;
};
