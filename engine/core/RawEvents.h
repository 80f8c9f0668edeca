#pragma once
// Raw window-system events (SDL_Event) handed from the windowed backend to the modules that
// read them (input, interface). Kept opaque here so that the core does not depend on SDL.
#include <functional>

namespace engine {

class RawEvents {
public:
    using Handler = std::function<void(const void* sdlEvent)>;
    static int AddHandler(Handler handler);
    static void RemoveHandler(int id);
    static void Dispatch(const void* sdlEvent);
};

}  // namespace engine
