/*
 * Keeps two process-wide registries: property names with their numeric ids, and shaders by name.
 * Both add an entry on first request and never remove one, so ids and shader pointers stay valid.
 * Register goes through Find, so a shader can be looked up before or after its program is set.
 */
#include "engine/render/Shader.h"

#include <map>
#include <unordered_map>

namespace engine {
namespace {
struct PropertyTable {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};
PropertyTable& Properties() {
    // survives Engine::Reset: property ids, the same for a name in every run
    static PropertyTable t;
    return t;
}
std::map<std::string, std::unique_ptr<Shader>, std::less<>>& Shaders() {
    // survives Engine::Reset: the shaders, registered once and the same in every run
    static std::map<std::string, std::unique_ptr<Shader>, std::less<>> s;
    return s;
}
}  // namespace

int Shader::PropertyToID(std::string_view name) {
    auto& t = Properties();
    std::string key(name);
    if (auto it = t.ids.find(key); it != t.ids.end()) return it->second;
    // The id is the name's index: the first name gets 0, the next 1. PropertyName indexes by it,
    // so names must not be removed or reordered.
    int id = static_cast<int>(t.names.size());
    t.names.push_back(key);
    t.ids.emplace(std::move(key), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    auto& t = Properties();
    // Negative or unassigned ids give an empty name.
    return id >= 0 && id < static_cast<int>(t.names.size()) ? t.names[id] : none;
}

Shader* Shader::Find(std::string_view name) {
    auto& s = Shaders();
    if (auto it = s.find(name); it != s.end()) return it->second.get();
    auto sh = std::make_unique<Shader>();
    sh->name_ = std::string(name);
    Shader* raw = sh.get();
    s.emplace(std::string(name), std::move(sh));
    return raw;
}

Shader* Shader::Register(std::string_view name, VertexProgram program) {
    Shader* s = Find(name);
    // The program changes inside the existing object, so pointers Find returned earlier see it
    // too.
    s->program_ = std::move(program);
    return s;
}

int Shader::ColorId() {
    static const int id = PropertyToID("_Color");
    return id;
}
int Shader::MainTexId() {
    static const int id = PropertyToID("_MainTex");
    return id;
}

}  // namespace engine
