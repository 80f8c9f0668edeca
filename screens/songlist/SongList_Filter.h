#pragma once
// The genre and difficulty filter of a song list, and the new-release marks of the home
// screen's two lists.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "common/GameEnums.h"
#include "common/PlayerModel.h"
#include "content/CfgSong.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine
class SongListView;
class FilterButton;

class SongList_Filter : public engine::Component {
public:
    engine::WeakRef<SongListView> _songListView;
    engine::WeakRef<FilterButton> _filterButton;  // shows the choice, opens the dialog
    engine::WeakRef<engine::GameObject> _notify;  // the new-release dot

    // The player's favourite songs, read each time the favourites filter is applied.
    std::function<std::vector<int32_t>()> favoriteSongs;

    void SetSongs(std::vector<std::shared_ptr<CfgSong>> songs) { _songs = std::move(songs); }
    Genre SelectingGenre() const { return _selectingGenre; }
    Difficulty SelectingDifficulty() const { return _selectingDifficulty; }
    bool IsNoFilter() const { return _selectingGenre == Genre::None && _selectingDifficulty == Difficulty::None; }
    bool IsContainFilter() const { return !IsNoFilter(); }

    void OnSelectAFilter(Genre genre, Difficulty difficulty);
    std::vector<std::shared_ptr<CfgSong>> FilterByDifficulty(Difficulty difficulty) const;
    std::vector<std::shared_ptr<CfgSong>> FilterByGenre(Genre genre) const;
    void ApplyCurrentFilter() { OnSelectAFilter(_selectingGenre, _selectingDifficulty); }
    void ClearFilter() { OnSelectAFilter(Genre::None, Difficulty::None); }
    void ClearCached() {
        _selectingGenre = Genre::None;
        _selectingDifficulty = Difficulty::None;
    }
    void DisplayNotify(bool show, std::function<void()> onNewReleaseSelected);
    bool IsNewReleaseNotify() const { return _isNewReleaseNotify; }

    // The filter button: opens the filter dialog on the current choice.
    void OnTouchFilterButton();
    // The dialog's answer.
    void OnSelectFromFilterDialog(Genre genre, Difficulty difficulty) { OnSelectAFilter(genre, difficulty); }

    // The name the button and the dialog show for a choice ("ALL SONGS" for none).
    static std::string FilterName(Genre genre, Difficulty difficulty);

private:
    Genre _selectingGenre = Genre::None;
    Difficulty _selectingDifficulty = Difficulty::None;
    bool _isNewReleaseNotify = false;
    std::function<void()> _onNewReleaseSelected;
    std::vector<std::shared_ptr<CfgSong>> _songs;
};

// Which list shows the new-release mark, decided once per home screen start from the songs
// labelled new and the ids the player was already told about.
struct NewReleaseMarks {
    bool standard = false;
    bool deluxe = false;
    NewSongNotifyType storedType = NewSongNotifyType::None;
    bool lastSongIdsChanged = false;
    std::vector<int32_t> lastSongIds;

    // `played(id)`: the player has a stat record for the song.
    static NewReleaseMarks Decide(const std::vector<std::shared_ptr<CfgSong>>& available,
                                  const std::vector<int32_t>& lastSongIds, NewSongNotifyType stored,
                                  const std::function<bool(int32_t)>& played);
    // The stored type after the player chose the new-release filter of one list.
    static NewSongNotifyType AfterStandardFiltered(NewSongNotifyType t);
    static NewSongNotifyType AfterDeluxeFiltered(NewSongNotifyType t);
};
