#pragma once
// The dialog front end of a scene in one call: a canvas drawn above the scene's screens
// (1080 x 1920 canvas units, matching the dialog templates) holding the UIManager, its
// dialog manager with one controller for every dialog name, and the container the dialog
// instances live in. After it, UIManager::ShowDialog(name) opens any dialog whose template
// "Prefabs/Dialogs/" + name is registered; a name without a template logs and shows nothing.
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
class UIManager;

class DialogFrontEnd {
public:
    // Dialog canvases draw above the screens of their scene.
    static constexpr int SORTING_ORDER = 100;

    // Makes the front end as a new root object "DialogCanvas" of the active scene.
    static UIManager* Build();
};
