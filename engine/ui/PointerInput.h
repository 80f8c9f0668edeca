#pragma once
// Pointer and keyboard events for the interface. In a window they come from the SDL mouse
// and keyboard (touches arrive as the mouse); tests script them. Events queue up and the
// event system delivers them at the start of the next frame, in order:
//
//     PointerInput::Down({100, 200});
//     PointerInput::Up({100, 200});
//     engine::Engine::Get().StepFrame(1 / 60.0f);   // the button under (100, 200) clicks
//
// Positions are screen pixels with (0, 0) at the bottom-left, y up.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// The first pointer this frame, for the immediate-mode debug layer.
struct PointerFrameState {
    Vector2 position;
    Vector2 pressPosition;
    bool held = false;  // down at the end of the frame's events
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    Vector2 releasePosition;
};

class PointerInput {
public:
    enum class Type { Down, Move, Up, Scroll, Text, KeyDown };
    struct Event {
        Type type;
        int pointerId = 0;
        Vector2 position;
        Vector2 scroll;
        bool mouse = false;
        Key key = Key::Return;
        std::string text;
    };

    // Scripted pointers: a touch by default (it leaves hover when lifted); `mouse` keeps hover.
    static void Down(Vector2 position, int pointerId = 0, bool mouse = false);
    static void Move(Vector2 position, int pointerId = 0, bool mouse = false);
    static void Up(Vector2 position, int pointerId = 0, bool mouse = false);
    // Down and up at one point.
    static void Click(Vector2 position, int pointerId = 0);
    // A press at `from`, `steps` moves evenly to `to`, and a release there.
    static void Drag(Vector2 from, Vector2 to, int steps = 8, int pointerId = 0);
    static void Scroll(Vector2 position, Vector2 delta);
    static void TypeText(std::string_view utf8);
    static void PressKey(Key key);

    // Called by the interface module: takes the queued events.
    static void TakeEvents(std::vector<Event>& out);
    static void Clear();

    static const PointerFrameState& frame() { return frame_; }
    static void BeginFrame();
    static void Track(const Event& e);

    // Reads SDL events from the window (installed by the interface module).
    static void InstallWindowEvents();

private:
    static inline PointerFrameState frame_{};
};

}  // namespace engine
