#pragma once
// A list of callbacks with ids, called in (order, id) order, safe to change while it runs.
//
// A callback added while the list is being invoked joins after that invocation (it is not
// called for the event in flight); one removed while the list is being invoked is not called
// any more, not even for the event in flight. Invoking allocates nothing, so per-frame hooks
// can live in one. Main thread only (like the message dispatcher it mirrors).
#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

template <typename... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    // Returns an id (never 0) for Remove. Lower `order` runs first; equal orders by id.
    int Add(Callback callback, int order = 0) {
        const int id = nextId_++;
        AddAs(id, std::move(callback), order);
        return id;
    }
    // With an id the caller hands out (several lists sharing one id space). Ids must be unique
    // within the list and above 0.
    void AddAs(int id, Callback callback, int order = 0) {
        Entry e{id, order, std::move(callback), false};
        if (depth_ > 0) {
            pending_.push_back(std::move(e));
        } else {
            Insert(std::move(e));
        }
    }

    // False when no live callback has that id.
    bool Remove(int id) {
        for (auto& e : entries_) {
            if (e.id == id && !e.removed) {
                e.removed = true;
                if (depth_ > 0) {
                    dirty_ = true;
                } else {
                    Compact();
                }
                return true;
            }
        }
        for (auto it = pending_.begin(); it != pending_.end(); ++it) {
            if (it->id == id) {
                pending_.erase(it);
                return true;
            }
        }
        return false;
    }

    void Invoke(Args... args) {
        ++depth_;
        struct Leave {
            CallbackList* list;
            ~Leave() {
                // The usual frame: nothing came or went, and nothing is to settle.
                if (--list->depth_ == 0 && (list->dirty_ || !list->pending_.empty())) list->Settle();
            }
        } leave{this};
        // By index: entries never move while the list is being invoked.
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            Entry& e = entries_[i];
            if (!e.removed && e.fn) e.fn(args...);
        }
    }

    // Drops every callback (those of an invocation in flight are not called any more).
    void Clear() {
        pending_.clear();
        if (depth_ > 0) {
            for (auto& e : entries_) e.removed = true;
            dirty_ = true;
        } else {
            entries_.clear();
        }
    }

    size_t size() const {
        size_t n = pending_.size();
        for (const auto& e : entries_) n += e.removed ? 0 : 1;
        return n;
    }
    bool empty() const { return size() == 0; }

private:
    struct Entry {
        int id;
        int order;
        Callback fn;
        bool removed;
    };

    void Insert(Entry e) {
        auto at = std::upper_bound(entries_.begin(), entries_.end(), e, [](const Entry& a, const Entry& b) {
            return a.order != b.order ? a.order < b.order : a.id < b.id;
        });
        entries_.insert(at, std::move(e));
    }
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }
    void Settle() {
        if (dirty_) Compact();
        dirty_ = false;
        std::vector<Entry> added;
        added.swap(pending_);
        for (auto& e : added) Insert(std::move(e));
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    int depth_ = 0;
    bool dirty_ = false;
    int nextId_ = 1;
};

}  // namespace engine
