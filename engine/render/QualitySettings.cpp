/*
 * Rounds or clamps requested quality values before storing them in static fields, and puts the
 * defaults back when the engine resets.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/ResetRegistrar.h"

namespace engine {
namespace {
// A fresh engine after Engine::Reset.
const ResetRegistrar kResetStatics([] { QualitySettings::Reset(); });
}  // namespace

void QualitySettings::SetAntiAliasing(int samples) {
    antiAliasing_ = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : (samples == 1 ? 1 : 0);
}

void QualitySettings::SetRenderScale(float scale) {
    // NaN fails both comparisons below, so without this test it would be stored unchanged.
    if (!(scale == scale)) scale = 1.0f;  // NaN
    renderScale_ = scale < 0.1f ? 0.1f : (scale > 2.0f ? 2.0f : scale);
}

void QualitySettings::Reset() {
    antiAliasing_ = 0;
    renderScale_ = 1.0f;
    targetFrameRate_ = -1;
    vSyncCount_ = 1;
}

}  // namespace engine
