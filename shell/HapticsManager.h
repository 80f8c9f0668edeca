#pragma once
// Short haptic feedback through the engine's haptics package, of a chosen kind that is
// remembered in the stored settings under "PREF_CACHE_HAPTIC". It starts with light impact
// and does not read the stored kind back when it is created.
#include "base/core/SingletonMono.h"
#include "engine/platform/Haptics.h"

class HapticsManager : public SingletonMono<HapticsManager> {
public:
    static constexpr const char* PREF_CACHE_HAPTIC = "PREF_CACHE_HAPTIC";

    void Haptic() { HapticByType(typeHaptic); }
    void HapticByType(engine::HapticType type) { engine::Haptics::Play(type); }
    void SetHapticType(engine::HapticType type);
    engine::HapticType GetHapticType() const { return typeHaptic; }

    engine::HapticType typeHaptic = engine::HapticType::LightImpact;

protected:
    void Awake() override { engine::Haptics::Initialize(); }
    void OnDisable() override { engine::Haptics::Release(); }
};
