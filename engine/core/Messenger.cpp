#include "engine/core/Messenger.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Await.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr double kTimeEpsilon = 1e-6;  // see the same allowance for waits in Await.cpp

struct Entry {
    Messenger::Token token;
    Messenger::Listener listener;
    const Object* owner;
    std::shared_ptr<detail::Life> life;  // set when the listener has an owner
    bool removed = false;
};

// The listeners of one id. Entries are boxed so that a listener running while another is
// added stays where it is; removed entries are erased only once no delivery runs over them.
struct Channel {
    std::vector<std::unique_ptr<Entry>> entries;
    int depth = 0;
    bool dirty = false;

    void Compact() {
        if (depth > 0 || !dirty) return;
        std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->removed; });
        dirty = false;
    }
};

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Delayed {
    double due;
    uint64_t sequence;
    std::string id;
    std::any payload;
};

// Earliest due first, then in sending order.
bool Later(const Delayed& a, const Delayed& b) {
    return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
}

struct State {
    std::unordered_map<std::string, std::shared_ptr<Channel>, StringHash, std::equal_to<>> channels;
    std::vector<Delayed> delayed;  // a min-heap by Later
    Messenger::Token nextToken = 1;
    uint64_t nextSequence = 1;
    uint64_t generation = 0;  // bumped by Reset
};

State& S() {
    static State* state = new State();  // never destroyed: listeners may run at exit
    return *state;
}

bool Hears(const Entry& e) {
    return !e.removed && (!e.owner || (e.life && e.life->alive));
}

void Deliver(std::string_view id, const std::any& payload) {
    auto& channels = S().channels;
    auto it = channels.find(id);
    if (it == channels.end()) return;
    // Held here so that a listener that resets the dispatcher does not free it under us.
    std::shared_ptr<Channel> channel = it->second;
    ++channel->depth;
    const size_t count = channel->entries.size();  // listeners added now wait for the next send
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *channel->entries[i];
        if (e.removed) continue;
        if (!Hears(e)) {
            e.removed = true;
            channel->dirty = true;
            continue;
        }
        try {
            e.listener(payload);
        } catch (...) {
            Log::Error("listener of message \"" + std::string(id) +
                       "\" failed: " + detail::ExceptionText(std::current_exception()));
        }
    }
    --channel->depth;
    channel->Compact();
}

Messenger::Token Add(std::string_view id, const Object* owner, Messenger::Listener listener) {
    if (!listener) return 0;
    auto& channels = S().channels;
    auto it = channels.find(id);
    if (it == channels.end()) it = channels.emplace(std::string(id), std::make_shared<Channel>()).first;
    auto entry = std::make_unique<Entry>();
    entry->token = S().nextToken++;
    entry->listener = std::move(listener);
    entry->owner = owner;
    if (owner) entry->life = owner->life();
    Messenger::Token token = entry->token;
    it->second->entries.push_back(std::move(entry));
    return token;
}

}  // namespace

void Messenger::Send(std::string_view id, std::any payload, float delay) {
    if (delay > 0.0f) {
        auto& heap = S().delayed;
        heap.push_back({Time::timeAsDouble() + delay, S().nextSequence++, std::string(id), std::move(payload)});
        std::push_heap(heap.begin(), heap.end(), Later);
        return;
    }
    Deliver(id, payload);
}

Messenger::Token Messenger::AddListener(std::string_view id, Listener listener) {
    return Add(id, nullptr, std::move(listener));
}

Messenger::Token Messenger::AddListener(std::string_view id, const Object* owner, Listener listener) {
    if (owner && !owner->IsAlive()) return 0;  // it would never hear anything
    return Add(id, owner, std::move(listener));
}

bool Messenger::RemoveListener(std::string_view id, Token token) {
    auto& channels = S().channels;
    auto it = channels.find(id);
    if (it == channels.end() || token == 0) return false;
    Channel& channel = *it->second;
    for (auto& e : channel.entries) {
        if (e->token == token && !e->removed) {
            e->removed = true;
            channel.dirty = true;
            channel.Compact();
            return true;
        }
    }
    return false;
}

void Messenger::RemoveListeners(const Object* owner) {
    if (!owner) return;
    for (auto& [id, channel] : S().channels) {
        for (auto& e : channel->entries) {
            if (e->owner == owner && !e->removed) {
                e->removed = true;
                channel->dirty = true;
            }
        }
        channel->Compact();
    }
}

size_t Messenger::ListenerCount(std::string_view id) {
    auto& channels = S().channels;
    auto it = channels.find(id);
    if (it == channels.end()) return 0;
    const auto& entries = it->second->entries;
    return static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [](const std::unique_ptr<Entry>& e) { return Hears(*e); }));
}

size_t Messenger::PendingCount() {
    return S().delayed.size();
}

void Messenger::Tick() {
    auto& heap = S().delayed;
    if (heap.empty() || heap.front().due > Time::timeAsDouble() + kTimeEpsilon) return;
    // Take every due message first: one sent with a delay while delivering waits a frame.
    const double now = Time::timeAsDouble() + kTimeEpsilon;
    std::vector<Delayed> due;
    while (!heap.empty() && heap.front().due <= now) {
        std::pop_heap(heap.begin(), heap.end(), Later);
        due.push_back(std::move(heap.back()));
        heap.pop_back();
    }
    const uint64_t generation = S().generation;
    for (const Delayed& message : due) {
        if (S().generation != generation) break;  // a listener reset the dispatcher
        Deliver(message.id, message.payload);
    }
}

void Messenger::Reset() {
    auto& state = S();
    for (auto& [id, channel] : state.channels) {
        for (auto& e : channel->entries) e->removed = true;
        channel->dirty = true;
        channel->Compact();
    }
    state.channels.clear();
    state.delayed.clear();
    ++state.generation;
}

}  // namespace engine
