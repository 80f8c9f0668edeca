#include "engine/core/Routine.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace detail {

// One started routine and the stack of nested routines it is running.
struct RoutineState {
    uint64_t id = 0;
    Component* owner = nullptr;
    std::shared_ptr<Life> ownerLife;
    Routine root;
    std::coroutine_handle<> top;  // the innermost routine, the one to resume
    WaitSpec wait;
    bool waiting = false;
    bool running = false;
    bool stopRequested = false;
    bool dead = false;
};

}  // namespace detail

using detail::RoutineState;

class RoutineScheduler {
public:
    static RoutineScheduler& Get() {
        // Never destroyed: frames still suspended at exit stay reachable rather than being
        // torn down after the objects they point to.
        static RoutineScheduler* scheduler = new RoutineScheduler();
        return *scheduler;
    }

    RoutineHandle Start(Component* owner, Routine routine) {
        if (!routine) return {};
        if (!owner || !owner->IsAlive()) {
            Log::Error("StartRoutine: the component is gone; the routine is not started");
            return {};
        }
        if (!owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
            Log::Error("StartRoutine: object \"" + owner->name() + "\" is inactive; the routine is not started");
            return {};
        }
        if (iterating_ == 0) Compact();
        auto state = std::make_unique<RoutineState>();
        RoutineState* s = state.get();
        s->id = nextId_++;
        s->owner = owner;
        s->ownerLife = owner->life();
        s->root = std::move(routine);
        s->root.handle_.promise().state = s;
        s->top = s->root.handle_;
        states_.push_back(std::move(state));
        byId_[s->id] = s;
        RoutineHandle handle{s->id};
        Resume(s);
        return handle;
    }

    void Stop(RoutineState* s) {
        if (s->dead) return;
        if (s->running) {
            s->stopRequested = true;  // it is on the stack: it ends at its next wait
        } else {
            Kill(s);
        }
    }

    void Stop(RoutineHandle handle) {
        auto it = byId_.find(handle.id);
        if (it != byId_.end()) Stop(it->second);
    }

    void StopAll(const Component* owner) {
        if (!owner) return;
        for (size_t i = 0; i < states_.size(); ++i) {
            RoutineState* s = states_[i].get();
            if (!s->dead && s->owner == owner) Stop(s);
        }
    }

    void StopInactive() {
        for (size_t i = 0; i < states_.size(); ++i) {
            RoutineState* s = states_[i].get();
            if (!s->dead && !OwnerActive(*s)) Stop(s);
        }
    }

    bool IsRunning(RoutineHandle handle) const {
        auto it = byId_.find(handle.id);
        return it != byId_.end() && !it->second->stopRequested;
    }

    size_t ActiveCount(const Component* owner) const {
        return static_cast<size_t>(std::count_if(states_.begin(), states_.end(), [&](const auto& s) {
            return !s->dead && !s->stopRequested && (!owner || s->owner == owner);
        }));
    }

    void Tick(detail::TickPhase phase) {
        ++iterating_;
        // By index: routines started during the tick are appended and looked at next tick.
        for (size_t i = 0; i < states_.size(); ++i) {
            RoutineState* s = states_[i].get();
            if (s->dead || s->running) continue;
            if (!OwnerActive(*s)) {
                Kill(s);
                continue;
            }
            if (!s->waiting || !detail::WaitIsEligible(s->wait, phase)) continue;
            bool over = false;
            try {
                over = detail::WaitIsOver(s->wait, phase);
            } catch (...) {
                Log::Error("routine on \"" + OwnerName(*s) +
                           "\" failed in its wait condition: " + detail::ExceptionText(std::current_exception()));
                Kill(s);
                continue;
            }
            if (over) Resume(s);
        }
        if (--iterating_ == 0) Compact();
    }

    void Reset() {
        for (size_t i = 0; i < states_.size(); ++i) Stop(states_[i].get());
        if (iterating_ == 0) Compact();
    }

    static void LogFailure(const RoutineState* s, const std::exception_ptr& error) {
        Log::Error("routine on \"" + (s ? OwnerName(*s) : std::string("?")) +
                   "\" failed: " + detail::ExceptionText(error));
    }

private:
    static bool OwnerActive(const RoutineState& s) {
        if (!s.ownerLife || !s.ownerLife->alive) return false;
        GameObject* go = s.owner->gameObject();
        return go && go->activeInHierarchy();
    }

    static std::string OwnerName(const RoutineState& s) {
        return (s.ownerLife && s.ownerLife->alive) ? s.owner->name() : std::string("(destroyed)");
    }

    void Resume(RoutineState* s) {
        s->waiting = false;
        s->running = true;
        s->top.resume();
        s->running = false;
        // Ended, stopped while running, or (never, as the promise accepts only engine waits)
        // suspended with nothing to wait for.
        if (s->root.done() || s->stopRequested || !s->waiting) Kill(s);
    }

    // Destroys the frames at once; the entry itself goes at the next compaction.
    void Kill(RoutineState* s) {
        if (s->dead) return;
        s->dead = true;
        s->waiting = false;
        byId_.erase(s->id);
        Routine frames = std::move(s->root);
        s->top = {};
        // `frames` goes out of scope here: local destructors in the routine may run and may
        // start or stop other routines, which the state vector allows.
    }

    void Compact() {
        // Every state not yet dead is in byId_: the usual tick has nothing to drop.
        if (byId_.size() == states_.size()) return;
        std::erase_if(states_, [](const std::unique_ptr<RoutineState>& s) { return s->dead; });
    }

    std::vector<std::unique_ptr<RoutineState>> states_;
    std::unordered_map<uint64_t, RoutineState*> byId_;
    uint64_t nextId_ = 1;
    int iterating_ = 0;
};

// ---- the coroutine machinery

std::coroutine_handle<> ChildRoutineAwaiter::await_suspend(Routine::Handle parent) {
    auto& childPromise = child.handle_.promise();
    childPromise.parent = parent;
    childPromise.state = parent.promise().state;
    if (childPromise.state) childPromise.state->top = child.handle_;
    return child.handle_;  // the child's first step runs now
}

void ChildRoutineAwaiter::await_resume() {
    if (child.handle_) {
        if (std::exception_ptr error = child.handle_.promise().error) std::rethrow_exception(error);
    }
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle self) noexcept {
    auto& p = self.promise();
    if (p.parent) {
        if (p.state) p.state->top = p.parent;
        return p.parent;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    if (parent) {
        error = std::current_exception();  // thrown again in the parent at its co_await
    } else {
        RoutineScheduler::LogFailure(state, std::current_exception());
    }
}

bool Routine::promise_type::Suspend(detail::WaitSpec&& waitFor, std::coroutine_handle<> handle) {
    if (detail::WaitIsImmediate(waitFor) || !state) return false;
    state->wait = std::move(waitFor);
    detail::BeginWait(state->wait);
    state->waiting = true;
    state->top = handle;
    return true;
}

// ---- public interface

RoutineHandle Routines::Start(Component* owner, Routine routine) {
    return RoutineScheduler::Get().Start(owner, std::move(routine));
}
void Routines::Stop(RoutineHandle handle) {
    RoutineScheduler::Get().Stop(handle);
}
void Routines::StopAll(const Component* owner) {
    RoutineScheduler::Get().StopAll(owner);
}
bool Routines::IsRunning(RoutineHandle handle) {
    return RoutineScheduler::Get().IsRunning(handle);
}
size_t Routines::ActiveCount() {
    return RoutineScheduler::Get().ActiveCount(nullptr);
}
size_t Routines::ActiveCount(const Component* owner) {
    return owner ? RoutineScheduler::Get().ActiveCount(owner) : 0;
}
void Routines::Tick(detail::TickPhase phase) {
    RoutineScheduler::Get().Tick(phase);
}
void Routines::Reset() {
    RoutineScheduler::Get().Reset();
}

void RoutinesOnOwnerGone(const Component* owner) {
    RoutineScheduler::Get().StopAll(owner);
}
void RoutinesOnDeactivated() {
    RoutineScheduler::Get().StopInactive();
}

void Component::StopAllRoutines() {
    RoutineScheduler::Get().StopAll(this);
}

}  // namespace engine
