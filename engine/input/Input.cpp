/*
 * Turns raw pointer events into one Touch per finger per poll. The Feed functions append samples
 * to a finger's pending list; Poll drains those lists, rebuilds the touches and calls the down and
 * up listeners. Start registers the frame step that runs the input feeders before Poll and the
 * gesture layer after it. All of it works on one shared State, which a reset empties apart from
 * the spare fingers and the listener counter.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Gestures.h"
#include "engine/input/KeyboardTouches.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInputSource.h"

namespace engine {
namespace {

// Lives from its down until the poll after its lift was reported. Once the lift is fed, attached
// is false, so the same raw id going down again gets a new Pointer.
struct Pointer {
    PointerSource source = PointerSource::Touch;
    int64_t raw = 0;
    int fingerId = 0;
    bool attached = true;              // still the finger of (source, raw); false once it lifted
    std::vector<TouchSample> pending;  // fed since the last poll
    std::vector<TouchSample> history;  // this frame's history, owned here for the spans
    TouchSample last;
    Vector2 framePosition;  // what the previous poll reported
    TouchPhase reported = TouchPhase::Began;
    bool reportedOnce = false;
};

struct State {
    // Held by pointer so that a finger's history stays at one address while this list grows or
    // shrinks; the spans in touches depend on it.
    std::vector<std::unique_ptr<Pointer>> pointers;  // in the order the fingers went down
    // Fingers that lifted, kept with their sample lists' room so a new touch allocates nothing.
    std::vector<std::unique_ptr<Pointer>> spare;
    std::vector<Touch> touches;
    std::set<const void*> owners;
    std::vector<std::pair<int, Input::FingerListener>> downListeners;
    std::vector<std::pair<int, Input::FingerListener>> upListeners;
    int nextListener = 1;
};

State& S() {
    static State s;
    return s;
}

Pointer* Find(PointerSource source, int64_t raw) {
    for (auto& p : S().pointers)
        if (p->attached && p->source == source && p->raw == raw) return p.get();
    return nullptr;
}

// A finger whose lift has been reported is gone at the next poll: its id is free already.
bool Departed(const Pointer& p) {
    return p.reportedOnce && p.pending.empty() &&
           (p.reported == TouchPhase::Ended || p.reported == TouchPhase::Canceled);
}

// Gives the lowest id not in use. With fingers 0 and 1 down, a new one gets 2; once the lift of 0
// has been reported, a new one gets 0, even before the next poll removes the old entry.
int FreeFingerId() {
    for (int id = 0;; ++id) {
        bool used = false;
        for (auto& p : S().pointers) used = used || (p->fingerId == id && !Departed(*p));
        if (!used) return id;
    }
}

void Push(Pointer& p, TouchSample sample) {
    if (static_cast<int>(p.pending.size()) >= Input::kMaxSamplesPerFrame) {
        // Keep the down and the latest positions; thin out the oldest moves.
        auto it = std::find_if(p.pending.begin(), p.pending.end(),
                               [](const TouchSample& s) { return s.phase == TouchPhase::Moved; });
        p.pending.erase(it != p.pending.end() ? it : p.pending.begin() + 1);
    }
    p.pending.push_back(sample);
    p.last = sample;
}

void Notify(const std::vector<std::pair<int, Input::FingerListener>>& listeners, const Touch& t) {
    // Copy: a listener may add or remove listeners.
    auto copy = listeners;
    for (auto& [id, fn] : copy)
        if (fn) fn(t);
}

// The touches go together with the pointers, because their spans view the pointers' histories.
// nextListener keeps counting, so an id from before the reset can't remove a listener added after
// it.
void ResetState() {
    State& s = S();
    s.pointers.clear();
    s.touches.clear();
    s.owners.clear();
    s.downListeners.clear();
    s.upListeners.clear();
}

// survives Engine::Reset: its per-frame work and reset hook stay registered
bool g_started = false;

}  // namespace

bool Input::started() {
    return g_started;
}

void Input::Start() {
    if (g_started) return;
    g_started = true;
    // Feeding comes before Poll so that its samples count in the same frame; gestures then read
    // the touches Poll has just built.
    Engine::Get().AddSystem(FramePhase::EarlyUpdate, 0, [] {
        double now = Time::realtimeSinceStartupAsDouble();
        ScriptedInput::DeliverDue(now);
        KeyboardTouches::Update(now);
        Poll();
        Gestures::AfterPoll();
    });
    Engine::Get().AddResetHook([] {
        ResetState();
        ScriptedInput::Clear();
        KeyboardTouches::Reset();
        Gestures::Reset();
    });
    SdlInputSource::Install();
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Log::Error("Input.GetTouch: index " + std::to_string(index) + " out of range (" + std::to_string(t.size()) +
                   " touches)");
        return Touch{};
    }
    return t[static_cast<size_t>(index)];
}

std::span<const Touch> Input::touches() {
    return S().touches;
}

void Input::EnableTouch(const void* owner) {
    // Owners form a set, not a count: enabling twice with one owner is undone by a single
    // DisableTouch.
    S().owners.insert(owner);
}

void Input::DisableTouch(const void* owner) {
    S().owners.erase(owner);
}

bool Input::touchTrackingEnabled() {
    return !S().owners.empty();
}

int Input::AddFingerDownListener(FingerListener listener) {
    // Both kinds of listener draw from one counter, so RemoveListener can search both lists for an
    // id without hitting the wrong listener.
    int id = S().nextListener++;
    S().downListeners.emplace_back(id, std::move(listener));
    return id;
}

int Input::AddFingerUpListener(FingerListener listener) {
    int id = S().nextListener++;
    S().upListeners.emplace_back(id, std::move(listener));
    return id;
}

void Input::RemoveListener(int id) {
    auto drop = [id](auto& v) { std::erase_if(v, [id](const auto& e) { return e.first == id; }); };
    drop(S().downListeners);
    drop(S().upListeners);
}

int Input::FeedDown(PointerSource source, int64_t rawId, Vector2 position, double time) {
    // A second down for a pointer that is still down counts as a move and keeps its finger id.
    if (Pointer* p = Find(source, rawId)) {
        Push(*p, {TouchPhase::Moved, position, time});
        return p->fingerId;
    }
    std::unique_ptr<Pointer> p;
    if (!S().spare.empty()) {
        p = std::move(S().spare.back());
        S().spare.pop_back();
        p->pending.clear();
        p->history.clear();
        p->attached = true;
        p->last = {};
        p->reported = TouchPhase::Began;
        p->reportedOnce = false;
    } else {
        p = std::make_unique<Pointer>();
    }
    p->source = source;
    p->raw = rawId;
    p->fingerId = FreeFingerId();
    p->framePosition = position;
    Push(*p, {TouchPhase::Began, position, time});
    int id = p->fingerId;
    S().pointers.push_back(std::move(p));
    return id;
}

void Input::FeedMove(PointerSource source, int64_t rawId, Vector2 position, double time) {
    if (Pointer* p = Find(source, rawId)) Push(*p, {TouchPhase::Moved, position, time});
}

void Input::FeedUp(PointerSource source, int64_t rawId, Vector2 position, double time) {
    if (Pointer* p = Find(source, rawId)) {
        Push(*p, {TouchPhase::Ended, position, time});
        p->attached = false;
    }
}

void Input::FeedCancel(PointerSource source, int64_t rawId, double time) {
    if (Pointer* p = Find(source, rawId)) {
        // A cancel carries no position, so the finger ends where it was last seen.
        Push(*p, {TouchPhase::Canceled, p->last.position, time});
        p->attached = false;
    }
}

void Input::FeedCancelAll(double time) {
    for (auto& p : S().pointers) {
        if (!p->attached) continue;
        Push(*p, {TouchPhase::Canceled, p->last.position, time});
        p->attached = false;
    }
}

// Turns false as soon as a lift or cancel is fed, even before Poll reports it.
bool Input::IsPointerDown(PointerSource source, int64_t rawId) {
    return Find(source, rawId) != nullptr;
}

void Input::Poll() {
    State& s = S();
    // Fingers reported as lifted in the previous frame are gone now.
    for (auto& p : s.pointers)
        if (Departed(*p) && s.spare.size() < 16) s.spare.push_back(std::move(p));
    // Entries moved to spare are null now; departed ones that found no room there are freed here.
    // Doing this before the loop below keeps a reused finger id from appearing twice.
    std::erase_if(s.pointers, [](const auto& p) { return !p || Departed(*p); });
    s.touches.clear();
    for (auto& p : s.pointers) {
        Touch t;
        t.fingerId = p->fingerId;
        if (!p->pending.empty()) {
            // The newest sample becomes the touch itself and the earlier ones its history. A tap
            // fed whole between two polls gives phase Ended with the down in the history.
            p->history.assign(p->pending.begin(), p->pending.end() - 1);
            const TouchSample& cur = p->pending.back();
            t.phase = cur.phase;
            t.position = cur.position;
            t.timestamp = cur.timestamp;
            // A new finger measures from its first sample, a known one from its last reported
            // position. Down at x 10, then moves to 14 and 20 in one poll give a delta of 10; a
            // move to 25 in the next gives 5.
            Vector2 from =
                p->reportedOnce ? p->framePosition : (p->history.empty() ? cur.position : p->history.front().position);
            t.deltaPosition = cur.position - from;
            p->pending.clear();
        } else {
            p->history.clear();
            t.phase = TouchPhase::Stationary;
            t.position = p->last.position;
            t.timestamp = p->last.timestamp;
        }
        t.history = p->history;
        p->framePosition = t.position;
        p->reported = t.phase;
        p->reportedOnce = true;
        s.touches.push_back(t);
    }
    // Without an owner the touches are still rebuilt; only the listeners are not called.
    if (!touchTrackingEnabled()) return;
    for (const Touch& t : s.touches) {
        if (t.BeganThisFrame()) Notify(s.downListeners, t);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) Notify(s.upListeners, t);
    }
}

}  // namespace engine
