#include "engine/core/RawEvents.h"

#include <map>

namespace engine {
namespace {
std::map<int, RawEvents::Handler>& Handlers() {
    // survives Engine::Reset: the modules register their raw-event handlers once
    static std::map<int, RawEvents::Handler> h;
    return h;
}
// survives Engine::Reset: numbers that only grow; only their order matters
int g_next = 1;
}  // namespace

int RawEvents::AddHandler(Handler handler) {
    int id = g_next++;
    Handlers()[id] = std::move(handler);
    return id;
}
void RawEvents::RemoveHandler(int id) {
    Handlers().erase(id);
}
void RawEvents::Dispatch(const void* sdlEvent) {
    for (auto& [id, h] : Handlers()) h(sdlEvent);
}

}  // namespace engine
