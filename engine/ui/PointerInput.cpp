/*
 * Turns scripted calls and SDL window events into one queue, and keeps a per-frame summary of
 * pointer 0. Both sources end in the same static queue, which TakeEvents hands over whole and in
 * order of arrival. BeginFrame drops the one-frame flags and Track folds in events one by one;
 * neither reads the queue, so an event shows in the summary only once it is passed to Track.
 */
#include "engine/ui/PointerInput.h"

#include <SDL.h>

#include "engine/core/HostWindow.h"
#include "engine/core/RawEvents.h"
#include "engine/core/Screen.h"

namespace engine {

namespace {
std::vector<PointerInput::Event>& Queue() {
    static std::vector<PointerInput::Event> q = [] {
        std::vector<PointerInput::Event> v;
        v.reserve(64);
        return v;
    }();
    return q;
}

void Push(PointerInput::Type type, Vector2 pos, int id, bool mouse) {
    // The key is a filler here; it carries meaning only in KeyDown events.
    PointerInput::Event e{type, id, pos, {}, mouse, Key::Return, {}};
    Queue().push_back(std::move(e));
}

// Window coordinates (y down, window points) to screen pixels (y up).
Vector2 FromWindow(int x, int y) {
    // Window points and screen pixels can differ on dense displays, hence the scale. With an
    // 800x600 window and a 1600x1200 screen, (100, 50) becomes (200, 1100). Without a window the
    // screen size stands in and the scale is 1; a zero window size also falls back to 1 instead of
    // dividing by zero.
    int ww = Screen::width(), wh = Screen::height();
    if (SDL_Window* w = HostWindow::window()) SDL_GetWindowSize(w, &ww, &wh);
    float sx = ww > 0 ? float(Screen::width()) / ww : 1.0f;
    float sy = wh > 0 ? float(Screen::height()) / wh : 1.0f;
    return {x * sx, Screen::height() - y * sy};
}

// Returns false for keys the interface does not use and leaves `out` unset, so callers must test
// the result before reading it.
bool MapKey(SDL_Keycode k, Key& out) {
    switch (k) {
        case SDLK_BACKSPACE:
            out = Key::Backspace;
            return true;
        case SDLK_DELETE:
            out = Key::Delete;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            out = Key::Return;
            return true;
        case SDLK_ESCAPE:
            out = Key::Escape;
            return true;
        case SDLK_TAB:
            out = Key::Tab;
            return true;
        case SDLK_SPACE:
            out = Key::Space;
            return true;
        case SDLK_LEFT:
            out = Key::Left;
            return true;
        case SDLK_RIGHT:
            out = Key::Right;
            return true;
        case SDLK_UP:
            out = Key::Up;
            return true;
        case SDLK_DOWN:
            out = Key::Down;
            return true;
        case SDLK_HOME:
            out = Key::Home;
            return true;
        case SDLK_END:
            out = Key::End;
            return true;
        default:
            return false;
    }
}
}  // namespace

void PointerInput::Down(Vector2 p, int id, bool mouse) {
    Push(Type::Down, p, id, mouse);
}
void PointerInput::Move(Vector2 p, int id, bool mouse) {
    Push(Type::Move, p, id, mouse);
}
void PointerInput::Up(Vector2 p, int id, bool mouse) {
    Push(Type::Up, p, id, mouse);
}

void PointerInput::Click(Vector2 p, int id) {
    Down(p, id);
    Up(p, id);
}

void PointerInput::Drag(Vector2 from, Vector2 to, int steps, int id) {
    Down(from, id);
    // At least one move is sent, and the last one lands exactly on `to`: from x 0 to x 80 in 8
    // steps the moves are at 10, 20 and so on up to 80.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) Move(Vector2::LerpUnclamped(from, to, float(i) / steps), id);
    Up(to, id);
}

void PointerInput::Scroll(Vector2 p, Vector2 delta) {
    // Scrolling belongs to pointer 0 and is marked as coming from the mouse.
    Event e{Type::Scroll, 0, p, delta, true, Key::Return, {}};
    Queue().push_back(std::move(e));
}

void PointerInput::TypeText(std::string_view utf8) {
    Event e{Type::Text, 0, {}, {}, false, Key::Return, std::string(utf8)};
    Queue().push_back(std::move(e));
}

void PointerInput::PressKey(Key key) {
    Event e{Type::KeyDown, 0, {}, {}, false, key, {}};
    Queue().push_back(std::move(e));
}

void PointerInput::TakeEvents(std::vector<Event>& out) {
    // Clearing before the swap leaves the queue empty but with the caller's old buffer, so passing
    // the same vector each time reuses memory. Events pushed while the caller works through `out`
    // wait for the next take.
    out.clear();
    out.swap(Queue());
}

void PointerInput::Clear() {
    Queue().clear();
    frame_ = {};
}

void PointerInput::BeginFrame() {
    // Only the one-frame flags are dropped; `held` and the positions carry over, so a long press
    // stays held.
    frame_.pressedThisFrame = false;
    frame_.releasedThisFrame = false;
}

void PointerInput::Track(const Event& e) {
    // Other fingers are left out of the summary. Scroll, text and key events also carry id 0, but
    // fall through to the default case.
    if (e.pointerId != 0) return;
    switch (e.type) {
        case Type::Down:
            frame_.position = frame_.pressPosition = e.position;
            frame_.held = true;
            // Kept apart from `held`, so a press and release within one frame still show: both
            // flags end up true while `held` is false.
            frame_.pressedThisFrame = true;
            break;
        case Type::Move:
            frame_.position = e.position;
            break;
        case Type::Up:
            frame_.position = frame_.releasePosition = e.position;
            frame_.held = false;
            frame_.releasedThisFrame = true;
            break;
        default:
            break;
    }
}

void PointerInput::InstallWindowEvents() {
    // survives Engine::Reset: its per-frame work and reset hook stay registered
    static bool installed = false;
    // A second handler would queue each window event twice.
    if (installed) return;
    installed = true;
    RawEvents::AddHandler([](const void* raw) {
        const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) Down(FromWindow(e.button.x, e.button.y), 0, true);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) Up(FromWindow(e.button.x, e.button.y), 0, true);
                break;
            case SDL_MOUSEMOTION:
                Move(FromWindow(e.motion.x, e.motion.y), 0, true);
                break;
            case SDL_MOUSEWHEEL: {
                int mx = 0, my = 0;
                // The position is read from the current mouse state, in window coordinates like
                // the button events, so it needs the same conversion.
                SDL_GetMouseState(&mx, &my);
                // One wheel notch scrolls a list by about a row.
                Scroll(FromWindow(mx, my), {float(e.wheel.x) * 60.0f, float(e.wheel.y) * 60.0f});
                break;
            }
            case SDL_TEXTINPUT:
                TypeText(e.text.text);
                break;
            case SDL_KEYDOWN: {
                Key k;
                // SDL repeats key-down events while a key is held and they are not filtered here,
                // so holding Backspace queues it again and again.
                if (MapKey(e.key.keysym.sym, k)) PressKey(k);
                break;
            }
            default:
                break;
        }
    });
}

}  // namespace engine
