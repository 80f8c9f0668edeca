#pragma once
// Shows and hides the debug console and the frame-rate overlay on the messages
// "SHOW_DEBUG_CONSOLE" and "SHOW_FPS" (a flag: true shows, false hides). Both overlays are
// drawn by the engine's debug layer; their templates default to the game's own.
#include <any>

#include "base/core/SingletonMono.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"

class DevTool : public SingletonMono<DevTool> {
public:
    static constexpr const char* DEBUG_CONSOLE_TEMPLATE = "Dev/DebugConsole";
    static constexpr const char* DEBUG_FPS_TEMPLATE = "Dev/DebugFPS";

    engine::Prefab _debugConsoleTemplate{DEBUG_CONSOLE_TEMPLATE};
    engine::Prefab _debugFPSTemplate{DEBUG_FPS_TEMPLATE};

    void ShowDebugConsole(const std::any& message);
    void ShowFPS(const std::any& message);
    engine::GameObject* DebugConsole() const { return _debugConsoleIns.get(); }
    engine::GameObject* DebugFPS() const { return _debugFPSIns.get(); }

    // Registers the two overlay templates (again: replaces them).
    static void RegisterTemplates();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void Toggle(const std::any& message, const engine::Prefab& prefab,
                       engine::WeakRef<engine::GameObject>& live);
    engine::WeakRef<engine::GameObject> _debugConsoleIns;
    engine::WeakRef<engine::GameObject> _debugFPSIns;
};
