/*
 * Turns a genre or difficulty choice into song ids for the list view, and works out which of two
 * lists carries the new-release mark. The dialog's answer ends in OnSelectAFilter, which remembers
 * the choice, filters the songs held here, passes the ids to the view and updates the button.
 * Choosing new releases while the mark is on also switches the mark off and runs the stored
 * callback. NewReleaseMarks works apart from the filter component: Decide reads only its arguments
 * and returns the marks together with the new stored type and id list.
 */
#include "screens/songlist/SongList_Filter.h"

#include <algorithm>
#include <unordered_set>

#include "base/dialogs/UIManager.h"
#include "engine/core/GameObject.h"
#include "screens/songlist/DialogFilterSongList.h"
#include "screens/songlist/FilterButton.h"
#include "screens/songlist/FilterOptionView.h"
#include "screens/songlist/SongListView.h"
#include "shell/UIAudioManager.h"

std::string SongList_Filter::FilterName(Genre genre, Difficulty difficulty) {
    return FilterOptionView::NameOf(genre, difficulty);
}

void SongList_Filter::OnTouchFilterButton() {
    if (UIAudioManager::IsInstanceValid()) UIAudioManager::Instance()->PlayClick();
    DialogFilterSongList::Data data;
    data.selectingGenre = _selectingGenre;
    data.selectingDifficulty = _selectingDifficulty;
    if (_isNewReleaseNotify) data.notifyGenres = {Genre::NewRelease};
    // The dialog's answer goes through a weak reference, so it is dropped when this filter is gone
    // by then.
    engine::WeakRef<SongList_Filter> self(this);
    data.onSelected = [self](Genre genre, Difficulty difficulty) {
        if (SongList_Filter* filter = self.get()) filter->OnSelectFromFilterDialog(genre, difficulty);
    };
    UIManager::ShowDialog(UIDialogName::DialogFilterSongList, std::move(data));
}

std::vector<std::shared_ptr<CfgSong>> SongList_Filter::FilterByDifficulty(Difficulty difficulty) const {
    std::vector<std::shared_ptr<CfgSong>> out;
    for (auto& s : _songs)
        if (s && s->Difficulty == difficulty) out.push_back(s);
    return out;
}

std::vector<std::shared_ptr<CfgSong>> SongList_Filter::FilterByGenre(Genre genre) const {
    std::vector<std::shared_ptr<CfgSong>> out;
    // Collected once per call, so each song costs one set lookup. Without a favoriteSongs callback
    // the set stays empty and the favourites filter passes no song.
    std::unordered_set<int32_t> favourites;
    if (genre == Genre::Favorite && favoriteSongs)
        for (int32_t id : favoriteSongs()) favourites.insert(id);
    for (auto& s : _songs) {
        if (!s) continue;
        bool pass = false;
        // NewRelease and Favorite are decided by the song's label and the favourites set; other
        // genres are asked of the song itself.
        if (genre == Genre::NewRelease)
            pass = s->Label == Promotion::New;
        else if (genre == Genre::Favorite)
            pass = favourites.count(s->ID) > 0;
        else
            pass = s->HasGenre(genre);
        if (pass) out.push_back(s);
    }
    return out;
}

void SongList_Filter::OnSelectAFilter(Genre genre, Difficulty difficulty) {
    _selectingGenre = genre;
    _selectingDifficulty = difficulty;
    // Difficulty wins: when a genre comes with it, the songs are filtered by difficulty alone,
    // though both values are remembered and given to the button.
    std::vector<std::shared_ptr<CfgSong>> songs = difficulty != Difficulty::None ? FilterByDifficulty(difficulty)
                                                  : genre != Genre::None         ? FilterByGenre(genre)
                                                                                 : _songs;
    std::vector<int32_t> ids;
    ids.reserve(songs.size());
    for (auto& s : songs) ids.push_back(s->ID);
    if (auto* view = _songListView.get()) view->FilterSongs(ids);
    if (auto* button = _filterButton.get()) button->SetFilter(genre, difficulty);
    if (_isNewReleaseNotify && genre == Genre::NewRelease) {
        // The mark goes off before the callback runs, so choosing new releases again does not call
        // it a second time until the mark is shown again.
        DisplayNotify(false, {});
        if (_onNewReleaseSelected) _onNewReleaseSelected();
    }
}

void SongList_Filter::DisplayNotify(bool show, std::function<void()> onNewReleaseSelected) {
    // An empty callback keeps the earlier one. OnSelectAFilter relies on this, because it hides
    // the mark with an empty callback and then calls the stored one.
    if (onNewReleaseSelected) _onNewReleaseSelected = std::move(onNewReleaseSelected);
    _isNewReleaseNotify = show;
    if (auto* go = _notify.get()) go->SetActive(show);
}

NewSongNotifyType NewReleaseMarks::AfterStandardFiltered(NewSongNotifyType t) {
    if (t == NewSongNotifyType::All) return NewSongNotifyType::Deluxe;
    if (t == NewSongNotifyType::Standard) return NewSongNotifyType::None;
    return t;
}

NewSongNotifyType NewReleaseMarks::AfterDeluxeFiltered(NewSongNotifyType t) {
    if (t == NewSongNotifyType::All) return NewSongNotifyType::Standard;
    if (t == NewSongNotifyType::Deluxe) return NewSongNotifyType::None;
    return t;
}

namespace {

NewSongNotifyType TypeOf(bool standard, bool deluxe) {
    if (standard && deluxe) return NewSongNotifyType::All;
    if (standard) return NewSongNotifyType::Standard;
    if (deluxe) return NewSongNotifyType::Deluxe;
    return NewSongNotifyType::None;
}

}  // namespace

// Songs labelled new whose ids are not in lastSongIds turn marks on; without such songs, stored
// marks can only stay or go off.
NewReleaseMarks NewReleaseMarks::Decide(const std::vector<std::shared_ptr<CfgSong>>& available,
                                        const std::vector<int32_t>& lastSongIds, NewSongNotifyType stored,
                                        const std::function<bool(int32_t)>& played) {
    NewReleaseMarks m;
    m.storedType = stored;
    m.lastSongIds = lastSongIds;
    const std::unordered_set<int32_t> told(lastSongIds.begin(), lastSongIds.end());
    std::vector<std::shared_ptr<CfgSong>> fresh, labelled;
    for (auto& s : available) {
        if (!s || s->Label != Promotion::New) continue;
        labelled.push_back(s);
        if (!told.count(s->ID)) fresh.push_back(s);
    }
    const bool storedStd = stored == NewSongNotifyType::Standard || stored == NewSongNotifyType::All;
    const bool storedDlx = stored == NewSongNotifyType::Deluxe || stored == NewSongNotifyType::All;
    if (!fresh.empty()) {
        // The ids of all available songs replace the old list, not just the fresh ones. With told
        // ids 1 and 2 and available songs 2 and 3, where 3 is labelled new, the list becomes 2 and
        // 3.
        m.lastSongIds.clear();
        for (auto& s : available)
            if (s) m.lastSongIds.push_back(s->ID);
        m.lastSongIdsChanged = true;
        // A new song turns on the mark of its own list only: two new deluxe songs never mark
        // the standard list.
        m.standard = storedStd;
        m.deluxe = storedDlx;
        for (auto& s : fresh) (s->IsDeluxe ? m.deluxe : m.standard) = true;
        m.storedType = TypeOf(m.standard, m.deluxe);
    } else if (stored != NewSongNotifyType::None) {
        // With nothing fresh, a stored mark lasts only while its own list has a song labelled new
        // that the player has not played.
        bool stdFound = false, dlxFound = false;
        for (auto& s : labelled) {
            if (stdFound && dlxFound) break;
            if (played && played(s->ID)) continue;
            (s->IsDeluxe ? dlxFound : stdFound) = true;
        }
        m.standard = storedStd && stdFound;
        m.deluxe = storedDlx && dlxFound;
        // The second step works on the result of the first: from All, with no unplayed new song in
        // either list, the type goes to Deluxe and then to None.
        if (storedStd && !stdFound) m.storedType = AfterStandardFiltered(m.storedType);
        if (storedDlx && !dlxFound) m.storedType = AfterDeluxeFiltered(m.storedType);
    }
    return m;
}
