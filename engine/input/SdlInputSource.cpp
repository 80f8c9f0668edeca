/*
 * Translates SDL events into pointer calls on Input and key calls on KeyboardTouches. Install
 * registers Handle with RawEvents; Handle picks the source from the event type, converts positions
 * to screen pixels and stamps the call with the frame clock. It keeps no state of its own: which
 * fingers are down is tracked by the receivers.
 */
#include "engine/input/SdlInputSource.h"

#include <SDL.h>

#include "engine/core/HostWindow.h"
#include "engine/core/RawEvents.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyboardTouches.h"

namespace engine {
namespace {

// Multiplying by an odd number modulo 2^64 maps different devices to different values, so the same
// finger id on two devices gives two raw ids. The arithmetic is unsigned, so overflow simply
// wraps.
int64_t TouchRawId(SDL_TouchID device, SDL_FingerID finger) {
    return static_cast<int64_t>(static_cast<uint64_t>(device) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(finger));
}

// Window coordinates (y down) to screen pixels (y up); the renderer may have more pixels
// than the window has coordinates on high-density displays.
Vector2 FromWindow(int x, int y) {
    // The scale stays 1 without a window or with an empty one, which avoids a division by zero.
    // With a 540 by 960 window on a 1080 by 1920 screen, y 100 becomes 1920 - 200 = 1720.
    float sx = 1, sy = 1;
    if (SDL_Window* w = HostWindow::window()) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0) {
            sx = static_cast<float>(Screen::width()) / ww;
            sy = static_cast<float>(Screen::height()) / wh;
        }
    }
    return {x * sx, Screen::height() - y * sy};
}

// Events arrive between frames; stamp them with the frame clock's time at hand.
double Now() {
    return Time::realtimeSinceStartupAsDouble();
}

}  // namespace

void SdlInputSource::Install() {
    RawEvents::AddHandler([](const void* e) { Handle(*static_cast<const SDL_Event*>(e)); });
}

void SdlInputSource::Handle(const SDL_Event& e) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    switch (e.type) {
        // SDL gives finger positions as fractions of the window with y down: y 0.25 on a screen
        // 1920 high becomes 1440.
        case SDL_FINGERDOWN:
            Input::FeedDown(PointerSource::Touch, TouchRawId(e.tfinger.touchId, e.tfinger.fingerId),
                            {e.tfinger.x * w, (1.0f - e.tfinger.y) * h}, Now());
            break;
        case SDL_FINGERMOTION:
            Input::FeedMove(PointerSource::Touch, TouchRawId(e.tfinger.touchId, e.tfinger.fingerId),
                            {e.tfinger.x * w, (1.0f - e.tfinger.y) * h}, Now());
            break;
        case SDL_FINGERUP:
            Input::FeedUp(PointerSource::Touch, TouchRawId(e.tfinger.touchId, e.tfinger.fingerId),
                          {e.tfinger.x * w, (1.0f - e.tfinger.y) * h}, Now());
            break;
        // SDL also reports touches as mouse events; those are taken above already.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Input::FeedDown(PointerSource::Mouse, 0, FromWindow(e.button.x, e.button.y), Now());
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                Input::FeedMove(PointerSource::Mouse, 0, FromWindow(e.motion.x, e.motion.y), Now());
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Input::FeedUp(PointerSource::Mouse, 0, FromWindow(e.button.x, e.button.y), Now());
            break;
        case SDL_KEYDOWN:
            // Auto-repeat would count as new presses, and a held keypad key would swipe again and
            // again.
            if (!e.key.repeat)
                KeyboardTouches::KeyDown(KeyboardTouches::ActionForKey(e.key.keysym.sym),
                                         (e.key.keysym.mod & KMOD_SHIFT) != 0, Now());
            break;
        case SDL_KEYUP:
            KeyboardTouches::KeyUp(KeyboardTouches::ActionForKey(e.key.keysym.sym), Now());
            break;
        case SDL_WINDOWEVENT:
            // Keys and buttons let go while another window has focus never report their release.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Needed besides the cancel below: it empties the keyboard's own list of held
                // fingers, or the next press of such a lane key would be ignored as already
                // holding one.
                KeyboardTouches::ReleaseAll(Now());
                Input::FeedCancelAll(Now());
            }
            break;
        default:
            break;
    }
}

}  // namespace engine
