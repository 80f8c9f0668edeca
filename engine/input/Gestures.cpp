/*
 * Keeps one optional Gestures object and, after each input poll, brings its finger list in line
 * with the touches Input reports. Create makes the object and hooks it to scene loads; until then
 * AfterPoll does nothing. ClearFingers and Track share the ignored ids: clearing fills them from
 * the touches still down, and tracking drops each one at its lift or when its id begins anew.
 */
#include "engine/input/Gestures.h"

#include <algorithm>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"

namespace engine {
namespace {
std::unique_ptr<Gestures>& Slot() {
    static std::unique_ptr<Gestures> slot;
    return slot;
}
}  // namespace

Gestures* Gestures::Instance() {
    return Slot().get();
}

Gestures& Gestures::Create() {
    if (!Slot()) {
        Slot().reset(new Gestures());
        Slot()->sceneListener_ = SceneManager::AddSceneLoadedListener([](Scene&) {
            if (Gestures* g = Instance()) g->ClearFingers();
        });
    }
    return *Slot();
}

void Gestures::Destroy() {
    if (!Slot()) return;
    // The listener id is stored in the object, so it is used before the object is freed.
    SceneManager::RemoveListener(Slot()->sceneListener_);
    Slot().reset();
}

void Gestures::ClearFingers() {
    fingers_.clear();
    ignored_.clear();
    for (const Touch& t : Input::touches())
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) ignored_.push_back(t.fingerId);
}

void Gestures::AfterPoll() {
    if (Gestures* g = Instance()) g->Track();
}

void Gestures::Reset() {
    Destroy();
}

void Gestures::Track() {
    for (const Touch& t : Input::touches()) {
        bool lifted = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        auto ignoredAt = std::find(ignored_.begin(), ignored_.end(), t.fingerId);
        if (ignoredAt != ignored_.end() && !t.BeganThisFrame()) {
            if (lifted) ignored_.erase(ignoredAt);
            continue;
        }
        if (ignoredAt != ignored_.end()) ignored_.erase(ignoredAt);  // the id now names a new finger
        auto it = std::find_if(fingers_.begin(), fingers_.end(),
                               [&](const GestureFinger& f) { return f.fingerId == t.fingerId; });
        if (t.BeganThisFrame()) {
            // The front of the history is the frame's earliest sample: down at x 10, then x 30 in
            // one poll, starts at 10 with position 30.
            Vector2 start = t.history.empty() ? t.position : t.history.front().position;
            double startTime = t.history.empty() ? t.timestamp : t.history.front().timestamp;
            if (it != fingers_.end()) fingers_.erase(it);
            fingers_.push_back({t.fingerId, start, t.position, startTime});
            it = fingers_.end() - 1;
        }
        // A finger already down when the layer was created has no entry and is skipped until its
        // next down.
        if (it == fingers_.end()) continue;
        it->position = t.position;
        if (lifted) fingers_.erase(it);
    }
}

}  // namespace engine
