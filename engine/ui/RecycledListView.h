#pragma once
// A scrolling list of many items that only makes rows for the items in view. Rows are made
// from named item templates (engine/core/Templates.h) under the scroll view's content and
// reused as they scroll out: a row that leaves the view goes back to its template's pool and
// the next item that comes into view takes it.
//
// Put it on the object of a ScrollRect whose content and viewport are set. The item provider
// gives the row for an index: it asks NewListViewItem(templateName) for a row (a pooled one
// when there is one), fills it in and returns it, or returns null for no row.
//
//     list->AddItemTemplate("SongRow");
//     list->InitListView(songs.size(), [&](RecycledListView& view, int index) {
//         ListItem* row = view.NewListViewItem("SongRow");
//         row->GetComponent<SongRowView>()->Show(songs[index]);
//         return row;
//     });
//
// Items run from the top (TopToBottom) or from the left (LeftToRight). Row sizes along the
// scroll axis are read from each row when it is placed; items not yet seen count as the
// size of the first template.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class ListItem;
class RectTransform;
class ScrollRect;

enum class ListArrangement { TopToBottom = 0, LeftToRight = 1 };

class RecycledListView : public Component {
public:
    using ItemProvider = std::function<ListItem*(RecycledListView& view, int index)>;

    RecycledListView();

    ListArrangement arrangement = ListArrangement::TopToBottom;
    float itemSpacing = 0;  // between rows, canvas units

    // Template names (registered with Templates) this list makes rows from, in order.
    void AddItemTemplate(const std::string& templateName);
    int itemTemplateCount() const { return static_cast<int>(templates_.size()); }
    // The name of template `i`, or an empty name.
    const std::string& ItemTemplateName(int i) const;

    // Sets the item count and the provider, and shows the first rows.
    void InitListView(int itemCount, ItemProvider provider);
    bool isInitialised() const { return initialised_; }

    // A row for the provider to fill: a pooled row of that template, or a new one.
    ListItem* NewListViewItem(const std::string& templateName);

    int itemCount() const { return itemCount_; }
    // Changes the item count; with resetPosition the list goes back to its first item, else it
    // keeps its place. Rows still shown keep their content (RefreshAllShownItem redraws them).
    void SetListItemCount(int count, bool resetPosition = true);
    // Asks the provider again for every shown item (a changed row model).
    void RefreshAllShownItem();
    void RefreshItemByItemIndex(int index);
    // Scrolls so that item `index` starts `offset` units below the top (right of the left edge).
    void MovePanelToItemIndex(int index, float offset);
    // The row that shows item `index`, or null when that item is not in view.
    ListItem* GetShownItemByItemIndex(int index) const;
    int shownItemCount() const { return static_cast<int>(shown_.size()); }
    ListItem* GetShownItemByIndex(int i) const;

    // Scrolling by drag and wheel on (default) or off; a list that is off stays where it is.
    void SetScrollingEnabled(bool on);
    bool scrollingEnabled() const;

    ScrollRect* scrollRect() const;
    // The scroll distance from the first item (0 at the top or left edge).
    float scrollOffset() const;
    // Rows made since the list was created (pooled rows are not counted again).
    int createdRowCount() const { return createdRows_; }
    // Brings the shown rows in line with the scroll position now (runs every frame).
    void UpdateShownItems();

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Shown {
        int index;
        WeakRef<ListItem> item;
    };
    struct FreeRow {
        WeakRef<ListItem> item;
        int64_t sinceFrame;
        bool parked;
    };
    struct Pool {
        std::string name;
        std::vector<FreeRow> free;
        float defaultSize = -1;
    };
    Pool* FindPool(const std::string& name);
    void Recycle(ListItem* item);
    void Request(int index, Shown& slot);
    void Place(ListItem* item, int index);
    void EnsureOffsets();
    float ItemStart(int index);
    float ContentLength();
    float ViewLength() const;
    void SetScrollOffset(float offset);
    void PrepareContent();
    void ParkOrHideFreeRows();
    bool vertical() const { return arrangement == ListArrangement::TopToBottom; }

    ItemProvider provider_;
    std::vector<Pool> pools_;
    std::vector<std::string> templates_;
    std::vector<Shown> shown_;  // in index order
    std::vector<Shown> scratch_;
    std::vector<float> sizes_;
    std::vector<float> offsets_;  // item starts; offsets_[count] = total length
    bool offsetsDirty_ = true;
    int offsetsVersion_ = 0;
    int itemCount_ = 0;
    bool initialised_ = false;
    int createdRows_ = 0;
    std::vector<WeakRef<ListItem>> handedOut_;
};

}  // namespace engine
