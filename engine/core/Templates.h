#pragma once
// Templates: named builders that make a ready object tree (the resources folder's
// prefabs, pooled note views, dialogs, list rows). Instantiating one calls its builder.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Templates {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;

    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    static void Unregister(const std::string& name);
    static std::vector<std::string> Names();
    // A new object tree under `parent` (null: the root of the active scene); null and an
    // error line for an unknown name. With `active` false the copy's root is inactive from the
    // start: its components are neither woken (Awake, OnEnable) nor switched off while it is
    // built, and wake when it is first activated, as a copy made active and then deactivated
    // would on its next activation (only Awake comes later, after the builder's set-up).
    static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr, bool active = true);
};

// A scene value that names a template.
struct Prefab {
    std::string name;
    bool valid() const { return !name.empty() && Templates::Has(name); }
    GameObject* Instantiate(Transform* parent = nullptr, bool active = true) const {
        return Templates::Instantiate(name, parent, active);
    }
};

}  // namespace engine
