/*
 * Keeps a list of delayed actions and runs those that are due once per frame. The static calls
 * turn a delay into an absolute frame or time and hand it to Enqueue(), which adds it to the live
 * manager's list and wakes its Update(). Update() splits the list into due and waiting requests,
 * runs the due ones in the order they were queued, and sleeps when the list is empty.
 */
#include "base/core/TaskManager.h"

#include <cmath>
#include <exception>
#include <utility>

#include "base/core/MyDebug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

TaskManager::TaskManager() {
    // Delayed actions run before the ordinary per-frame hooks of the same frame.
    SetExecutionOrder(-1000);
}

void TaskManager::Awake() {
    // The first live manager keeps the role; a second one leaves before it can replace the handle.
    if (TaskManager* live = instance.get(); live && live != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    if (transform()->parent() == nullptr) engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void TaskManager::Enqueue(Request request) {
    TaskManager* manager = instance.get();
    if (!manager) {
        MyDebug::LogWarning("TaskManager: no task manager is running, the delayed action is dropped");
        return;
    }
    manager->pending.push_back(std::move(request));
    // Update() puts itself to sleep on an empty list, so without this call a new request would
    // never be looked at.
    manager->WakeUpdate();
}

void TaskManager::DelayFrameActionAsync(int32_t frames, std::function<void()> action) {
    Request r;
    r.byFrames = true;
    // A call in frame 10 with 2 frames is due in frame 12. Zero or less is due at once, and runs
    // at the next Update().
    r.dueFrame = engine::Time::frameCount() + (frames > 0 ? frames : 0);
    r.action = std::move(action);
    Enqueue(std::move(r));
}

void TaskManager::DelayFrameActionAsync(int32_t frames, std::function<void(bool)> action, bool flag) {
    DelayFrameActionAsync(frames, std::function<void()>([action = std::move(action), flag] {
                              // The wrapper itself is never empty, so Update()'s test of r.action
                              // cannot catch an empty inner action; it is tested here.
                              if (action) action(flag);
                          }));
}

void TaskManager::DelayFrameActionAsync(int32_t frames, std::function<void(bool, bool)> action, bool flag1,
                                        bool flag2) {
    DelayFrameActionAsync(frames, std::function<void()>([action = std::move(action), flag1, flag2] {
                              if (action) action(flag1, flag2);
                          }));
}

void TaskManager::DelaySecondsActionAsync(float seconds, std::function<void()> action) {
    double milliseconds = std::floor(static_cast<double>(seconds) * 1000.0);
    if (!(milliseconds > 0)) milliseconds = 0;  // negative and NaN waits run at the next check
    Request r;
    r.byFrames = false;
    r.dueTime = engine::Time::timeAsDouble() + milliseconds / 1000.0;
    r.action = std::move(action);
    Enqueue(std::move(r));
}

void TaskManager::Update() {
    // Nothing queued: Enqueue wakes it.
    if (pending.empty()) return SleepUpdate();
    const int64_t frame = engine::Time::frameCount();
    const double now = engine::Time::timeAsDouble();

    // Take the due requests out first: an action may add requests or destroy this manager.
    std::vector<Request> due;
    std::vector<Request> waiting;
    for (auto& r : pending) {
        // The small tolerance keeps floating-point rounding in the summed time from holding a
        // request back one more frame.
        const bool ready = r.byFrames ? frame >= r.dueFrame : now + 1e-9 >= r.dueTime;
        (ready ? due : waiting).push_back(std::move(r));
    }
    // Stored before any action runs, so requests added by an action join the new list and wait for
    // a later Update().
    pending = std::move(waiting);

    engine::LifeToken self(this);
    for (auto& r : due) {
        // The token is asked first because an action may have destroyed this object, and
        // IsDestroyPending() reads it. The remaining due actions are then dropped.
        if (self.IsCancelled() || IsDestroyPending()) return;
        if (!r.action) continue;
        // Caught per action, so one that throws does not stop those after it.
        try {
            r.action();
        } catch (const std::exception& e) {
            MyDebug::Exception(e);
        } catch (...) {
            MyDebug::Error("TaskManager: a delayed action threw an unknown exception");
        }
    }
}
