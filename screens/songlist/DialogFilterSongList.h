#pragma once
// The filter dialog of a song list: one genre or one difficulty, or all songs. It answers the
// caller with the chosen pair and closes; its close button leaves without a choice.
#include <functional>
#include <vector>

#include "base/dialogs/FadeDialog.h"
#include "common/GameEnums.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}
class FilterPanel;

class DialogFilterSongList : public FadeDialog {
public:
    // The back key does as the close button.
    void OnKeyBack() override;
    struct Data {
        Genre selectingGenre = Genre::None;
        Difficulty selectingDifficulty = Difficulty::None;
        std::vector<Genre> notifyGenres;
        std::function<void(Genre, Difficulty)> onSelected;
    };

    // The options the dialog offers, in their order: all songs, the new releases, the
    // favourites, the three difficulties, then the genres.
    struct Option {
        Genre genre;
        Difficulty difficulty;
    };
    static const std::vector<Option>& Options();

    engine::WeakRef<FilterPanel> _filterPanel;
    engine::WeakRef<engine::Button> _btnClose;

    void Shown() override;
    void OnSelectAFilter(Genre genre, Difficulty difficulty);
    void OnTouchClose();

    // The dialog's template, "Prefabs/Dialogs/DialogFilterSongList".
    static void RegisterTemplate();

private:
    Data _data;
};
