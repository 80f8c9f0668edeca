#include "engine/core/Scheduler.h"

#include "engine/core/Await.h"
#include "engine/core/Messenger.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/core/Timers.h"

namespace engine {

void CoreTicks::AfterUpdate() {
    Routines::Tick(detail::TickPhase::AfterUpdate);
    Tasks::Tick(detail::TickPhase::AfterUpdate);
}

void CoreTicks::Timers() {
    engine::Timers::Tick();
    Messenger::Tick();
}

void CoreTicks::EndOfFrame() {
    detail::MarkEndOfFrameTick();
    Routines::Tick(detail::TickPhase::EndOfFrame);
    Tasks::Tick(detail::TickPhase::EndOfFrame);
}

void CoreTicks::Reset() {
    // Tasks first: a cancelled task unwinds through its own code, which may still send a
    // message or set a timer; those are dropped just after.
    Tasks::Reset();
    Routines::Reset();
    engine::Timers::Reset();
    Messenger::Reset();
    detail::ResetWaitClock();
}

}  // namespace engine
