#pragma once
// The templates of the play scene's effects, drawn by the game itself: soft flashes for
// taps, dimmed blinking sprites for fails, particle bursts for the pooled and the fixed
// scene effects, and flat lane overlays. Templates are registered with the engine under the
// pool tag (tap and fail effects) or the effect id (pooled particle effects), so a pooler
// item names them directly.
#include <memory>
#include <string>
#include <vector>

#include "base/pools/SimpleObjectPooler.h"

class ActionPlaySettings;
class LaneColorEffects;
class StaticEffectManager;
namespace engine {
class Transform;
}

class EffectTemplates {
public:
    // Registers every builder; calling it again changes nothing.
    static void RegisterEffectTemplates();
    // The tap and fail effect tags that have a builder. The lane-switch fail effects are the
    // switch views' own and are not among them.
    static const std::vector<std::string>& NoteTapEffectTags();
    // The pooled particle effect ids that have a builder.
    static const std::vector<std::string>& DynamicEffectTags();

    // Pool items for every tag above, `amount` copies each, growing on demand.
    static void AddNoteTapEffectPoolItems(std::vector<ObjectPoolItem>& items, int amount = 4);
    static void AddDynamicEffectPoolItems(std::vector<ObjectPoolItem>& items, int amount = 3);

    // Builds the sixteen fixed effects under `parent` (inactive, placed around the lanes) and
    // wires them into the manager.
    static void BuildStaticEffects(StaticEffectManager& manager, engine::Transform* parent);
    // Builds the three lane overlays under `parent` (lanes centred at x = -1.1, 0, 1.1 on the
    // lane plane) and wires them into `effects`.
    static void BuildLaneOverlays(LaneColorEffects& effects, engine::Transform* parent,
                                  std::shared_ptr<const ActionPlaySettings> settings);
};

// Free-function form for the scene builder.
inline void RegisterEffectTemplates() {
    EffectTemplates::RegisterEffectTemplates();
}
