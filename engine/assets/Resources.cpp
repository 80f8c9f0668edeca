#include "engine/assets/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "engine/assets/AssetLoaders.h"
#include "engine/core/BuildFolders.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/Templates.h"

namespace engine {
namespace {

std::mutex& FoldersMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::filesystem::path>& Override() {
    static std::vector<std::filesystem::path> folders;
    return folders;
}
// A fresh engine after Engine::Reset reads the folders the environment names.
const ResetRegistrar kResetOverride([] {
    std::lock_guard lock(FoldersMutex());
    Override().clear();
});

// Relative, without "..", so that a path from data cannot leave the folder.
bool SafeRelative(const std::filesystem::path& p) {
    if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

std::vector<std::filesystem::path> Resources::Folders() {
    {
        std::lock_guard lock(FoldersMutex());
        if (!Override().empty()) return Override();
    }
    const char* res = std::getenv("TOLVA_RESOURCES");
    const char* gen = std::getenv("TOLVA_GENERATED_RESOURCES");
    return {res && *res ? std::string(res) : BuildFolders::Or("resources", "resources"),
            gen && *gen ? std::string(gen) : BuildFolders::Or("generated-resources", "generated-resources")};
}

void Resources::SetFolders(std::vector<std::filesystem::path> folders) {
    std::lock_guard lock(FoldersMutex());
    Override() = std::move(folders);
}

std::optional<std::filesystem::path> Resources::Resolve(const std::string& path, const std::string& type) {
    std::filesystem::path rel(path);
    if (!SafeRelative(rel)) return std::nullopt;
    std::vector<std::string> exts = type.empty() ? AssetLoaders::AllExtensions() : AssetLoaders::Extensions(type);
    // A path that ends in one of the type's extensions names its file: nothing is appended to
    // it ("Settings/SongContent.json" is never looked for as "SongContent.json.json").
    const std::string given = rel.extension().string();
    const bool named = !given.empty() && std::find(exts.begin(), exts.end(), given) != exts.end();
    std::error_code ec;
    for (const auto& folder : Folders()) {
        std::filesystem::path base = folder / rel;
        if (!named) {
            for (const auto& ext : exts) {
                std::filesystem::path candidate = base;
                candidate += ext;
                if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
            }
        }
        // A path given with its extension.
        if (rel.has_extension() && std::filesystem::is_regular_file(base, ec)) return base;
    }
    return std::nullopt;
}

AssetObject Resources::Load(const std::string& path, const std::string& type) {
    if (type == "template") {
        if (Templates::Has(path)) return AssetObject::Make("template", path, std::make_shared<std::string>(path));
        Log::Error("Resource not found: '" + path + "' (template)");
        return {};
    }
    auto file = Resolve(path, type);
    if (!file) {
        Log::Error("Resource not found: '" + path + "' (" + type + ")");
        return {};
    }
    std::string error;
    AssetObject a = AssetLoaders::LoadFile(type, *file, error);
    if (!a) {
        Log::Error("Resource '" + path + "' could not be loaded: " + error);
        return {};
    }
    a.name = path;
    return a;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    AssetObject a = Load(path, "text");
    if (!a) return std::nullopt;
    return *a.As<std::string>();
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(const std::string& path) {
    AssetObject a = Load(path, "bytes");
    if (!a) return std::nullopt;
    return *a.As<std::vector<uint8_t>>();
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& path) {
    AssetObject a = Load(path, "json");
    if (!a) return std::nullopt;
    return *a.As<nlohmann::json>();
}

GameObject* Resources::Instantiate(const std::string& path, Transform* parent) {
    if (!Templates::Has(path)) {
        Log::Error("Resource not found: '" + path + "' (template)");
        return nullptr;
    }
    return Templates::Instantiate(path, parent);
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& path, const std::string& type) {
    auto request = std::make_shared<ResourceRequest>();
    MainThreadQueue::Post([request, path, type] {
        request->asset_ = Load(path, type);
        request->done_ = true;
    });
    return request;
}

}  // namespace engine
