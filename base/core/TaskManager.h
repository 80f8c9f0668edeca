#pragma once
// Callbacks after a number of frames or seconds of game time. The requests are fire and
// forget: they return at once, run their action later on the main thread, and are dropped
// when the task manager's object is destroyed. Place one task manager as a root object of
// the first scene; a later one destroys its own object when created.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class TaskManager : public engine::Component {
public:
    TaskManager();

    static TaskManager* Instance() { return instance.get(); }

    static void DelayFrameActionAsync(int32_t frames, std::function<void()> action);
    static void DelayFrameActionAsync(int32_t frames, std::function<void(bool)> action, bool flag);
    static void DelayFrameActionAsync(int32_t frames, std::function<void(bool, bool)> action, bool flag1, bool flag2);
    // Waits floor(seconds * 1000) milliseconds of scaled game time: the wait stands still
    // while the time scale is 0.
    static void DelaySecondsActionAsync(float seconds, std::function<void()> action);

    size_t PendingCount() const { return pending.size(); }

protected:
    void Awake() override;
    void Update() override;

private:
    struct Request {
        bool byFrames = true;
        int64_t dueFrame = 0;
        double dueTime = 0;
        std::function<void()> action;
    };
    static void Enqueue(Request request);

    // survives Engine::Reset: a weak handle, empty once its object is destroyed
    static inline engine::WeakRef<TaskManager> instance;
    std::vector<Request> pending;
};
