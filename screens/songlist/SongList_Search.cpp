/*
 * Connects the search box to the song list: typing starts an asynchronous search in the cached
 * song list, and its result is handed to the list view. The request number ties these steps
 * together, since Setup, Search and ClearSearch each raise it and RunSearch shows a result only if
 * its own number is still current.
 */
#include "screens/songlist/SongList_Search.h"

#include <exception>

#include "base/core/MyDebug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "screens/songlist/SongListView.h"

void SongList_Search::Start() {
    // Setup may already have run before Start, and its list must not be replaced by this empty
    // one.
    if (!_cachedSongList) _cachedSongList = std::make_shared<CachedSongList>(std::vector<SongRowModel*>{}, true);
    FocusSearch(false);
}

void SongList_Search::Setup(const std::vector<SongRowModel*>& allSongs) {
    _cachedSongList = std::make_shared<CachedSongList>(allSongs, false);
    ++_requestSeq;  // a search of the old build's songs is no longer wanted
}

void SongList_Search::FocusSearch(bool yes) {
    for (auto& g : _hoverSearchGroups)
        if (auto* go = g.get()) go->SetActive(yes);
    for (auto& g : _unHoverSearchGroups)
        if (auto* go = g.get()) go->SetActive(!yes);
    if (yes)
        if (auto* input = _inputYourSearch.get()) {
            input->SetTextWithoutNotify("");
            input->ActivateInputField();
        }
}

void SongList_Search::OnTouchOnSearch() {
    FocusSearch(true);
}

void SongList_Search::OnTypingOnSearchInput() {
    auto* input = _inputYourSearch.get();
    if (!input) return;
    // The normalized text only decides whether there is anything to search for; the search itself
    // gets the text as typed.
    const std::string text = CachedSongList::NormalizeKeyword(input->text());
    if (auto* x = _btnX.get()) x->gameObject()->SetActive(!text.empty());
    if (text.empty())
        ClearSearch();
    else
        Search(input->text());
}

void SongList_Search::Search(const std::string& inputText) {
    RunSearch(inputText, ++_requestSeq, engine::CancellationToken(this)).Forget();
}

engine::Task<void> SongList_Search::RunSearch(std::string inputText, uint64_t seq, engine::CancellationToken life) {
    // This local reference keeps the list alive during the await, even if Setup replaces the
    // member meanwhile.
    std::shared_ptr<CachedSongList> list = _cachedSongList;
    if (!list) co_return;
    CachedSongList::Result result;
    try {
        result = co_await list->Search(inputText);
    } catch (const engine::OperationCanceled&) {
        // Cancellation is passed on, so it is not logged as a failed search.
        throw;
    } catch (const std::exception& e) {
        MyDebug::Error(std::string("song search failed: ") + e.what());
        co_return;
    }
    // The component may have been destroyed during the await, so this check comes before its
    // members are read again.
    life.ThrowIfCancelled();
    // An older request that finishes after a newer one never replaces the newer result.
    if (seq != _requestSeq || list != _cachedSongList) co_return;
    _isSearching = true;
    if (auto* view = _songListView.get()) view->FilterSongs_BySearch(result ? *result : std::vector<SongRowModel*>{});
}

void SongList_Search::ClearSearch() {
    ++_requestSeq;  // results still on their way are dropped
    if (auto* view = _songListView.get()) view->ClearSearch();
    // Cleared after the view's call, so IsSearching still reads true while the view restores its
    // songs.
    _isSearching = false;
}

void SongList_Search::OnTouchX() {
    if (auto* input = _inputYourSearch.get()) input->SetTextWithoutNotify("");
    if (auto* x = _btnX.get()) x->gameObject()->SetActive(false);
    // ClearSearch has to come last. If the count is 7, this search becomes request 8 and
    // ClearSearch moves on to 9, so a late empty result is not shown.
    Search("");
    ClearSearch();
}

void SongList_Search::OnTouchCancel() {
    FocusSearch(false);
    Search("");
    ClearSearch();
}

void SongList_Search::UpdateCurrentFilter(const std::vector<int32_t>& songIds) {
    if (_cachedSongList) _cachedSongList->UpdateCurrentFilter(songIds);
}
