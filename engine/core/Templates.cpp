#include "engine/core/Templates.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::map<std::string, Templates::Builder>& Registry() {
    // survives Engine::Reset: the game registers its templates once; they outlive a reset by design
    static std::map<std::string, Templates::Builder> r;
    return r;
}
}  // namespace

void Templates::Register(const std::string& name, Builder builder) {
    Registry()[name] = std::move(builder);
}
bool Templates::Has(const std::string& name) {
    return Registry().count(name) != 0;
}
void Templates::Unregister(const std::string& name) {
    Registry().erase(name);
}

std::vector<std::string> Templates::Names() {
    std::vector<std::string> out;
    for (auto& [name, b] : Registry()) out.push_back(name);
    return out;
}

GameObject* Templates::Instantiate(const std::string& name, Transform* parent, bool active) {
    auto it = Registry().find(name);
    if (it == Registry().end() || !it->second) {
        Log::Error("No template named \"" + name + "\"");
        return nullptr;
    }
    if (active) return it->second(parent);
    // Builders make their root first: the first object made under `parent` starts inactive.
    const GameObject::InactiveRoot outer = GameObject::inactiveRoot_;
    GameObject::inactiveRoot_ = {true, parent, {}};
    GameObject* copy = it->second(parent);
    GameObject* made = GameObject::inactiveRoot_.made.get();
    GameObject::inactiveRoot_ = outer;
    // A builder that made something else first under `parent`: that object is switched back
    // on and the copy off.
    if (made != copy) {
        if (made) made->SetActive(true);
        if (copy) copy->SetActive(false);
    }
    return copy;
}

}  // namespace engine
