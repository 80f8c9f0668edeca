#pragma once
// The search box of a song list. What is typed is searched as it is typed; searches run on a
// worker (CachedSongList) and may finish out of order, so each result carries the number of
// the request it answers and only the newest request's result reaches the list.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "screens/songlist/CachedSongList.h"

namespace engine {
class Button;
class GameObject;
class InputField;
}  // namespace engine

class SongListView;

class SongList_Search : public engine::Component {
public:
    engine::WeakRef<SongListView> _songListView;
    std::vector<engine::WeakRef<engine::GameObject>> _hoverSearchGroups;
    std::vector<engine::WeakRef<engine::GameObject>> _unHoverSearchGroups;
    engine::WeakRef<engine::InputField> _inputYourSearch;
    engine::WeakRef<engine::Button> _btnX;

    // A new searchable list of the build's songs (the cache starts empty with each build).
    void Setup(const std::vector<SongRowModel*>& allSongs);
    void FocusSearch(bool yes);
    void OnTouchOnSearch();
    void OnTypingOnSearchInput();
    void OnTouchX();
    void OnTouchCancel();
    // Searches and hands the result to the list, unless a newer request was made meanwhile.
    void Search(const std::string& inputText);
    void ClearSearch();
    void UpdateCurrentFilter(const std::vector<int32_t>& songIds);
    CachedSongList* GetCachedSongList() const { return _cachedSongList.get(); }
    // A search result is shown in the list.
    bool IsSearching() const { return _isSearching; }
    // Requests made and results shown (for tests and the frame report).
    uint64_t requestCount() const { return _requestSeq; }

protected:
    void Start() override;

private:
    engine::Task<void> RunSearch(std::string inputText, uint64_t seq, engine::CancellationToken life);

    bool _isSearching = false;
    std::shared_ptr<CachedSongList> _cachedSongList;
    uint64_t _requestSeq = 0;
};
