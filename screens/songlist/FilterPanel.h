#pragma once
// The options of the filter dialog: marks the current choice, shows the new-release dots and,
// 0.15 s after a tap, answers with the tapped option's genre and difficulty.
#include <functional>
#include <utility>
#include <vector>

#include "common/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class FilterOptionView;

class FilterPanel : public engine::Component {
public:
    static constexpr float ANSWER_DELAY = 0.15f;

    struct Data {
        Genre selectingGenre = Genre::None;
        Difficulty selectingDifficulty = Difficulty::None;
        std::vector<Genre> notifyGenres;
        std::function<void(Genre, Difficulty)> onSelected;
        Data() = default;
        Data(Genre genre, Difficulty difficulty, std::vector<Genre> notify, std::function<void(Genre, Difficulty)> on)
            : selectingGenre(genre),
              selectingDifficulty(difficulty),
              notifyGenres(std::move(notify)),
              onSelected(std::move(on)) {}
    };

    std::vector<engine::WeakRef<FilterOptionView>> _rows;

    void Show(Data data);
    void SetSelecting(Genre genre, Difficulty difficulty);
    void OnTapARow(FilterOptionView& option);
    FilterOptionView* CurSelecting() const { return _curSelecting.get(); }

private:
    void Answer();

    Data _data;
    engine::WeakRef<FilterOptionView> _curSelecting;
};
