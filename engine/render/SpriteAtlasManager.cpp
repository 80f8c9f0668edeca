/*
 * Keeps the handlers and the bound atlases in one static state, made on first use together with
 * the engine reset hook that empties it. A request either finds its tag in the map or passes every
 * request handler a bind action; calling that action stores the atlas, tells the registered
 * handlers and last runs the requester's callback.
 */
#include "engine/render/SpriteAtlasManager.h"

#include <map>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

namespace {
struct State {
    // Shared by both handler lists and left alone by Reset, so an id from before a reset cannot
    // remove a handler added after it.
    int nextId = 1;
    std::vector<std::pair<int, SpriteAtlasManager::RequestHandler>> requested;
    std::vector<std::pair<int, SpriteAtlasManager::RegisteredHandler>> registered;
    std::map<std::string, SpriteAtlasPtr> atlases;
    bool resetHooked = false;
};
State& S() {
    static State state;
    if (!state.resetHooked) {
        state.resetHooked = true;
        Engine::Get().AddResetHook([] { SpriteAtlasManager::Reset(); });
    }
    return state;
}
template <typename List>
void RemoveId(List& list, int id) {
    std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
}
}  // namespace

int SpriteAtlasManager::AddAtlasRequested(RequestHandler handler) {
    State& s = S();
    s.requested.emplace_back(s.nextId, std::move(handler));
    return s.nextId++;
}

void SpriteAtlasManager::RemoveAtlasRequested(int id) {
    RemoveId(S().requested, id);
}

int SpriteAtlasManager::AddAtlasRegistered(RegisteredHandler handler) {
    State& s = S();
    s.registered.emplace_back(s.nextId, std::move(handler));
    return s.nextId++;
}

void SpriteAtlasManager::RemoveAtlasRegistered(int id) {
    RemoveId(S().registered, id);
}

size_t SpriteAtlasManager::AtlasRequestedCount() {
    return S().requested.size();
}

void SpriteAtlasManager::RequestAtlas(const std::string& tag, std::function<void(const SpriteAtlasPtr&)> onBound) {
    State& s = S();
    if (auto it = s.atlases.find(tag); it != s.atlases.end()) {
        if (onBound) onBound(it->second);
        return;
    }
    // Holds its own copies of the tag and callback, so a handler may keep it and bind after
    // RequestAtlas has returned.
    BindAction bind = [tag, onBound](SpriteAtlasPtr atlas) {
        // A null atlas leaves the tag unbound, so the next request asks the handlers again.
        if (!atlas) return;
        State& st = S();
        // Stored before the handlers run, so they can already find it through Registered.
        st.atlases[tag] = atlas;
        // Copied: a handler may add or remove handlers.
        auto handlers = st.registered;
        for (auto& [id, handler] : handlers)
            if (handler) handler(atlas);
        if (onBound) onBound(atlas);
    };
    auto handlers = s.requested;
    for (auto& [id, handler] : handlers)
        if (handler) handler(tag, bind);
}

SpriteAtlasPtr SpriteAtlasManager::Registered(const std::string& tag) {
    State& s = S();
    auto it = s.atlases.find(tag);
    return it == s.atlases.end() ? nullptr : it->second;
}

void SpriteAtlasManager::Reset() {
    State& s = S();
    s.requested.clear();
    s.registered.clear();
    s.atlases.clear();
}

}  // namespace engine
