#pragma once
// An immediate-mode debug layer over everything else: each frame, every registered callback and
// every enabled DebugGuiBehaviour's OnDebugGui() call Box, Button and HorizontalSlider, which
// react to the pointer at once and are drawn on top of the interface.
//
// Rectangles here are screen pixels from the top-left corner, y down, as debug overlays are
// usually written: (10, 10, W - 20, 25) is a strip along the top of the screen.
// `backgroundColor` tints the widgets drawn after it is set, until it is set again.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas2D;

class DebugGui {
public:
    static inline Color backgroundColor = Color::white();
    static inline Color contentColor = Color::white();
    static inline int fontSize = 14;

    static void Box(Rect rect, std::string_view text);
    // True in the frame a press that began on the button is released on it.
    static bool Button(Rect rect, std::string_view text);
    // The value after this frame's pointer: a press on the slider moves the value to it.
    static float HorizontalSlider(Rect rect, float value, float min, float max);
    static void Label(Rect rect, std::string_view text);

    // A callback run every frame for the debug layer; returns an id for RemoveCallback.
    static int AddCallback(std::function<void()> callback);
    static void RemoveCallback(int id);

    // Runs the callbacks (the module does it each frame, in the render phase) and draws the
    // recorded widgets (the overlay pass).
    static void RunFrame();
    static void Draw(Canvas2D& canvas);
    static void EnsureInstalled();
    // Widgets recorded by the last frame.
    static int widgetCount();
    static void Reset();
};

// A component with a debug overlay: OnDebugGui runs each frame while it is enabled.
class DebugGuiBehaviour : public Component {
public:
    DebugGuiBehaviour();
    virtual void OnDebugGui() = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
