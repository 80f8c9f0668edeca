/*
 * Turns key presses into fingers that are fed to Input as PointerSource::Keyboard. KeyDown and
 * KeyUp feed Input at once, except that an arrow key is parked in `pending` until a second arrow,
 * a later event or Update settles it. `held` lists the fingers that are down and is the state
 * shared by lane keys, swipes and releases. Back, confirm and lane presses are also counted, and
 * Update turns the counts into flags that hold for one frame.
 */
#include "engine/input/KeyboardTouches.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/HostWindow.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

struct HeldFinger {
    int laneKey;  // the lane key that holds it
    int64_t raw;
    Vector2 position;
};

struct PendingArrow {
    Vector2 direction;
    double pressed;
};

struct State {
    std::vector<HeldFinger> held;  // in press order; the last one takes the swipes
    std::optional<PendingArrow> pending;
    std::optional<std::array<Vector2, 3>> lanes;
    std::optional<float> swipe;
    std::function<int()> swipeLane;
    // Raw ids count up and are not reused until Reset, so a key pressed again shows up in Input as
    // a new pointer.
    int64_t nextRaw = 1;
    // Back, confirm and lane key presses since the last input step, and whether the current
    // frame has one.
    int backPending = 0;
    bool backThisFrame = false;
    int confirmPending = 0;
    bool confirmThisFrame = false;
    int lanePending = 0;
    bool laneThisFrame = false;
    std::optional<bool> keysAtHand;
};

State& S() {
    static State s;
    return s;
}

int LaneOf(KeyAction a) {
    switch (a) {
        case KeyAction::Lane0:
            return 0;
        case KeyAction::Lane1:
            return 1;
        case KeyAction::Lane2:
            return 2;
        default:
            return -1;
    }
}

std::optional<Vector2> ArrowDirection(KeyAction a) {
    switch (a) {
        case KeyAction::Up:
            return Vector2{0, 1};
        case KeyAction::Down:
            return Vector2{0, -1};
        case KeyAction::Left:
            return Vector2{-1, 0};
        case KeyAction::Right:
            return Vector2{1, 0};
        default:
            return std::nullopt;
    }
}

std::optional<Vector2> PadDirection(KeyAction a) {
    switch (a) {
        case KeyAction::PadUp:
            return Vector2{0, 1};
        case KeyAction::PadDown:
            return Vector2{0, -1};
        case KeyAction::PadLeft:
            return Vector2{-1, 0};
        case KeyAction::PadRight:
            return Vector2{1, 0};
        case KeyAction::PadUpLeft:
            return Vector2{-1, 1};
        case KeyAction::PadUpRight:
            return Vector2{1, 1};
        case KeyAction::PadDownLeft:
            return Vector2{-1, -1};
        case KeyAction::PadDownRight:
            return Vector2{1, -1};
        default:
            return std::nullopt;
    }
}

// The finger the arrows move: the one on the game's chosen lane, else the latest.
HeldFinger& SwipedFinger() {
    State& s = S();
    // -1 matches no finger, since laneKey is 0 to 2, so the latest finger is taken. Swipe checks
    // first that `held` is not empty, as back() needs.
    const int lane = s.swipeLane ? s.swipeLane() : -1;
    for (HeldFinger& f : s.held)
        if (f.laneKey == lane) return f;
    return s.held.back();
}

// Moves the swiped finger by the swipe distance along `direction` (any length but zero).
void Swipe(Vector2 direction, double time) {
    State& s = S();
    if (s.held.empty() || direction.sqrMagnitude() == 0) return;
    HeldFinger& f = SwipedFinger();
    // Normalizing makes a diagonal as long as a straight swipe: with a distance of 100, {1, 1}
    // moves about 70.7 pixels on each axis.
    f.position += direction.normalized() * KeyboardTouches::swipeDistance();
    Input::FeedMove(PointerSource::Keyboard, f.raw, f.position, time);
}

// Plays a parked arrow now, stamped `time`. The arrow is used up even if no finger is down to take
// it.
void FlushPending(double time) {
    State& s = S();
    if (!s.pending) return;
    Vector2 d = s.pending->direction;
    s.pending.reset();
    Swipe(d, time);
}

}  // namespace

KeyAction KeyboardTouches::ActionForKey(int key) {
    switch (key) {
        case SDLK_a:
            return KeyAction::Lane0;
        case SDLK_s:
            return KeyAction::Lane1;
        case SDLK_d:
            return KeyAction::Lane2;
        case SDLK_UP:
            return KeyAction::Up;
        case SDLK_DOWN:
            return KeyAction::Down;
        case SDLK_LEFT:
            return KeyAction::Left;
        case SDLK_RIGHT:
            return KeyAction::Right;
        case SDLK_KP_8:
            return KeyAction::PadUp;
        case SDLK_KP_2:
            return KeyAction::PadDown;
        case SDLK_KP_4:
            return KeyAction::PadLeft;
        case SDLK_KP_6:
            return KeyAction::PadRight;
        case SDLK_KP_7:
            return KeyAction::PadUpLeft;
        case SDLK_KP_9:
            return KeyAction::PadUpRight;
        case SDLK_KP_1:
            return KeyAction::PadDownLeft;
        case SDLK_KP_3:
            return KeyAction::PadDownRight;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyAction::Back;
        case SDLK_SPACE:
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyAction::Confirm;
        default:
            return KeyAction::None;
    }
}

void KeyboardTouches::KeyDown(KeyAction action, bool slide, double time) {
    State& s = S();
    if (action == KeyAction::Back) {
        ++s.backPending;
        return;
    }
    if (action == KeyAction::Confirm) {
        ++s.confirmPending;
        return;
    }
    if (int lane = LaneOf(action); lane >= 0) {
        // Counted before the checks below, so a slide or a press on a lane that already has a
        // finger still sets LaneKeyPressed.
        ++s.lanePending;
        auto owner = std::find_if(s.held.begin(), s.held.end(), [&](const HeldFinger& f) { return f.laneKey == lane; });
        if (owner != s.held.end()) return;  // that key already holds a finger
        // The parked arrow has to move before the new finger joins `held`, or it could move that
        // one instead of a finger that was down when the arrow was pressed.
        FlushPending(time);
        if (slide && !s.held.empty()) {
            HeldFinger& f = s.held.back();
            // The finger changes owner: after A and then Shift with D it belongs to lane 2, so
            // letting go of A does nothing and letting go of D lifts it.
            f.laneKey = lane;
            f.position = LanePosition(lane);
            Input::FeedMove(PointerSource::Keyboard, f.raw, f.position, time);
            return;
        }
        HeldFinger f{lane, s.nextRaw++, LanePosition(lane)};
        Input::FeedDown(PointerSource::Keyboard, f.raw, f.position, time);
        s.held.push_back(f);
        return;
    }
    if (auto pad = PadDirection(action)) {
        FlushPending(time);
        Swipe(*pad, time);
        return;
    }
    if (auto arrow = ArrowDirection(action)) {
        if (s.held.empty()) return;
        // Up at 1.00 and Right at 1.04 add up to {1, 1} and give one move. If Up is still parked
        // when Right comes at 1.10, Up is played first and Right starts its own wait.
        if (s.pending && time - s.pending->pressed <= kDiagonalWindow) {
            Vector2 d = s.pending->direction + *arrow;
            s.pending.reset();
            Swipe(d, time);  // opposite arrows cancel out: no move
            return;
        }
        FlushPending(time);
        s.pending = PendingArrow{*arrow, time};
    }
}

void KeyboardTouches::KeyUp(KeyAction action, double time) {
    State& s = S();
    int lane = LaneOf(action);
    if (lane < 0) return;
    auto it = std::find_if(s.held.begin(), s.held.end(), [&](const HeldFinger& f) { return f.laneKey == lane; });
    if (it == s.held.end()) return;
    if (it == s.held.end() - 1) FlushPending(time);  // a quick arrow still lands before the lift
    // The flush changes positions in place, so `it` stays valid and the lift carries the moved
    // position.
    Input::FeedUp(PointerSource::Keyboard, it->raw, it->position, time);
    s.held.erase(it);
}

// Ends the fingers as canceled, not lifted, and drops a parked arrow without playing it.
void KeyboardTouches::ReleaseAll(double time) {
    State& s = S();
    s.pending.reset();
    for (const HeldFinger& f : s.held) Input::FeedCancel(PointerSource::Keyboard, f.raw, time);
    s.held.clear();
}

void KeyboardTouches::SetLanePositions(const std::array<Vector2, 3>& positions) {
    S().lanes = positions;
}
void KeyboardTouches::ResetLanePositions() {
    S().lanes.reset();
}

Vector2 KeyboardTouches::LanePosition(int lane) {
    lane = std::clamp(lane, 0, 2);
    if (S().lanes) return (*S().lanes)[lane];
    // Three columns a fifth of the screen apart, low on the screen where the perfect line is.
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // On a 1000 by 2000 screen, lanes 0, 1 and 2 sit at x 300, 500 and 700, all at y 300.
    return {w * (0.5f + 0.2f * (lane - 1)), h * 0.15f};
}

void KeyboardTouches::SetSwipeDistance(float pixels) {
    S().swipe = std::max(1.0f, pixels);
}

float KeyboardTouches::swipeDistance() {
    return S().swipe ? *S().swipe : 0.08f * static_cast<float>(Screen::height());
}

void KeyboardTouches::SetSwipeLaneChooser(std::function<int()> chooser) {
    S().swipeLane = std::move(chooser);
}

bool KeyboardTouches::KeysAtHand() {
    // Tests whether an override is set, not its value, so an override of false is returned as
    // well.
    if (S().keysAtHand) return *S().keysAtHand;
    return HostWindow::window() != nullptr;
}

void KeyboardTouches::SetKeysAtHand(std::optional<bool> atHand) {
    S().keysAtHand = atHand;
}

const char* KeyboardTouches::LaneKeyName(int lane) {
    static constexpr const char* NAMES[] = {"A", "S", "D"};
    return NAMES[std::clamp(lane, 0, 2)];
}

bool KeyboardTouches::BackPressed() {
    return S().backThisFrame;
}

bool KeyboardTouches::ConfirmPressed() {
    return S().confirmThisFrame;
}

bool KeyboardTouches::LaneKeyPressed() {
    return S().laneThisFrame;
}

// Several presses between two steps give one true flag, and without a new press the next step sets
// it back to false.
void KeyboardTouches::Update(double now) {
    State& s = S();
    s.backThisFrame = s.backPending > 0;
    s.backPending = 0;
    s.confirmThisFrame = s.confirmPending > 0;
    s.confirmPending = 0;
    s.laneThisFrame = s.lanePending > 0;
    s.lanePending = 0;
    // An arrow pressed at 1.00 is still parked at 1.05; a step at 1.07 plays it stamped 1.06, the
    // end of its window, not the later frame time.
    if (s.pending && now - s.pending->pressed >= kDiagonalWindow) FlushPending(s.pending->pressed + kDiagonalWindow);
}

// Drops the lane points, swipe distance, chooser and key override along with the held fingers, and
// feeds no Up or Cancel for them, unlike ReleaseAll. Raw ids start at 1 again.
void KeyboardTouches::Reset() {
    S() = State{};
}

}  // namespace engine
