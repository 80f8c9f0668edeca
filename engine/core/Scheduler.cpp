#include "engine/core/Scheduler.h"

namespace engine {

// Filled in as the timer, dispatcher and routine facilities land.
void CoreTicks::AfterUpdate() {}
void CoreTicks::Timers() {}
void CoreTicks::EndOfFrame() {}
void CoreTicks::Reset() {}

}  // namespace engine
