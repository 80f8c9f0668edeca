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
    // error line for an unknown name.
    static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
};

// A scene value that names a template.
struct Prefab {
    std::string name;
    bool valid() const { return !name.empty() && Templates::Has(name); }
    GameObject* Instantiate(Transform* parent = nullptr) const { return Templates::Instantiate(name, parent); }
};

}  // namespace engine
