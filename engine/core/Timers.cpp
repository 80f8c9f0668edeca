#include "engine/core/Timers.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/Await.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr double kTimeEpsilon = 1e-6;  // see the same allowance for waits in Await.cpp

struct Key {
    const void* target;
    std::string id;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    size_t operator()(const Key& k) const {
        return std::hash<std::string>{}(k.id) ^ (std::hash<const void*>{}(k.target) * 0x9e3779b97f4a7c15ull);
    }
};

struct Record {
    Key key;
    std::function<void()> action;
    const Object* owner;
    std::shared_ptr<detail::Life> ownerLife;
    std::shared_ptr<detail::Life> targetLife;
    double due;
    TimerClock clock;

    bool Live() const { return (!owner || (ownerLife && ownerLife->alive)) && (!targetLife || targetLife->alive); }
};

// Heap entries are never updated: a cancelled or replaced timer leaves its entry behind and
// the entry is skipped when it comes up (or dropped when the heaps are rebuilt).
struct HeapEntry {
    double due;
    uint64_t id;  // rising with each Set: equal due times run in setting order
};

bool Later(const HeapEntry& a, const HeapEntry& b) {
    return a.due != b.due ? a.due > b.due : a.id > b.id;
}

struct State {
    std::unordered_map<uint64_t, Record> records;
    std::unordered_map<Key, uint64_t, KeyHash> byKey;
    std::vector<HeapEntry> heaps[2];  // by TimerClock
    uint64_t nextId = 1;
};

State& S() {
    static State* state = new State();  // never destroyed: actions may capture anything
    return *state;
}

// The identity of a keyed function timer; apart from method identities by its first byte.
std::string KeyedId(std::string_view key) {
    std::string id;
    id.reserve(key.size() + 1);
    id.push_back('\x02');
    id.append(key);
    return id;
}

double Now(TimerClock clock) {
    return clock == TimerClock::Scaled ? Time::timeAsDouble() : Time::unscaledTimeAsDouble();
}

void Erase(State& s, std::unordered_map<uint64_t, Record>::iterator it) {
    auto k = s.byKey.find(it->second.key);
    if (k != s.byKey.end() && k->second == it->first) s.byKey.erase(k);
    s.records.erase(it);
}

// Keeps stale entries from piling up when timers are replaced or cancelled often, and lets
// the timers of owners that are gone go before they come due.
void RebuildHeapsIfStale(State& s) {
    size_t entries = s.heaps[0].size() + s.heaps[1].size();
    if (entries < 64 || entries <= 2 * s.records.size()) return;
    for (auto it = s.records.begin(); it != s.records.end();) {
        auto next = std::next(it);
        if (!it->second.Live()) Erase(s, it);
        it = next;
    }
    for (auto& heap : s.heaps) heap.clear();
    for (auto& [id, r] : s.records) s.heaps[static_cast<int>(r.clock)].push_back({r.due, id});
    for (auto& heap : s.heaps) std::make_heap(heap.begin(), heap.end(), Later);
}

}  // namespace

bool Timers::Set(const Object* owner, float seconds, const void* target, std::string_view key,
                 std::function<void()> action, TimerClock clock) {
    if (!action) return false;
    return SetImpl(owner, seconds, target, KeyedId(key), std::move(action), nullptr, clock);
}

bool Timers::SetImpl(const Object* owner, float seconds, const void* target, std::string id,
                     std::function<void()> action, std::shared_ptr<detail::Life> targetLife, TimerClock clock) {
    if (!(seconds > 0.0f)) return false;  // also refuses NaN
    if (owner && !owner->IsAlive()) return false;
    if (targetLife && !targetLife->alive) return false;
    State& s = S();
    Key key{target, std::move(id)};
    if (auto k = s.byKey.find(key); k != s.byKey.end()) {
        auto old = s.records.find(k->second);
        if (old != s.records.end()) Erase(s, old);
    }
    const uint64_t timerId = s.nextId++;
    const double due = Now(clock) + seconds;
    s.byKey[key] = timerId;
    s.records.emplace(timerId, Record{std::move(key), std::move(action), owner, owner ? owner->life() : nullptr,
                                      std::move(targetLife), due, clock});
    auto& heap = s.heaps[static_cast<int>(clock)];
    heap.push_back({due, timerId});
    std::push_heap(heap.begin(), heap.end(), Later);
    RebuildHeapsIfStale(s);
    return true;
}

bool Timers::Cancel(const void* target, std::string_view key) {
    return CancelImpl(target, KeyedId(key));
}

bool Timers::CancelImpl(const void* target, const std::string& id) {
    State& s = S();
    auto k = s.byKey.find(Key{target, id});
    if (k == s.byKey.end()) return false;
    auto it = s.records.find(k->second);
    if (it == s.records.end()) {
        s.byKey.erase(k);
        return false;
    }
    const bool live = it->second.Live();
    Erase(s, it);
    return live;
}

bool Timers::IsPending(const void* target, std::string_view key) {
    return IsPendingImpl(target, KeyedId(key));
}

bool Timers::IsPendingImpl(const void* target, const std::string& id) {
    State& s = S();
    auto k = s.byKey.find(Key{target, id});
    if (k == s.byKey.end()) return false;
    auto it = s.records.find(k->second);
    return it != s.records.end() && it->second.Live();
}

void Timers::CancelAll(const Object* owner) {
    if (!owner) return;
    State& s = S();
    for (auto it = s.records.begin(); it != s.records.end();) {
        auto next = std::next(it);
        if (it->second.owner == owner) Erase(s, it);
        it = next;
    }
}

size_t Timers::PendingCount() {
    const auto& records = S().records;
    return static_cast<size_t>(
        std::count_if(records.begin(), records.end(), [](const auto& entry) { return entry.second.Live(); }));
}

void Timers::Tick() {
    State& s = S();
    // The usual frame: no timer is due on either clock.
    if ((s.heaps[0].empty() || s.heaps[0].front().due > Now(TimerClock::Scaled) + kTimeEpsilon) &&
        (s.heaps[1].empty() || s.heaps[1].front().due > Now(TimerClock::Unscaled) + kTimeEpsilon))
        return;
    std::vector<uint64_t> due;
    for (int c = 0; c < 2; ++c) {
        auto& heap = s.heaps[c];
        const double now = Now(static_cast<TimerClock>(c)) + kTimeEpsilon;
        while (!heap.empty() && heap.front().due <= now) {
            std::pop_heap(heap.begin(), heap.end(), Later);
            if (s.records.count(heap.back().id)) due.push_back(heap.back().id);
            heap.pop_back();
        }
    }
    // Looked up again one by one: an action may cancel or replace a timer that is also due.
    for (uint64_t id : due) {
        auto it = s.records.find(id);
        if (it == s.records.end()) continue;
        const bool live = it->second.Live();
        std::function<void()> action = std::move(it->second.action);
        Erase(s, it);
        if (!live) continue;  // its owner or target is gone
        try {
            action();
        } catch (...) {
            Log::Error("timer action failed: " + detail::ExceptionText(std::current_exception()));
        }
    }
}

void Timers::Reset() {
    State& s = S();
    s.records.clear();
    s.byKey.clear();
    for (auto& heap : s.heaps) heap.clear();
}

}  // namespace engine
