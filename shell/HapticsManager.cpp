/*
 * Changes the haptic kind in memory and stores its integer value.
 */
#include "shell/HapticsManager.h"

#include "engine/storage/StoredSettings.h"

void HapticsManager::SetHapticType(engine::HapticType type) {
    typeHaptic = type;
    engine::StoredSettings::SetInt(PREF_CACHE_HAPTIC, static_cast<int>(type));
}
