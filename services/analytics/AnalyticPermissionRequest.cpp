/*
 * Schedules the one-shot permission request by timer when the component starts.
 */
#include "services/analytics/AnalyticPermissionRequest.h"

#include "engine/core/Timers.h"

void AnalyticPermissionRequest::Start() {
    engine::Timers::Set(this, REQUEST_DELAY, this, &AnalyticPermissionRequest::StartRequestPermissions);
}
