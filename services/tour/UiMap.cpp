/*
 * Turns the live widgets into a JSON map and rewrites it to disk from LateUpdate while the game
 * runs. InstallFromEnvironment puts one component on an object that outlives scene changes. The
 * component's path is both the target file and the on switch, since an empty path stops the
 * writing. Snapshot takes everything from the running world and keeps nothing between calls, so it
 * works without an installed component.
 */
#include "services/tour/UiMap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "base/core/MyDebug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "screens/songlist/SongItemView.h"
#include "screens/widgets/TextRunning.h"

namespace {

// Climbs from the object to its root, putting each parent's name in front: a button OK in Panel in
// Canvas gives "Canvas/Panel/OK".
std::string PathOf(const engine::Transform* t) {
    std::string path;
    for (; t; t = t->parent()) path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
    return path;
}

// An input field answers with its own text before any label is looked for; an object with neither
// gives an empty string.
std::string LabelText(const engine::GameObject* object) {
    if (const auto* field = object->GetComponent<engine::InputField>()) return field->text();
    const auto* label = object->GetComponentInChildren<engine::Label>();
    return label ? label->text() : std::string();
}

}  // namespace

void UiMap::InstallFromEnvironment() {
    const char* file = std::getenv(ENVIRONMENT);
    // Unset and empty are treated alike: no object is created, so nothing runs per frame.
    if (!file || !*file) return;
    engine::GameObject* object = engine::GameObject::Create("[UiMap]");
    engine::SceneManager::DontDestroyOnLoad(object);
    object->AddComponent<UiMap>()->path = file;
}

nlohmann::ordered_json UiMap::Snapshot() {
    nlohmann::ordered_json map;
    map["scene"] = engine::SceneManager::ActiveSceneName();
    map["screen"] = {engine::Screen::width(), engine::Screen::height()};
    map["frame"] = engine::Time::frameCount();
    nlohmann::ordered_json widgets = nlohmann::ordered_json::array();
    // World rectangles have y growing upwards, so window y is the height minus y: at height 720 a
    // centre at y 700 is written as 20.
    const float height = static_cast<float>(engine::Screen::height());
    for (engine::Selectable* widget : engine::World::Get().FindObjectsOfType<engine::Selectable>()) {
        if (!widget->interactable() || !widget->isActiveAndEnabled()) continue;
        auto* rect = engine::AsRectTransform(widget->transform());
        if (!rect) continue;
        const engine::Rect r = rect->WorldRect();
        const engine::Vector2 c = r.center();
        // Widgets outside the screen cannot be touched.
        if (c.x < 0 || c.y < 0 || c.x > static_cast<float>(engine::Screen::width()) || c.y > height) continue;
        nlohmann::ordered_json w;
        w["path"] = PathOf(widget->transform());
        w["x"] = std::lround(c.x);
        w["y"] = std::lround(height - c.y);
        w["text"] = LabelText(widget->gameObject());
        // Its whole rectangle (left, top, width, height in window pixels), and whether a touch
        // on its centre reaches it (nothing drawn over it takes the touch).
        w["rect"] = {std::lround(r.x), std::lround(height - r.yMax()), std::lround(r.width), std::lround(r.height)};
        // The raycast takes the centre in the engine's own y-up coordinates, not the flipped
        // values written above.
        const engine::RaycastResult hit = engine::EventSystem::Raycast(c);
        bool reached = false;
        // The touch often lands on a child such as the button's label, so the search climbs from
        // the hit object until it meets the widget. With no hit it starts from null and the answer
        // stays false.
        for (engine::Transform* t = hit.isValid() ? hit.gameObject.get()->transform() : nullptr; t && !reached;
             t = t->parent())
            reached = t == widget->transform();
        w["hit"] = reached;
        if (const auto* field = widget->gameObject()->GetComponent<engine::InputField>())
            w["focused"] = field->isFocused();
        // The keys for focus, toggle state and song exist only on widgets they apply to, so a
        // reader must treat them as optional.
        if (const auto* toggle = dynamic_cast<const engine::Toggle*>(widget)) w["on"] = toggle->isOn();
        // A widget of a song row carries the row's song title and its preview look.
        if (const auto* row = widget->GetComponentInParent<SongItemView>(); row && row->_txtSongName) {
            w["song"] = row->_txtSongName->Text();
            const SongItemView::PreviewLook look = row->previewLook();
            w["preview"] = look == SongItemView::PreviewLook::Playing    ? "playing"
                           : look == SongItemView::PreviewLook::Fetching ? "fetching"
                                                                         : "stopped";
        }
        widgets.push_back(std::move(w));
    }
    map["widgets"] = std::move(widgets);
    // The dialogs open now (active objects named Dialog...), a reveal without buttons included.
    std::vector<std::string> dialogs;
    // Searching backwards from position 0 makes this a prefix test. A name already listed is
    // skipped, so two open dialogs of the same name appear once.
    for (const auto& object : engine::World::Get().objects())
        if (object && object->activeInHierarchy() && !object->IsDestroyPending() &&
            object->name().rfind("Dialog", 0) == 0 &&
            std::find(dialogs.begin(), dialogs.end(), object->name()) == dialogs.end())
            dialogs.push_back(object->name());
    map["dialogs"] = dialogs;
    return map;
}

void UiMap::LateUpdate() {
    // Unscaled time keeps the map fresh even while the game's time scale is zero. The counter
    // starts at a full period, so the first update writes at once.
    _sinceWrite += engine::Time::unscaledDeltaTime();
    if (_sinceWrite < PERIOD || path.empty()) return;
    _sinceWrite = 0.0f;
    const std::string next = path + ".next";
    {
        // The inner block closes the stream, and so flushes it, before the rename below moves the
        // file into place.
        std::ofstream out(next, std::ios::binary | std::ios::trunc);
        if (!out) {
            MyDebug::LogWarning("The interface map cannot be written to " + next);
            // Clearing the path turns the writer off, so an unwritable folder gives one warning
            // instead of one every period.
            path.clear();
            return;
        }
        out << Snapshot().dump() << "\n";
    }
    std::error_code error;
    // The error code overload reports failure without throwing; the path is kept, so the next
    // period tries again.
    std::filesystem::rename(next, path, error);
    if (error) MyDebug::LogWarning("The interface map cannot be moved to " + path + ": " + error.message());
}
