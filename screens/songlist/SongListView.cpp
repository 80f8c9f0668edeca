/*
 * Builds a scrolling song list out of recycled rows and keeps it in step with the filter, the
 * search and the preview. Show stores a request; once Start has run, a cancellable coroutine turns
 * the records into row models, hands them to the search and fills the list view. The list view
 * then calls OnGetItemByIndex, which reads _curDisplayItems. Filter and search each replace
 * _currentSongs and have the display items rebuilt from it. Clicks in a row come back through
 * callbacks on its model and lead to the preview or to the start hook, which all lists share.
 */
#include "screens/songlist/SongListView.h"

#include <algorithm>
#include <unordered_set>

#include "base/core/MyDebug.h"
#include "base/dialogs/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecycledListView.h"
#include "engine/ui/ScrollRect.h"
#include "screens/kit/DialogKit.h"
#include "screens/songlist/FilterButton.h"
#include "screens/songlist/SongListReviewMp3.h"
#include "screens/songlist/SongList_Filter.h"
#include "screens/songlist/SongList_Search.h"
#include "shell/ShellAnalytics.h"
#include "shell/UIAudioManager.h"

using namespace engine;

namespace {

SongListView::StartGameHook& StartHook() {
    // A function-local static is created on first use, so the hook can be reached from other
    // static initialisers in whatever order they run.
    static SongListView::StartGameHook hook;
    return hook;
}
SongListView::PrizeLookup& PrizeHook() {
    static SongListView::PrizeLookup hook;
    return hook;
}
// A fresh game after Engine::Reset: no start or prize lookup until the run fills them again.
const ResetRegistrar kResetHooks([] {
    StartHook() = {};
    PrizeHook() = {};
});

RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    return DialogKit::Rect(DialogKit::Corner(name, parent, pos, size));
}

// survives Engine::Reset: the width the row templates use; the templates outlive a reset by design
float g_rowWidth = 700;

}  // namespace

void SongListView::SetStartGameHook(StartGameHook hook) {
    StartHook() = std::move(hook);
}
void SongListView::SetPrizeLookup(PrizeLookup lookup) {
    PrizeHook() = std::move(lookup);
}
bool SongListView::HasPrizeLookup() {
    return static_cast<bool>(PrizeHook());
}

void SongListView::RegisterTemplates(float rowWidth) {
    g_rowWidth = rowWidth;
    // A template is registered once per name, but its factory reads g_rowWidth when it runs. A
    // later call with another width therefore changes the rows built from then on, without a new
    // registration.
    if (!Templates::Has(kRowTemplate))
        Templates::Register(kRowTemplate, [](Transform* parent) { return SongItemView::BuildRow(parent, g_rowWidth); });
    if (!Templates::Has(kCrossPromoTemplate))
        Templates::Register(kCrossPromoTemplate, [](Transform* parent) {
            RectTransform* rt = MakeRect("CrossPromo", parent, {0, 0}, {g_rowWidth, 120});
            rt->gameObject()->AddComponent<Image>()->color = {0.35f, 0.2f, 0.4f, 1};
            rt->gameObject()->AddComponent<Button>();
            Label* l = MakeRect("Text", rt, {20, 40}, {g_rowWidth - 40, 40})->gameObject()->AddComponent<Label>();
            l->SetText("MORE GAMES");
            return rt->gameObject();
        });
    if (!Templates::Has(kFooterTemplate))
        Templates::Register(kFooterTemplate, [](Transform* parent) {
            return MakeRect("Footer", parent, {0, 0}, {g_rowWidth, 160})->gameObject();
        });
}

// Y grows upward here: with a height of 1000 and a search, the scroll area covers 0 to 920 and the
// search box 920 to 1000. Without a search, _search and _filter stay unset, which is why the
// methods below test them before use.
SongListView* SongListView::Build(Transform* parent, Vector2 pos, Vector2 size, const std::string& name,
                                  bool withSearch) {
    RegisterTemplates(size.x);
    RectTransform* root = MakeRect(name, parent, pos, size);
    const float searchHeight = withSearch ? 80.0f : 0.0f;
    RectTransform* view = MakeRect("Scroll", root, {0, 0}, {size.x, size.y - searchHeight});
    view->gameObject()->AddComponent<Image>()->color = {0.07f, 0.06f, 0.12f, 1};
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = MakeRect("Content", view, {0, 0}, {size.x, 10});
    auto* list = view->gameObject()->AddComponent<RecycledListView>();
    // The order of these three calls matters: OnGetItemByIndex fetches the footer as template
    // number 1, the second one added here.
    list->AddItemTemplate(kRowTemplate);
    list->AddItemTemplate(kFooterTemplate);
    list->AddItemTemplate(kCrossPromoTemplate);
    list->itemSpacing = 8;

    auto* self = root->gameObject()->AddComponent<SongListView>();
    self->scrollRect = scroll;
    self->_loopListView = list;
    RectTransform* noSong = MakeRect("NoSong", root, {0, size.y / 2}, {size.x, 50});
    Label* noSongText = noSong->gameObject()->AddComponent<Label>();
    noSongText->SetText("No song found");
    noSongText->alignment = TextAnchor::MiddleCenter;
    // Hidden until SetNoSongLabel finds that there is nothing to show.
    noSong->gameObject()->SetActive(false);
    self->_labelNoSong = noSong->gameObject();
    self->_reviewMp3Feature = root->gameObject()->AddComponent<SongListReviewMp3>();

    if (withSearch) {
        RectTransform* box = MakeRect("Search", root, {0, size.y - searchHeight}, {size.x, searchHeight});
        box->gameObject()->AddComponent<Image>()->color = {0.18f, 0.17f, 0.26f, 1};
        auto* search = box->gameObject()->AddComponent<SongList_Search>();
        // The box, its clear button, and the filter button at the right.
        const float filterWidth = 220;
        // The 110 covers the gaps and the clear button. At a width of 700 the field is 370 wide
        // and spans 10 to 380, the clear button 390 to 460 and the filter button 480 to 690.
        const float fieldWidth = size.x - filterWidth - 110;
        RectTransform* field = MakeRect("Input", box, {10, 10}, {fieldWidth, searchHeight - 20});
        field->gameObject()->AddComponent<Image>()->color = {0.1f, 0.1f, 0.15f, 1};
        auto* input = field->gameObject()->AddComponent<InputField>();
        Label* text =
            MakeRect("Text", field, {10, 8}, {fieldWidth - 20, searchHeight - 36})->gameObject()->AddComponent<Label>();
        text->fontSize = 28;
        input->textComponent = text;
        Label* hint =
            MakeRect("Hint", field, {10, 8}, {fieldWidth - 20, searchHeight - 36})->gameObject()->AddComponent<Label>();
        hint->fontSize = 28;
        hint->SetText("Search songs or singers");
        hint->color = {0.6f, 0.6f, 0.7f, 1};
        input->placeholder = hint;
        RectTransform* x = MakeRect("BtnX", box, {fieldWidth + 20, 10}, {70, searchHeight - 20});
        x->gameObject()->AddComponent<Image>()->color = {0.4f, 0.2f, 0.25f, 1};
        auto* btnX = x->gameObject()->AddComponent<Button>();
        Label* xText = MakeRect("Text", x, {20, 8}, {40, 40})->gameObject()->AddComponent<Label>();
        xText->SetText("X");
        x->gameObject()->SetActive(false);
        search->_songListView = self;
        search->_inputYourSearch = input;
        search->_btnX = btnX;
        // The listeners hold a plain pointer to the search component, which sits on the box that
        // is the parent of both the field and the clear button.
        input->onValueChanged.AddListener([search](const std::string&) { search->OnTypingOnSearchInput(); });
        btnX->onClick.AddListener([search] { search->OnTouchX(); });
        self->_search = search;
        auto* filter = box->gameObject()->AddComponent<SongList_Filter>();
        filter->_songListView = self;
        const Vector2 buttonSize{filterWidth - 10, searchHeight - 20};
        RectTransform* buttonRect = MakeRect("BtnFilter", box, {size.x - filterWidth, 10}, buttonSize);
        buttonRect->gameObject()->AddComponent<Image>()->color = {0.25f, 0.24f, 0.33f, 1};
        auto* filterButton = buttonRect->gameObject()->AddComponent<FilterButton>();
        RectTransform* noFilter = MakeRect("NoFilter", buttonRect, {0, 0}, buttonSize);
        Label* noFilterText = MakeRect("Text", noFilter, {0, 0}, buttonSize)->gameObject()->AddComponent<Label>();
        noFilterText->SetText("FILTER");
        noFilterText->fontSize = 26;
        noFilterText->alignment = TextAnchor::MiddleCenter;
        RectTransform* filtered = MakeRect("Filtered", buttonRect, {0, 0}, buttonSize);
        filterButton->_imageColor = filtered->gameObject()->AddComponent<Image>();
        Label* filteredText = MakeRect("Text", filtered, {0, 0}, buttonSize)->gameObject()->AddComponent<Label>();
        filteredText->fontSize = 24;
        filteredText->bold = true;
        filteredText->alignment = TextAnchor::MiddleCenter;
        filterButton->_noFilter = noFilter->gameObject();
        filterButton->_filtered = filtered->gameObject();
        filterButton->_textFilterName = filteredText;
        filterButton->SetDefaultFilter();
        auto* clickable = buttonRect->gameObject()->AddComponent<Button>();
        clickable->onClick.AddListener([filter] { filter->OnTouchFilterButton(); });
        filter->_filterButton = filterButton;
        // The new-release dot at the button's top-right corner.
        RectTransform* dot = MakeRect("FilterNotify", box, {size.x - 24, searchHeight - 24}, {14, 14});
        dot->gameObject()->AddComponent<Image>()->color = {0.95f, 0.25f, 0.3f, 1};
        dot->gameObject()->SetActive(false);
        filter->_notify = dot->gameObject();
        self->_filter = filter;
    }
    return self;
}

// Start and Show may come in either order, and the later of the two begins the build. A Show
// before Start only leaves its data and the request flag behind.
void SongListView::Start() {
    _calledStart = true;
    if (_hasRequest) Setup();
}

// The flag stops a preview that is still waiting in PlayPreviewMp3, and the cancel ends a build
// that is still waiting for its frames.
void SongListView::OnDestroy() {
    _destroyed = true;
    if (_build) _build->Cancel();
}

void SongListView::Show(Data data) {
    _myData = std::move(data);
    _hasRequest = true;
    if (_calledStart) Setup();
}

void SongListView::Setup() {
    // A new request replaces a build in progress.
    if (_build) _build->Cancel();
    _build = std::make_unique<CancellationSource>();
    // Cancelling is cooperative: a replaced build keeps running until it tests its own token, so
    // each build gets a fresh source and never shares one with its successor.
    C_MakingSongList(_build->Token()).Forget();
}

Prize SongListView::PrizeOf(int32_t songId) const {
    // Without a lookup each song counts as having reached no prize.
    return PrizeHook() ? PrizeHook()(songId) : Prize::Star_0;
}

// Fills _rows, the owner of the models. The song lists, the display items and _itemByRow hold
// plain pointers into it, so they have to be filled again whenever this has run.
void SongListView::MakeData() {
    _rows.clear();
    for (const auto& record : _myData.records) {
        // Empty records are dropped here, so the models made here have a song and the row indexes
        // have no gaps.
        if (!record) continue;
        auto row = std::make_unique<SongRowModel>();
        row->songCfg = record;
        row->state = record->IsExtra ? SongState::Extra : SongState::Collected;
        row->reachedPrize = PrizeOf(record->ID);
        _rows.push_back(std::move(row));
    }
}

Task<void> SongListView::C_MakingSongList(CancellationToken cancel) {
    co_await DelayFrame(1);
    MakeData();
    _allDisplayItems.clear();
    _itemByRow.clear();
    std::vector<SongRowModel*> models;
    models.reserve(_rows.size());
    for (size_t i = 0; i < _rows.size(); ++i) {
        SongRowModel* row = _rows[i].get();
        row->index = static_cast<int>(i);
        // The callbacks capture this view; they live in models that the view itself owns.
        row->onClickPlay = [this](SongItemView& v) { OnClickPlay(v); };
        row->onClickPlayShort = [this](SongItemView& v) { OnClickPlayShort(v); };
        row->onClickStopShort = [this](SongItemView& v) { OnClickStopShort(v); };
        row->onToggleFavorite = [this](int32_t id, bool on) { OnToggleFavorite(id, on); };
        _allDisplayItems.push_back({row, false});
        // Maps a model to its display item for RebuildCurDisplayItems. The cross promo item has no
        // model and so no entry, which is why it has to be inserted again after a rebuild.
        _itemByRow[row] = _allDisplayItems.back();
        models.push_back(row);
    }
    co_await DelayFrame(1);
    co_await DelayFrame(1);
    // A build that was replaced during the waits ends here, before it changes the build count, the
    // song lists or the list view.
    cancel.ThrowIfCancelled();
    // Rows carry this count as a tag. A new model can be allocated at the address of a freed one,
    // so comparing pointers alone could take a row from the previous build for an up-to-date one.
    ++_buildCount;
    _allSongs = models;
    _currentSongs = models;
    if (auto* s = _search.get()) {
        s->Setup(_allSongs);
        // Every song passes until a filter narrows them: the search is never left without a
        // filtered list.
        std::vector<int32_t> ids;
        ids.reserve(_allSongs.size());
        for (auto* r : _allSongs) ids.push_back(r->SongId());
        s->UpdateCurrentFilter(ids);
    }
    if (_myData.showCrossPromo) {
        // The clamp puts the promo after the last song when the list is shorter than its fixed
        // index; an insert past the end would be undefined.
        const size_t at = std::min<size_t>(_CROSS_PROMO_ITEM_INDEX, _allDisplayItems.size());
        _allDisplayItems.insert(_allDisplayItems.begin() + static_cast<std::ptrdiff_t>(at), DisplayItem{nullptr, true});
    }
    if (_myData.filterByPriority) {
        // Only the shown order is sorted; _allSongs keeps the order of the records. The display
        // items are made anew from the sorted songs, so the promo inserted above is not carried
        // over and has to be added again.
        SortByListOrder(_currentSongs);
        _curDisplayItems.clear();
        for (auto* r : _currentSongs) _curDisplayItems.push_back({r, false});
        if (_myData.showCrossPromo) AdjustSpecialItemPosition();
    } else {
        // This copy already contains the promo, so it must not be inserted a second time.
        _curDisplayItems = _allDisplayItems;
    }
    RecycledListView* list = _loopListView.get();
    if (list) {
        // The extra item is the footer. Twelve songs and the promo make 13 display items and a
        // count of 14, with the footer at index 13.
        const int count = static_cast<int>(_curDisplayItems.size()) + 1;
        if (_listViewInited) {
            list->SetListItemCount(count, false);
            list->RefreshAllShownItem();
        } else {
            // The list view is initialised once and keeps the item callback. Later builds only
            // change the count and refresh the rows. The flag also opens FilterSongs,
            // FilterSongs_BySearch and RefreshAllSongData, which do nothing before the first
            // build.
            _listViewInited = true;
            list->InitListView(count, [this](RecycledListView& v, int index) { return OnGetItemByIndex(v, index); });
        }
    }
    _OnCreatedRows();
}

void SongListView::_OnCreatedRows() {
    if (auto* f = _filter.get()) {
        f->SetSongs(_myData.records);
        // The filter is reset before the label and the first song are worked out, so both follow
        // whatever _currentSongs holds after the reset.
        f->OnSelectAFilter(Genre::None, Difficulty::None);
    }
    SetNoSongLabel(_currentSongs.empty());
    // Either the first song is previewed or the last played one is restored, not both, since one
    // preview plays at a time. An empty list takes the restore path even when a preview of the
    // first song was asked for.
    if (_myData.playMp3ReviewOf1stSong && !_currentSongs.empty())
        MoveToSong(_currentSongs.front()->SongId(), true);
    else if (auto* preview = _reviewMp3Feature.get())
        preview->RestoreLastPlayedSong(false);
    // Set before the callback, so that a listener already finds the list completed.
    _isCompletedShow = true;
    if (OnCompletedShow) OnCompletedShow();
}

ListItem* SongListView::OnGetItemByIndex(RecycledListView& view, int index) {
    const int n = static_cast<int>(_curDisplayItems.size());
    // An index equal to n is valid and means the footer; only indexes outside 0 to n give no item.
    if (index < 0 || index > n) return nullptr;
    if (index == n) return view.NewListViewItem(view.ItemTemplateName(1));
    const DisplayItem& item = _curDisplayItems[static_cast<size_t>(index)];
    if (item.IsCrossPromo) {
        ListItem* li = view.NewListViewItem(kCrossPromoTemplate);
        // A recycled promo item still has its listener. Adding one on each reuse would open the
        // dialog several times for one touch.
        if (li)
            if (auto* b = li->GetComponent<Button>(); b && b->onClick.listenerCount() == 0)
                b->onClick.AddListener([this] { OnTouchCrossPromoItem(); });
        return li;
    }
    if (!item.SongData) return nullptr;
    ListItem* li = view.NewListViewItem(kRowTemplate);
    if (!li) return nullptr;
    SongItemView* row = li->GetComponent<SongItemView>();
    if (!row) return li;
    // A recycled row that already shows this record keeps its model and look.
    if (row->data() != item.SongData || row->isDirty || static_cast<uint64_t>(li->userTag) != _buildCount) {
        // Needed when the row shows another model, is marked dirty, or was last set up under an
        // earlier build count.
        row->Setup(item.SongData);
        li->userTag = static_cast<int>(_buildCount);
    }
    // Runs for a kept row too, because RefreshAllSongData changes the model in place and the
    // pointer comparison above can't notice that.
    row->UpdateSongState();
    if (auto* preview = _reviewMp3Feature.get()) preview->UpdateViewOnly(*row);
    return li;
}

void SongListView::SetNoSongLabel(bool shown) {
    if (auto* go = _labelNoSong.get()) go->SetActive(shown);
}

bool SongListView::IsNoSongLabelShown() const {
    auto* go = _labelNoSong.get();
    return go && go->activeSelf();
}

// The IDs act as a set: their order and duplicates don't matter, and IDs that are not in this list
// are ignored. The result comes from _allSongs and is then sorted. An empty list means that no
// song matches, not that the filter is off.
void SongListView::FilterSongs(const std::vector<int32_t>& includeSongs) {
    if (!_listViewInited) return;
    RecycledListView* list = _loopListView.get();
    if (includeSongs.empty()) {
        _currentSongs.clear();
        if (auto* s = _search.get()) s->UpdateCurrentFilter({});
        SetNoSongLabel(true);
        // A count of zero leaves out the footer as well, unlike RebuildCurDisplayItems, which
        // counts one item more than it has.
        if (list) list->SetListItemCount(0, true);
        return;
    }
    SetNoSongLabel(false);
    // Has to be read before the rebuild below, which moves the list to its first item.
    if (auto* sr = scrollRect.get()) _normalizedPositionBeforeFilter = sr->normalizedPosition();
    std::unordered_set<int32_t> ids(includeSongs.begin(), includeSongs.end());
    _currentSongs.clear();
    for (auto* r : _allSongs)
        if (ids.count(r->SongId())) _currentSongs.push_back(r);
    SortByListOrder(_currentSongs);
    auto* f = _filter.get();
    // The promo is shown only in the unfiltered list. A view without a filter component counts as
    // unfiltered.
    RebuildCurDisplayItems(f && f->IsContainFilter(), true);
    // The search is told which songs pass, in the empty case above as well.
    if (auto* s = _search.get()) s->UpdateCurrentFilter(includeSongs);
}

// Shows the songs in the order given, without sorting them again. The pointers must be models of
// the current build, since RebuildCurDisplayItems drops those it can't find in _itemByRow.
void SongListView::FilterSongs_BySearch(const std::vector<SongRowModel*>& filteredSongs) {
    if (!_listViewInited) return;
    RecycledListView* list = _loopListView.get();
    if (filteredSongs.empty()) {
        if (!_currentSongs.empty() || (list && list->itemCount() > 0)) {
            // An empty list has no position worth keeping, and a search already under way has
            // saved its own.
            if (auto* sr = scrollRect.get(); sr && !_currentSongs.empty() && !_searchShown)
                _normalizedPositionBeforeFilter = sr->normalizedPosition();
        }
        _searchShown = true;
        _currentSongs.clear();
        SetNoSongLabel(true);
        if (list) list->SetListItemCount(0, true);
        return;
    }
    // One more letter that matches the same songs leaves the list and its scroll position alone.
    // If the first keystroke ends here, _searchShown stays false, and ClearSearch rightly finds
    // nothing to undo.
    if (filteredSongs == _currentSongs) return;
    SetNoSongLabel(false);
    // The position the list had before the search, kept across the keystrokes of one search.
    if (auto* sr = scrollRect.get(); sr && !_searchShown) _normalizedPositionBeforeFilter = sr->normalizedPosition();
    _searchShown = true;
    _currentSongs = filteredSongs;
    // Passing true leaves out the promo for as long as search results are shown, even with no
    // filter selected.
    RebuildCurDisplayItems(true, true);
}

void SongListView::ClearSearch() {
    const bool wasShown = _searchShown;
    _searchShown = false;
    // The search never changed the list, so its position and rows stay as they are.
    if (!wasShown) return;
    // Copied first, because FilterSongs overwrites the saved position when a filter is applied
    // again.
    const Vector2 before = _normalizedPositionBeforeFilter;
    if (auto* f = _filter.get()) {
        f->ApplyCurrentFilter();
    } else {
        // Without a filter component the full list is put back here, in the same order as the
        // build gave it.
        _currentSongs = _allSongs;
        if (_myData.filterByPriority) SortByListOrder(_currentSongs);
        SetNoSongLabel(_currentSongs.empty());
        RebuildCurDisplayItems(false, false);
    }
    // A normalized position is relative to the size of the content, so the shown items are brought
    // up to date before it is set. The second update then fetches the rows that belong to the
    // restored position.
    if (auto* list = _loopListView.get()) list->UpdateShownItems();
    if (auto* sr = scrollRect.get()) sr->SetNormalizedPosition(before);
    if (auto* list = _loopListView.get()) list->UpdateShownItems();
}

// Makes the display items from _currentSongs, in its order. The flag says whether the songs are
// narrowed down, by a filter or by a search, and true keeps the promo out.
void SongListView::RebuildCurDisplayItems(bool isContainFilter, bool resetPos) {
    _curDisplayItems.clear();
    for (auto* r : _currentSongs)
        if (auto it = _itemByRow.find(r); it != _itemByRow.end()) _curDisplayItems.push_back(it->second);
    if (!isContainFilter) AdjustSpecialItemPosition();
    RecycledListView* list = _loopListView.get();
    if (!list) return;
    list->SetListItemCount(static_cast<int>(_curDisplayItems.size()) + 1, false);
    if (resetPos) list->MovePanelToItemIndex(0, 0);
    // Rows still shown keep their old content until asked again.
    list->RefreshAllShownItem();
}

// Expects _curDisplayItems to hold songs only, as it does in both callers, which have just cleared
// and refilled it; a promo already in it would appear twice.
void SongListView::AdjustSpecialItemPosition() {
    if (!_myData.showCrossPromo) return;
    const bool has = std::any_of(_allDisplayItems.begin(), _allDisplayItems.end(),
                                 [](const DisplayItem& d) { return d.IsCrossPromo; });
    if (!has) return;
    const size_t at = std::min<size_t>(_CROSS_PROMO_ITEM_INDEX, _curDisplayItems.size());
    _curDisplayItems.insert(_curDisplayItems.begin() + static_cast<std::ptrdiff_t>(at), DisplayItem{nullptr, true});
}

// Works with display positions, in which the promo counts: the third song has index 2, or 3 if the
// promo stands before it. A song that the filter or search has hidden is not found, and nothing
// moves or plays.
void SongListView::MoveToSong(int32_t songID, bool playPreview) {
    for (size_t i = 0; i < _curDisplayItems.size(); ++i) {
        const DisplayItem& d = _curDisplayItems[i];
        if (!d.SongData || d.SongData->SongId() != songID) continue;
        if (auto* list = _loopListView.get()) list->MovePanelToItemIndex(static_cast<int>(i), 260);
        if (playPreview) PlayPreviewMp3(static_cast<int>(i)).Forget();
        return;
    }
}

// Takes an index and not a row, because rows are recycled and the wanted one may not be shown
// until the scroll has taken effect. The row is looked up after the wait; if none shows that index
// by then, nothing plays.
Task<void> SongListView::PlayPreviewMp3(int displayIndex) {
    CancellationToken life(this);
    co_await Delay(0.15f);
    if (_destroyed || life.IsCancelled()) co_return;
    if (SongItemView* row = FindCurrentRenderSong(displayIndex))
        if (auto* preview = _reviewMp3Feature.get()) preview->PlayPreviewMp3(*row);
}

SongItemView* SongListView::FindCurrentRenderSong(int displayIndex) const {
    if (displayIndex < 0) return nullptr;
    RecycledListView* list = _loopListView.get();
    if (!list) return nullptr;
    ListItem* li = list->GetShownItemByItemIndex(displayIndex);
    if (!li || !li->gameObject()->activeSelf()) return nullptr;
    SongItemView* row = li->GetComponent<SongItemView>();
    // The footer and the promo have no SongItemView, so their indexes give null, as does an index
    // that is not shown now.
    return row && row->data() ? row : nullptr;
}

// Changes the models in place, so the pointers in the song lists and display items stay valid and
// the filter and scroll position are kept. The state follows the same rule as in MakeData.
void SongListView::RefreshAllSongData() {
    if (!_listViewInited) return;
    for (auto& r : _rows) {
        r->state = r->songCfg && r->songCfg->IsExtra ? SongState::Extra : SongState::Collected;
        r->reachedPrize = PrizeOf(r->SongId());
    }
    RefreshAllShownItem();
}

void SongListView::RefreshAllShownItem() {
    if (auto* list = _loopListView.get()) list->RefreshAllShownItem();
}

void SongListView::OnClickPlay(SongItemView& row) {
    if (_myData.onTouchPlay && row.data() && row.data()->songCfg)
        _myData.onTouchPlay(*row.data()->songCfg, row.Index());
    // The request's own callback has run by now, so it hears of the touch before the preview stops
    // and the start hook is called.
    StartTheSongNow(row);
}

void SongListView::OnClickPlayShort(SongItemView& row) {
    if (auto* preview = _reviewMp3Feature.get()) preview->PlayPreviewMp3(row);
}

void SongListView::OnClickStopShort(SongItemView& row) {
    if (auto* preview = _reviewMp3Feature.get()) preview->OnClickStopShort(row);
}

void SongListView::OnToggleFavorite(int32_t songId, bool isOn) {
    if (onToggleFavorite) onToggleFavorite(songId, isOn);
}

// Works out where the song was picked from. A running search wins over a filter: a song found by
// searching within a genre is passed on as Genre::Search with no difficulty. With neither, both
// values stay None.
void SongListView::StartTheSongNow(SongItemView& row) {
    if (!row.data() || !row.data()->songCfg) return;
    Genre genre = Genre::None;
    Difficulty difficulty = Difficulty::None;
    auto* f = _filter.get();
    if (auto* s = _search.get(); f && s && s->IsSearching()) {
        genre = Genre::Search;
    } else if (f && f->IsContainFilter()) {
        genre = f->SelectingGenre();
        difficulty = f->SelectingDifficulty();
    }
    StartGame(row.data()->songCfg, genre, difficulty);
}

void SongListView::StartGame(std::shared_ptr<CfgSong> song, Genre genre, Difficulty difficulty) {
    // The preview stops first, even when no hook is set and no game follows.
    if (auto* preview = _reviewMp3Feature.get()) preview->StopAll();
    if (StartHook())
        StartHook()(song, genre, difficulty);
    else
        MyDebug::Log("song list: no game start hook set; song " + std::to_string(song ? song->ID : -1) +
                     " not started");
}

void SongListView::OnTouchCrossPromoItem() {
    // The click sound is optional; the event and the dialog don't depend on the audio manager.
    if (UIAudioManager::IsInstanceValid()) UIAudioManager::Instance()->PlayClick();
    ShellAnalytics::Get().Event("touch_cross_promo_item");
    UIManager::ShowDialog(UIDialogName::DialogCrossPromo);
}

// Finds the topmost row whose position is not above highestY and returns its play button, or null
// if there is none. With highestY at 900 and rows at 1000, 850 and 700, the row at 850 is chosen.
RectTransform* SongListView::GetTutorialTargetPlayButton(float highestY) const {
    // The rows the list shows now (the recycled list parks its spare row objects far away).
    RecycledListView* list = _loopListView.get();
    if (!list) return nullptr;
    SongItemView* best = nullptr;
    float bestY = 0;
    for (int i = 0; i < list->shownItemCount(); ++i) {
        ListItem* item = list->GetShownItemByIndex(i);
        if (!item || !item->gameObject()->activeInHierarchy()) continue;
        SongItemView* row = item->GetComponent<SongItemView>();
        // Skips the footer and the promo, which have no song row, and rows without a model.
        if (!row || !row->data()) continue;
        const float y = item->transform()->position().y;
        if (y > highestY) continue;
        if (!best || y > bestY) {
            best = row;
            bestY = y;
        }
    }
    return best ? best->GetTutorialTargetPlayButton() : nullptr;
}
