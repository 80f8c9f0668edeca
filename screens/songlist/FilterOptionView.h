#pragma once
// One option of the filter dialog: a genre, a difficulty, or neither (all songs), with its
// selected look and its new-release dot.
#include <functional>
#include <string>

#include "common/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine
class ConfigFilterColor;

class FilterOptionView : public engine::Component {
public:
    static constexpr float SELECTED_NAME_X = 93;
    static constexpr float NAME_X = 43;

    Genre _genre = Genre::None;
    Difficulty _difficulty = Difficulty::None;
    const ConfigFilterColor* _cfgFilterColors = nullptr;  // the game's table when none
    engine::WeakRef<engine::Image> _checkIcon;
    engine::WeakRef<engine::Image> _imgLabel;
    engine::WeakRef<engine::Image> _imgBackground;
    engine::WeakRef<engine::Label> _textName;
    engine::WeakRef<engine::GameObject> _notify;
    std::function<void(FilterOptionView&)> OnTap;

    Genre genre() const { return _genre; }
    Difficulty difficulty() const { return _difficulty; }
    bool Selecting() const { return _selecting; }
    void SetSelecting(bool selecting);
    bool IsMatch(Genre genre, Difficulty difficulty) const;
    void DisplayNotify(bool show);
    bool IsNotifyShown() const;
    // The option's button.
    void OnTapMe();

    // The option's own name: the genre's, else the difficulty's, upper case, else "ALL SONGS".
    std::string Name() const { return NameOf(_genre, _difficulty); }
    static std::string NameOf(Genre genre, Difficulty difficulty);

protected:
    void Start() override;

private:
    bool _selecting = false;
};
