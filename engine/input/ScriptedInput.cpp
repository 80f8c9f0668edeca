/*
 * Keeps a time-sorted queue of finger events and feeds those that are due into Input. Down hands
 * out the handle that Move, Up and Cancel refer to, and Tap and Swipe are built from these calls.
 * They all queue through Add, and nothing reaches Input until DeliverDue runs.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <vector>

#include "engine/input/Input.h"

namespace engine {
namespace {

enum class Kind { Down, Move, Up, Cancel };

struct Event {
    double time;
    int finger;
    Kind kind;
    Vector2 position;
    uint64_t order;
};

struct Script {
    std::vector<Event> events;  // sorted by (time, order)
    std::vector<Event> due;     // scratch of DeliverDue, kept so delivering allocates nothing
    int nextFinger = 1;
    uint64_t nextOrder = 0;
};

Script& S() {
    static Script s;
    return s;
}

void Add(double time, int finger, Kind kind, Vector2 position) {
    Script& s = S();
    Event e{time, finger, kind, position, s.nextOrder++};
    // The new event has the highest order, so it goes behind events of equal time: an Up scripted
    // after a Move, both at 0.60, is delivered after it.
    auto at = std::upper_bound(s.events.begin(), s.events.end(), e, [](const Event& a, const Event& b) {
        return a.time != b.time ? a.time < b.time : a.order < b.order;
    });
    s.events.insert(at, e);
}

}  // namespace

int ScriptedInput::Down(double time, Vector2 position) {
    int finger = S().nextFinger++;
    Add(time, finger, Kind::Down, position);
    return finger;
}

void ScriptedInput::Move(int finger, double time, Vector2 position) {
    Add(time, finger, Kind::Move, position);
}
void ScriptedInput::Up(int finger, double time, Vector2 position) {
    Add(time, finger, Kind::Up, position);
}
void ScriptedInput::Cancel(int finger, double time) {
    Add(time, finger, Kind::Cancel, {});
}

int ScriptedInput::Tap(double time, Vector2 position, double holdSeconds) {
    int f = Down(time, position);
    Up(f, time + std::max(0.0, holdSeconds), position);
    return f;
}

int ScriptedInput::Swipe(double time, Vector2 from, Vector2 to, double duration, int moves) {
    int f = Down(time, from);
    moves = std::max(1, moves);
    for (int i = 1; i <= moves; ++i) {
        // With time 1.0, duration 0.2 and 4 moves, the moves fall at 1.05, 1.10, 1.15 and 1.20,
        // and the up at 1.20 follows the last one by script order.
        float t = static_cast<float>(i) / moves;
        Move(f, time + duration * t, from + (to - from) * t);
    }
    Up(f, time + duration, to);
    return f;
}

size_t ScriptedInput::pendingCount() {
    return S().events.size();
}

// Handles start at 1 again, so a handle from before the call must not be used for later events.
void ScriptedInput::Clear() {
    S().events.clear();
    S().nextFinger = 1;
}

void ScriptedInput::DeliverDue(double now) {
    Script& s = S();
    // A hair of slack so that a time written as 0.5 is due in the frame whose float clock reads 0.49999999.
    auto end = std::find_if(s.events.begin(), s.events.end(), [now](const Event& e) { return e.time > now + 1e-6; });
    if (end == s.events.begin()) return;
    // Copied out first: feeding a touch may script further events.
    s.due.assign(s.events.begin(), end);
    // Erased before feeding, so events scripted by a feed go into a queue that is not being
    // walked. Even one that is already due waits for the next call.
    s.events.erase(s.events.begin(), end);
    for (const Event& e : s.due) {
        switch (e.kind) {
            case Kind::Down:
                Input::FeedDown(PointerSource::Script, e.finger, e.position, e.time);
                break;
            case Kind::Move:
                Input::FeedMove(PointerSource::Script, e.finger, e.position, e.time);
                break;
            case Kind::Up:
                Input::FeedUp(PointerSource::Script, e.finger, e.position, e.time);
                break;
            case Kind::Cancel:
                Input::FeedCancel(PointerSource::Script, e.finger, e.time);
                break;
        }
    }
}

}  // namespace engine
