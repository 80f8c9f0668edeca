/*
 * Listens for the two messages while enabled and turns each flag into an overlay instance being
 * made or destroyed. Both messages go through Toggle, which tracks the live instance by weak
 * reference. RegisterTemplates has to run before a show can build the game's own overlays.
 */
#include "base/devtools/DevTool.h"

#include "base/devtools/DebugOverlays.h"
#include "common/InGameMessageType.h"
#include "engine/core/Messenger.h"

void DevTool::OnEnable() {
    engine::Messenger::AddListener(InGameMessageType::SHOW_DEBUG_CONSOLE, this,
                                   [this](const std::any& m) { ShowDebugConsole(m); });
    engine::Messenger::AddListener(InGameMessageType::SHOW_FPS, this, [this](const std::any& m) { ShowFPS(m); });
}

void DevTool::OnDisable() {
    // Both listeners were added with this object as owner, so one call drops them; their lambdas
    // capture it.
    engine::Messenger::RemoveListeners(this);
}

void DevTool::Toggle(const std::any& message, const engine::Prefab& prefab, engine::WeakRef<engine::GameObject>& live) {
    if (engine::PayloadOr<bool>(message, false)) {
        // A repeated true keeps the overlay already up; one destroyed elsewhere leaves the
        // reference empty and is built anew.
        if (!live) live = prefab.Instantiate();
    } else if (engine::GameObject* go = live.get()) {
        engine::Object::Destroy(go);
        live.reset();
    }
}

void DevTool::ShowDebugConsole(const std::any& message) {
    Toggle(message, _debugConsoleTemplate, _debugConsoleIns);
}

void DevTool::ShowFPS(const std::any& message) {
    Toggle(message, _debugFPSTemplate, _debugFPSIns);
}

void DevTool::RegisterTemplates() {
    engine::Templates::Register(DEBUG_CONSOLE_TEMPLATE, [](engine::Transform* parent) {
        auto* go = engine::GameObject::Create("DebugConsole", parent);
        go->AddComponent<DebugConsoleOverlay>();
        return go;
    });
    engine::Templates::Register(DEBUG_FPS_TEMPLATE, [](engine::Transform* parent) {
        auto* go = engine::GameObject::Create("DebugFPS", parent);
        go->AddComponent<DebugFpsOverlay>();
        return go;
    });
}
