#pragma once
// Where the interface's touchable widgets are, for driving the game in a window from outside
// (the windowed tour under Xvfb clicks them with real X events). With TOLVA_UI_MAP=FILE set,
// the game writes a few times a second one JSON object to FILE: the active scene, the window's
// size and every
// active, interactable widget (buttons, toggles, input fields) with its path of object names,
// its centre and rectangle in window pixels (origin top-left, y down), whether a touch on its
// centre reaches it, its label's text, whether an input
// field is focused and a toggle on, and, inside a song row, the row's song name; and the
// names of the dialogs open (a reveal that has no buttons too). The file is replaced whole each time (written beside,
// then renamed), so a reader never sees half of it.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Component.h"

class UiMap : public engine::Component {
public:
    static constexpr const char* ENVIRONMENT = "TOLVA_UI_MAP";
    // Seconds between two writes.
    static constexpr float PERIOD = 0.2f;

    // Starts the writer on an object kept across scenes when TOLVA_UI_MAP is set.
    static void InstallFromEnvironment();
    // What the file would hold now.
    static nlohmann::ordered_json Snapshot();

    std::string path;

protected:
    void LateUpdate() override;

private:
    float _sinceWrite = PERIOD;
};
