#include "engine/assets/Resources.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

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
bool SafeRelative(std::string_view p) {
    if (p.empty() || p.front() == '/') return false;
    for (size_t start = 0; start <= p.size();) {
        const size_t end = std::min(p.find('/', start), p.size());
        if (p.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// The extension of a file name as std::filesystem gives it: from its last dot, none for a
// name that starts with its only dot (".hidden") and for "." and "..".
std::string_view ExtensionOf(std::string_view name) {
    if (name == "." || name == "..") return {};
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? std::string_view() : name.substr(dot);
}

// The regular files (links followed) of the directories of the resources folders, each
// directory listed at its first lookup. The folders hold what the game ships with, which does
// not change while it runs: a lookup tries the type's extensions against the listing instead of
// asking the file system once per extension and folder (most of those probes miss). New folders
// (SetFolders) and a fresh engine list again.
struct Listings {
    std::mutex mutex;
    std::unordered_map<std::string, std::unordered_set<std::string>> files;  // by directory
};

Listings& Listed() {
    static Listings* listings = new Listings();  // read by late static destructors too
    return *listings;
}

void ForgetListings() {
    Listings& l = Listed();
    std::lock_guard lock(l.mutex);
    l.files.clear();
}

const ResetRegistrar kResetListings([] { ForgetListings(); });

// The listing of `dir`, read now when it was not yet; empty when there is no such directory.
// Called with the listings' mutex held.
const std::unordered_set<std::string>& FilesOf(Listings& l, const std::string& dir) {
    auto [it, added] = l.files.try_emplace(dir);
    if (!added) return it->second;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return it->second;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name(e->d_name);
        if (name == "." || name == "..") continue;
        bool regular = e->d_type == DT_REG;
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            struct stat st {};
            regular = ::stat((dir + "/" + e->d_name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
        }
        if (regular) it->second.emplace(name);
    }
    ::closedir(d);
    return it->second;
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
    {
        std::lock_guard lock(FoldersMutex());
        Override() = std::move(folders);
    }
    ForgetListings();
}

std::optional<std::filesystem::path> Resources::Resolve(const std::string& path, const std::string& type) {
    if (!SafeRelative(path)) return std::nullopt;
    std::vector<std::string> exts = type.empty() ? AssetLoaders::AllExtensions() : AssetLoaders::Extensions(type);
    const size_t slash = path.rfind('/');
    const std::string_view sub =
        slash == std::string::npos ? std::string_view() : std::string_view(path).substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A path that ends in one of the type's extensions names its file: nothing is appended to
    // it ("Settings/SongContent.json" is never looked for as "SongContent.json.json").
    const std::string_view given = ExtensionOf(name);
    const bool named = !given.empty() && std::find(exts.begin(), exts.end(), given) != exts.end();
    Listings& listings = Listed();
    for (const auto& folder : Folders()) {
        std::string dir = folder.string();
        if (!sub.empty()) {
            if (!dir.empty() && dir.back() != '/') dir += '/';
            dir.append(sub);
        }
        // The file in `dir`, as `folder / path` (plus the extension) would name it.
        auto found = [&dir](const std::string& file) {
            return std::filesystem::path(dir.empty() ? file : dir.back() == '/' ? dir + file : dir + '/' + file);
        };
        std::lock_guard lock(listings.mutex);
        const std::unordered_set<std::string>& files = FilesOf(listings, dir.empty() ? "." : dir);
        if (!named) {
            std::string file = name;
            for (const auto& ext : exts) {
                file.resize(name.size());
                file += ext;
                if (files.contains(file)) return found(file);
            }
        }
        // A path given with its extension.
        if (!given.empty() && files.contains(name)) return found(name);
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
