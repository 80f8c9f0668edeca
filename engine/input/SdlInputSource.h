#pragma once
// Reads the window's SDL events (through RawEvents) into Input: touch screen fingers, the
// left mouse button as one finger, and the keyboard through KeyboardTouches. Positions go
// from SDL's window coordinates (y down) to screen pixels with y up.
union SDL_Event;

namespace engine {

class SdlInputSource {
public:
    static void Install();
    // One event; public so that tests can hand it synthetic events.
    static void Handle(const SDL_Event& event);
};

}  // namespace engine
