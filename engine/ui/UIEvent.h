#pragma once
// A listener list for widget events (click, value changed, drag). Listeners may add or remove
// listeners while the event runs; removed ones are skipped and dropped after the run.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent&) = delete;
    UIEvent& operator=(const UIEvent&) = delete;
    // A listener may destroy the widget that owns this event (a button that closes its
    // dialog at once): the running Invoke sees it and stops.
    ~UIEvent() {
        if (destroyed_) *destroyed_ = true;
    }

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({++nextId_, std::move(listener)});
        return nextId_;
    }
    void RemoveListener(int id) {
        for (auto& e : listeners_)
            if (e.id == id) e.fn = nullptr;
        if (depth_ == 0) Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : listeners_) e.fn = nullptr;
        if (depth_ == 0) Compact();
    }
    int listenerCount() const {
        int n = 0;
        for (auto& e : listeners_) n += e.fn ? 1 : 0;
        return n;
    }
    void Invoke(Args... args) {
        bool destroyed = false;
        bool* outer = destroyed_;
        destroyed_ = &destroyed;
        ++depth_;
        // Listeners added during the run are not called until the next Invoke.
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
            if (listeners_[i].fn) listeners_[i].fn(args...);
            if (destroyed) {
                if (outer) *outer = true;
                return;
            }
        }
        destroyed_ = outer;
        if (--depth_ == 0) Compact();
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    void Compact() {
        std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
    }
    std::vector<Entry> listeners_;
    int nextId_ = 0;
    int depth_ = 0;
    bool* destroyed_ = nullptr;
};

}  // namespace engine
