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

GameObject* Templates::Instantiate(const std::string& name, Transform* parent) {
    auto it = Registry().find(name);
    if (it == Registry().end() || !it->second) {
        Log::Error("No template named \"" + name + "\"");
        return nullptr;
    }
    return it->second(parent);
}

}  // namespace engine
