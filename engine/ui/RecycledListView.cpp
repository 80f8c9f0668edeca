/*
 * Keeps row objects for the items in view and reuses them as the list scrolls. LateUpdate runs
 * UpdateShownItems, which turns item sizes into running start positions, finds the visible index
 * range by binary search, pools the rows that left it and asks the provider for the ones that
 * entered. Sizes are learnt from the rows themselves, so a new row can shift the items after it;
 * offsetsDirty_ and offsetsVersion_ carry that news back to the layout loop. InitListView has to
 * run first, since until then UpdateShownItems does nothing.
 */
#include "engine/ui/RecycledListView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {
constexpr float kFallbackItemSize = 100.0f;
// A free row stays active, parked out of sight, for this many frames before it is hidden: a
// list in motion keeps needing one row more or less, and switching a row's object on and off
// every few frames costs far more than leaving it parked.
constexpr int64_t kParkFrames = 60;
constexpr float kParkDistance = 1.0e6f;
// Has static lifetime, so ItemTemplateName can return it by reference for an index out of range.
const std::string kNoName;
}  // namespace

RecycledListView::RecycledListView() {
    SetExecutionOrder(100);  // after the scroll view has moved its content
    pools_.reserve(16);
    shown_.reserve(64);
    scratch_.reserve(64);
    handedOut_.reserve(8);
}

void RecycledListView::AddItemTemplate(const std::string& name) {
    // A repeated name is ignored. Order matters: the first template supplies the assumed size of
    // items not yet measured.
    if (std::find(templates_.begin(), templates_.end(), name) == templates_.end()) templates_.push_back(name);
    FindPool(name);
}

const std::string& RecycledListView::ItemTemplateName(int i) const {
    return i >= 0 && i < itemTemplateCount() ? templates_[static_cast<size_t>(i)] : kNoName;
}

RecycledListView::Pool* RecycledListView::FindPool(const std::string& name) {
    for (auto& p : pools_)
        if (p.name == name) return &p;
    // Growing pools_ may move its elements, so a Pool pointer should not be kept across a call
    // that can add another name.
    pools_.push_back({name, {}, -1});
    pools_.back().free.reserve(32);
    return &pools_.back();
}

ScrollRect* RecycledListView::scrollRect() const {
    return GetComponent<ScrollRect>();
}

// Sets the geometry that the offset arithmetic relies on: with the pivot at the top left, the
// content grows down or right from its start as its length changes. A zero size delta across the
// scroll axis makes it as wide (or high) as its parent.
void RecycledListView::PrepareContent() {
    ScrollRect* sr = scrollRect();
    RectTransform* content = sr ? sr->content.get() : nullptr;
    if (!content) return;
    sr->horizontal = !vertical();
    sr->vertical = vertical();
    content->SetPivot({0, 1});
    if (vertical()) {
        content->SetAnchors({0, 1}, {1, 1});
        content->SetSizeDelta({0, content->sizeDelta().y});
    } else {
        content->SetAnchors({0, 0}, {0, 1});
        content->SetSizeDelta({content->sizeDelta().x, 0});
    }
}

void RecycledListView::InitListView(int itemCount, ItemProvider provider) {
    provider_ = std::move(provider);
    // Must be set before SetListItemCount, whose call to UpdateShownItems returns early otherwise.
    initialised_ = true;
    PrepareContent();
    SetListItemCount(itemCount, true);
}

float RecycledListView::scrollOffset() const {
    ScrollRect* sr = scrollRect();
    RectTransform* content = sr ? sr->content.get() : nullptr;
    if (!content) return 0;
    // Scrolling forward moves the content up (positive y) or left (negative x), hence the sign
    // change for horizontal lists.
    return vertical() ? content->anchoredPosition().y : -content->anchoredPosition().x;
}

void RecycledListView::SetScrollOffset(float offset) {
    ScrollRect* sr = scrollRect();
    RectTransform* content = sr ? sr->content.get() : nullptr;
    if (!content) return;
    Vector2 ap = content->anchoredPosition();
    if (vertical())
        ap.y = offset;
    else
        ap.x = -offset;
    content->SetAnchoredPosition(ap);
}

float RecycledListView::ViewLength() const {
    ScrollRect* sr = scrollRect();
    RectTransform* view = sr ? sr->viewRect() : nullptr;
    if (!view) return 0;
    return vertical() ? view->rect().height : view->rect().width;
}

// Rebuilds the running starts when a size or the count has changed. Sizes 50, unknown and 30 with
// fallback 100 and spacing 10 give starts 0, 60 and 170 and a total of 200; no spacing follows the
// last item.
void RecycledListView::EnsureOffsets() {
    if (!offsetsDirty_ && offsets_.size() == static_cast<size_t>(itemCount_) + 1) return;
    float fallback = kFallbackItemSize;
    if (!templates_.empty())
        if (Pool* p = FindPool(templates_.front()); p->defaultSize > 0) fallback = p->defaultSize;
    offsets_.resize(static_cast<size_t>(itemCount_) + 1);
    float pos = 0;
    for (int i = 0; i < itemCount_; ++i) {
        offsets_[static_cast<size_t>(i)] = pos;
        float s = sizes_[static_cast<size_t>(i)];
        pos += (s >= 0 ? s : fallback) + (i + 1 < itemCount_ ? itemSpacing : 0);
    }
    offsets_[static_cast<size_t>(itemCount_)] = pos;
    offsetsDirty_ = false;
    // UpdateShownItems compares this number to learn whether positions changed while it was
    // placing rows.
    ++offsetsVersion_;
}

float RecycledListView::ItemStart(int index) {
    EnsureOffsets();
    // An index equal to the count is allowed and gives the total length.
    return offsets_[static_cast<size_t>(Mathf::Clamp(index, 0, itemCount_))];
}

float RecycledListView::ContentLength() {
    EnsureOffsets();
    return offsets_.back();
}

ListItem* RecycledListView::NewListViewItem(const std::string& name) {
    ScrollRect* sr = scrollRect();
    RectTransform* content = sr ? sr->content.get() : nullptr;
    Pool* pool = FindPool(name);
    ListItem* item = nullptr;
    // Takes the most recently freed row first. Entries whose row has since been destroyed give
    // null and are dropped on the way.
    while (!pool->free.empty() && !item) {
        item = pool->free.back().item.get();
        pool->free.pop_back();
    }
    if (!item) {
        GameObject* go = Templates::Instantiate(name, content);
        if (!go) {
            Log::Error("List view: no item template \"" + name + "\"");
            return nullptr;
        }
        item = go->GetComponent<ListItem>();
        if (!item) item = go->AddComponent<ListItem>();
        item->templateName_ = name;
        item->listView_ = this;
        ++createdRows_;
        // The first row made from a template sets its default size. That can change the fallback
        // for unmeasured items, so the starts are recomputed.
        if (pool->defaultSize < 0)
            if (RectTransform* rt = item->rectTransform()) {
                pool->defaultSize = vertical() ? rt->rect().height : rt->rect().width;
                offsetsDirty_ = true;
            }
    }
    if (!item->gameObject()->activeSelf()) item->gameObject()->SetActive(true);
    // Remembered so that Request can reclaim rows the provider took but did not return.
    handedOut_.emplace_back(item);
    return item;
}

void RecycledListView::Recycle(ListItem* item) {
    if (!item) return;
    item->itemIndex_ = -1;
    Pool* pool = FindPool(item->templateName_);
    // A row listed twice in its pool could later be handed out for two items at once.
    for (auto& f : pool->free)
        if (f.item.get() == item) return;
    // The frame number starts the countdown to hiding. The row stays where it is until
    // ParkOrHideFreeRows moves it, so reuse within the same update costs no extra move.
    pool->free.push_back({item, Time::frameCount(), false});
}

void RecycledListView::Place(ListItem* item, int index) {
    RectTransform* rt = item->rectTransform();
    if (!rt) return;
    Vector2 pivot = rt->pivot();
    float start = ItemStart(index);
    if (vertical()) {
        // The height is read before the anchors change, because the size delta means something
        // else under the old anchors.
        float h = rt->rect().height;
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetSizeDelta({0, h});
        // Converts the item's start into a pivot position: start 200, height 100 and pivot y 0.5
        // give -250, which puts the top edge at -200.
        rt->SetAnchoredPosition({0, -start - (1 - pivot.y) * h});
    } else {
        float w = rt->rect().width;
        rt->SetAnchors({0, 0}, {0, 1});
        rt->SetSizeDelta({w, 0});
        rt->SetAnchoredPosition({start + pivot.x * w, 0});
    }
}

void RecycledListView::Request(int index, Shown& slot) {
    slot.index = index;
    // The slot keeps its index even when no row results, so an item without a row is not asked for
    // again on each update while it stays in view.
    slot.item.reset();
    if (!provider_) return;
    // Rows taken outside a provider call are also recorded here; clearing first keeps them from
    // being recycled below.
    handedOut_.clear();
    ListItem* item = provider_(*this, index);
    // Rows handed out but not returned go straight back to their pools.
    for (auto& w : handedOut_)
        if (ListItem* h = w.get(); h && h != item) Recycle(h);
    handedOut_.clear();
    if (!item || !item->IsAlive()) return;
    ScrollRect* sr = scrollRect();
    RectTransform* content = sr ? sr->content.get() : nullptr;
    if (content && item->transform()->parent() != content) item->transform()->SetParent(content, false);
    if (!item->gameObject()->activeSelf()) item->gameObject()->SetActive(true);
    item->itemIndex_ = index;
    item->listView_ = this;
    slot.item = item;
    if (RectTransform* rt = item->rectTransform()) {
        float size = vertical() ? rt->rect().height : rt->rect().width;
        float& known = sizes_[static_cast<size_t>(index)];
        // A changed size marks the starts dirty, and Place below rebuilds them through ItemStart,
        // so rows placed later in this pass already use the new positions.
        if (known != size) {
            known = size;
            offsetsDirty_ = true;
        }
    }
    Place(item, index);
}

void RecycledListView::UpdateShownItems() {
    if (!initialised_) return;
    ScrollRect* sr = scrollRect();
    RectTransform* content = sr ? sr->content.get() : nullptr;
    if (!content) return;
    // New rows may change the sizes and with them the visible range, so the layout repeats until
    // the version holds still, for three passes at most.
    for (int pass = 0; pass < 3; ++pass) {
        float length = ContentLength();
        const int version = offsetsVersion_;
        if (std::fabs((vertical() ? content->rect().height : content->rect().width) - length) > 0.001f)
            content->SetSizeWithCurrentAnchors(vertical() ? 1 : 0, length);
        float start = scrollOffset();
        float end = start + ViewLength();
        // This empty range serves a list without items: all shown rows are recycled and the fill
        // loop does not run.
        int first = 0, last = -1;
        if (itemCount_ > 0) {
            // First item whose end is past the view's start; last whose start is before its end.
            auto b = offsets_.begin();
            // With starts 0, 60 and 170, a scroll offset of 65 and a view of 110, the first start
            // above 65 is item 2, so first is 1; no start reaches 175, so last is 2. Clamping
            // keeps at least one item when the content is pulled past an edge.
            first = static_cast<int>(std::upper_bound(b, b + itemCount_, start) - b) - 1;
            first = Mathf::Clamp(first, 0, itemCount_ - 1);
            last = static_cast<int>(std::lower_bound(b, b + itemCount_, end) - b) - 1;
            last = Mathf::Clamp(last, first, itemCount_ - 1);
        }
        scratch_.clear();
        // Rows that left are recycled before new ones are requested, so the provider can get them
        // back in this same pass.
        for (auto& s : shown_) {
            if (s.index < first || s.index > last || s.index >= itemCount_)
                Recycle(s.item.get());
            else
                scratch_.push_back(s);
        }
        shown_.clear();
        size_t k = 0;
        for (int i = first; i <= last; ++i) {
            // Kept slots are in ascending index order, so one cursor is enough to merge them. They
            // are placed again because their starts may have moved.
            if (k < scratch_.size() && scratch_[k].index == i) {
                shown_.push_back(scratch_[k++]);
                if (ListItem* it = shown_.back().item.get()) Place(it, i);
                continue;
            }
            shown_.push_back({i, {}});
            Request(i, shown_.back());
        }
        // A row turned out another size than assumed: lay the shown rows out again.
        EnsureOffsets();
        if (offsetsVersion_ == version) break;
    }
    ParkOrHideFreeRows();
}

void RecycledListView::ParkOrHideFreeRows() {
    const int64_t now = Time::frameCount();
    for (auto& p : pools_)
        for (auto& f : p.free) {
            ListItem* it = f.item.get();
            if (!it || !it->gameObject()->activeSelf()) continue;
            // A row freed at frame 100 can be hidden from frame 160 on; before that it is moved
            // out of sight once, with parked preventing repeated writes.
            if (now - f.sinceFrame >= kParkFrames) {
                it->gameObject()->SetActive(false);
            } else if (!f.parked) {
                f.parked = true;
                if (RectTransform* rt = it->rectTransform())
                    rt->SetAnchoredPosition(vertical() ? Vector2{0, kParkDistance} : Vector2{-kParkDistance, 0});
            }
        }
}

void RecycledListView::SetListItemCount(int count, bool resetPosition) {
    count = std::max(0, count);
    itemCount_ = count;
    // Sizes already measured survive for the remaining indices, and added items start at -1,
    // meaning unknown.
    sizes_.resize(static_cast<size_t>(count), -1.0f);
    offsetsDirty_ = true;
    if (resetPosition) {
        SetScrollOffset(0);
        if (ScrollRect* sr = scrollRect()) sr->StopMovement();
    }
    UpdateShownItems();
}

void RecycledListView::RefreshAllShownItem() {
    for (auto& s : shown_) {
        // Recycling just before the request puts the row at the end of its pool, so a provider
        // asking for the same template gets that same row back.
        Recycle(s.item.get());
        Request(s.index, s);
    }
    UpdateShownItems();
}

void RecycledListView::RefreshItemByItemIndex(int index) {
    for (auto& s : shown_)
        if (s.index == index) {
            Recycle(s.item.get());
            Request(s.index, s);
        }
    UpdateShownItems();
}

void RecycledListView::MovePanelToItemIndex(int index, float offset) {
    if (itemCount_ <= 0) return;
    index = Mathf::Clamp(index, 0, itemCount_ - 1);
    if (ScrollRect* sr = scrollRect()) sr->StopMovement();
    // The first pass brings the target's neighbourhood into view and measures it, which can move
    // the item's start; the second scrolls to the corrected place. The offset is capped at the end
    // of the content: length 200 in a view of 110 stops at 90, even for an item starting at 170.
    for (int pass = 0; pass < 2; ++pass) {
        float maxOffset = std::max(0.0f, ContentLength() - ViewLength());
        SetScrollOffset(Mathf::Clamp(ItemStart(index) - offset, 0.0f, maxOffset));
        UpdateShownItems();
    }
}

ListItem* RecycledListView::GetShownItemByItemIndex(int index) const {
    for (auto& s : shown_)
        if (s.index == index) return s.item.get();
    return nullptr;
}

ListItem* RecycledListView::GetShownItemByIndex(int i) const {
    return i >= 0 && i < shownItemCount() ? shown_[static_cast<size_t>(i)].item.get() : nullptr;
}

void RecycledListView::SetScrollingEnabled(bool on) {
    if (ScrollRect* sr = scrollRect()) {
        sr->StopMovement();
        sr->SetEnabled(on);
    }
}

bool RecycledListView::scrollingEnabled() const {
    ScrollRect* sr = scrollRect();
    return sr && sr->enabled();
}

void RecycledListView::LateUpdate() {
    UpdateShownItems();
}

void RecycledListView::OnDestroy() {
    // Releases whatever the provider captured; Request produces no rows from then on.
    provider_ = nullptr;
}

}  // namespace engine
