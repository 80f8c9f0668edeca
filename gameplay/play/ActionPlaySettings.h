#pragma once
// Tuning of the play scene, shared by the spawner, the note views manager and the in-game
// controller. The stored values come from the JSON asset "Settings/ActionPlaySettings.json";
// `autoPlay`, `vibration`, `showNoteId` and `latency` are overwritten at every game start.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class ActionPlaySettings {
public:
    // Path of the asset under the resources folder.
    static constexpr const char* ASSET_PATH = "Settings/ActionPlaySettings.json";

    // Notes whose chart perfect time is at most this are skipped.
    float skipDuration = 2.5f;
    // Travel time of a note from appearing to the perfect line.
    float timeToPerfect = 2.5f;
    // Note velocity at speed rate 100 %. Notes come from positive depth towards the perfect
    // line, so z is the (positive) travel speed along the lanes in world units per second.
    engine::Vector3 baseVelocity{0.0f, 0.0f, 4.0f};
    // Notes play themselves (stored as "auto").
    bool autoPlay = false;
    bool vibration = true;
    bool showNoteId = false;
    // The player's latency setting in seconds.
    float latency = 0.0f;
    std::vector<engine::Color> tappedLaneColors;
    // Development setting: the play scene builds its lane-switch note templates with the
    // first generation of switch views (stored as "firstGenerationSwitchViews").
    bool firstGenerationSwitchViews = false;

    // Reads the settings from their JSON text; a missing or malformed member keeps its
    // initial value and is logged. Never throws.
    static ActionPlaySettings FromJson(const std::string& text);
    // Reads the asset from a resources folder; a missing file gives the initial values.
    static std::shared_ptr<ActionPlaySettings> Load(const std::string& resourcesDir);
};
