#pragma once
// One scrolling list of song rows over the engine's recycled list view. It builds a row model
// for every song of its request, keeps the list in the list order rule, places the
// cross-promotion item, shows search results and starts the chosen song.
//
//     SongListView* list = SongListView::Build(parent, {0, 0}, {720, 1000}, "Std", true);
//     SongListView::Data req(songs, true);
//     list->Show(std::move(req));
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "common/GameEnums.h"
#include "content/CfgSong.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "screens/songlist/SongItemView.h"
#include "screens/songlist/SongRowModel.h"

namespace engine {
class GameObject;
class ListItem;
class RectTransform;
class RecycledListView;
class ScrollRect;
class Transform;
}  // namespace engine

class SongList_Filter;
class SongList_Search;
class SongListReviewMp3;

class SongListView : public engine::Component {
public:
    struct Data {
        Data() = default;
        Data(std::vector<std::shared_ptr<CfgSong>> records, bool filterByPriority)
            : records(std::move(records)), filterByPriority(filterByPriority) {}
        std::vector<std::shared_ptr<CfgSong>> records;
        bool playMp3ReviewOf1stSong = false;
        bool scrollToLastPos = false;
        std::function<void(const CfgSong&, int)> onTouchPlay;
        bool filterByPriority = false;
        bool showCrossPromo = false;
    };
    struct DisplayItem {
        SongRowModel* SongData = nullptr;
        bool IsCrossPromo = false;
    };
    static constexpr int _CROSS_PROMO_ITEM_INDEX = 3;
    static constexpr const char* kRowTemplate = "SongItemView";
    static constexpr const char* kCrossPromoTemplate = "SongItemView-CrossPromo";
    static constexpr const char* kFooterTemplate = "SongItemView-Footer";

    // Where a chosen song goes: (song, genre, difficulty). The home screen sets it to the game
    // manager's move to play; none: the song is only logged.
    using StartGameHook = std::function<void(std::shared_ptr<CfgSong>, Genre, Difficulty)>;
    static void SetStartGameHook(StartGameHook hook);
    // The player's best prize for a song (the player records fill it); none: Star_0.
    using PrizeLookup = std::function<Prize(int32_t songId)>;
    static void SetPrizeLookup(PrizeLookup lookup);
    static bool HasPrizeLookup();
    // A row's favourite toggle (the home screen passes it to the player records).
    std::function<void(int32_t songId, bool isOn)> onToggleFavorite;

    // The list's scene objects under `parent`: a scroll view with a mask, the recycled list with
    // its three templates, the no-song label and, with `withSearch`, a search box on top.
    static SongListView* Build(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                               const std::string& name, bool withSearch);
    // Registers the row templates (once per process; Build does it).
    static void RegisterTemplates(float rowWidth);

    void Show(Data data);
    void Setup();
    void FilterSongs(const std::vector<int32_t>& includeSongs);
    void FilterSongs_BySearch(const std::vector<SongRowModel*>& filteredSongs);
    void ClearSearch();
    void RebuildCurDisplayItems(bool isContainFilter, bool resetPos);
    void AdjustSpecialItemPosition();
    void MoveToSong(int32_t songID, bool playPreview);
    engine::Task<void> PlayPreviewMp3(int displayIndex);
    SongItemView* FindCurrentRenderSong(int displayIndex) const;
    void RefreshAllSongData();
    void RefreshAllShownItem();
    void OnClickPlay(SongItemView& row);
    void OnClickPlayShort(SongItemView& row);
    void OnClickStopShort(SongItemView& row);
    void OnToggleFavorite(int32_t songId, bool isOn);
    void StartTheSongNow(SongItemView& row);
    void StartGame(std::shared_ptr<CfgSong> song, Genre genre, Difficulty difficulty);
    // The cross-promotion item: click sound, its analytics event and the cross-promotion dialog.
    void OnTouchCrossPromoItem();
    // The play button of the live row highest on screen whose world y is not above `highestY`
    // (the home tooltip's target); none without a live row there.
    engine::RectTransform* GetTutorialTargetPlayButton(float highestY) const;

    const Data& MyData() const { return _myData; }
    engine::ScrollRect* ScrollRect() const { return scrollRect.get(); }
    engine::RecycledListView* ListView() const { return _loopListView.get(); }
    const std::vector<SongRowModel*>& CurrentSongs() const { return _currentSongs; }
    const std::vector<SongRowModel*>& AllSongs() const { return _allSongs; }
    const std::vector<DisplayItem>& CurDisplayItems() const { return _curDisplayItems; }
    bool IsCompletedShow() const { return _isCompletedShow; }
    std::function<void()> OnCompletedShow;
    SongList_Search* Search() const { return _search.get(); }
    SongList_Filter* Filter() const { return _filter.get(); }
    SongListReviewMp3* Preview() const { return _reviewMp3Feature.get(); }
    bool IsNoSongLabelShown() const;

    engine::WeakRef<engine::ScrollRect> scrollRect;
    engine::WeakRef<engine::GameObject> _labelNoSong;
    engine::WeakRef<engine::RecycledListView> _loopListView;
    engine::WeakRef<SongList_Search> _search;
    engine::WeakRef<SongList_Filter> _filter;
    engine::WeakRef<SongListReviewMp3> _reviewMp3Feature;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<void> C_MakingSongList(engine::CancellationToken cancel);
    void MakeData();
    void _OnCreatedRows();
    engine::ListItem* OnGetItemByIndex(engine::RecycledListView& view, int index);
    void SetNoSongLabel(bool shown);
    Prize PrizeOf(int32_t songId) const;

    Data _myData;
    bool _hasRequest = false;
    bool _calledStart = false;
    bool _listViewInited = false;
    bool _destroyed = false;
    bool _isCompletedShow = false;
    std::vector<std::unique_ptr<SongRowModel>> _rows;
    std::vector<SongRowModel*> _allSongs;
    std::vector<DisplayItem> _allDisplayItems;
    std::vector<DisplayItem> _curDisplayItems;
    std::vector<SongRowModel*> _currentSongs;
    std::unordered_map<const SongRowModel*, DisplayItem> _itemByRow;
    engine::Vector2 _normalizedPositionBeforeFilter{0, 1};
    std::unique_ptr<engine::CancellationSource> _build;
    uint64_t _buildCount = 0;
    bool _searchShown = false;
};
