/*
 * Maps type tags to functions that turn a file into an asset, and container types to functions
 * that find a part in a loaded asset. Reg() builds the one shared registry on first use, with
 * "text", "bytes" and "json" already in it; other modules add theirs through Register and
 * RegisterSubAsset. LoadFile and SubAsset pick the function by tag under the lock and call it
 * after letting go. Failures come back as an empty AssetObject with an error text.
 */
#include "engine/assets/AssetLoaders.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/FileText.h"
#include "engine/core/Templates.h"

namespace engine {
namespace {

// The extensions are kept in the order they should be tried, next to the loader they belong to.
struct Entry {
    std::vector<std::string> extensions;
    AssetLoaders::FileLoader loader;
};

// The mutex guards both maps. It is not recursive, so code holding it must not call another
// AssetLoaders method that locks.
struct Registry {
    std::mutex mutex;
    std::map<std::string, Entry> loaders;
    std::map<std::string, AssetLoaders::SubAssetLookup> subAssets;
};

bool ReadAll(const std::filesystem::path& file, std::string& out) {
    return ReadFileText(file, out);
}

// A local static is built once, also when threads race to the first call, and is ready for
// registrations made during static initialisation. The registry is never deleted, so it can still
// be used while other statics are destroyed.
Registry& Reg() {
    static Registry* reg = [] {
        auto* r = new Registry;
        // The content is kept as read, so a .json file loaded as "text" is not parsed or checked.
        r->loaders["text"] = {{".txt", ".csv", ".json", ".bytes"}, [](const std::filesystem::path& f, std::string& e) {
                                  auto text = std::make_shared<std::string>();
                                  if (!ReadAll(f, *text)) {
                                      e = "cannot read " + f.string();
                                      return AssetObject{};
                                  }
                                  return AssetObject::Make("text", f.stem().string(), text);
                              }};
        r->loaders["bytes"] = {{".bytes", ".bin", ".txt"}, [](const std::filesystem::path& f, std::string& e) {
                                   std::string data;
                                   if (!ReadAll(f, data)) {
                                       e = "cannot read " + f.string();
                                       return AssetObject{};
                                   }
                                   // Copies the characters into a byte vector; the length comes
                                   // from the string, so zero bytes inside the file are kept.
                                   auto bytes = std::make_shared<std::vector<uint8_t>>(data.begin(), data.end());
                                   return AssetObject::Make("bytes", f.stem().string(), bytes);
                               }};
        r->loaders["json"] = {{".json"}, [](const std::filesystem::path& f, std::string& e) {
                                  std::string data;
                                  if (!ReadAll(f, data)) {
                                      e = "cannot read " + f.string();
                                      return AssetObject{};
                                  }
                                  // With exceptions turned off, the parser returns a discarded
                                  // value for bad input, which the next test turns into an error
                                  // text.
                                  auto j =
                                      std::make_shared<nlohmann::json>(nlohmann::json::parse(data, nullptr, false));
                                  if (j->is_discarded()) {
                                      e = "not valid JSON: " + f.string();
                                      return AssetObject{};
                                  }
                                  return AssetObject::Make("json", f.stem().string(), j);
                              }};
        return r;
    }();
    return *reg;
}

}  // namespace

void AssetLoaders::Register(const std::string& type, std::vector<std::string> extensions, FileLoader loader) {
    std::lock_guard lock(Reg().mutex);
    // A type registered again replaces its earlier loader and extensions, the built-in ones
    // included.
    Reg().loaders[type] = {std::move(extensions), std::move(loader)};
}

void AssetLoaders::RegisterSubAsset(const std::string& containerType, SubAssetLookup lookup) {
    std::lock_guard lock(Reg().mutex);
    Reg().subAssets[containerType] = std::move(lookup);
}

bool AssetLoaders::Has(const std::string& type) {
    // Templates are made by the asset store without a file, so they have no entry in the registry,
    // and LoadFile would refuse the tag.
    if (type == "template") return true;
    std::lock_guard lock(Reg().mutex);
    return Reg().loaders.count(type) > 0;
}

std::vector<std::string> AssetLoaders::Extensions(const std::string& type) {
    std::lock_guard lock(Reg().mutex);
    auto it = Reg().loaders.find(type);
    // Returns a copy, so the caller can use the list after the lock is gone. An unknown type gives
    // an empty one.
    return it == Reg().loaders.end() ? std::vector<std::string>{} : it->second.extensions;
}

// Goes through the types in alphabetical order and keeps the first occurrence of each extension.
// The built-in types alone give .bytes, .bin, .txt, .json, .csv.
std::vector<std::string> AssetLoaders::AllExtensions() {
    std::lock_guard lock(Reg().mutex);
    std::vector<std::string> all;
    for (auto& [type, entry] : Reg().loaders) {
        for (auto& e : entry.extensions) {
            if (std::find(all.begin(), all.end(), e) == all.end()) all.push_back(e);
        }
    }
    return all;
}

AssetObject AssetLoaders::LoadFile(const std::string& type, const std::filesystem::path& file, std::string& error) {
    // The loader is copied under the lock and run outside it. A loader may then call back into
    // AssetLoaders without locking the mutex twice, and a slow file does not hold up other
    // threads.
    FileLoader loader;
    {
        std::lock_guard lock(Reg().mutex);
        auto it = Reg().loaders.find(type);
        if (it == Reg().loaders.end()) {
            error = "no loader for assets of type '" + type + "'";
            return {};
        }
        loader = it->second.loader;
    }
    AssetObject a = loader(file, error);
    // A loader may leave the type empty and gets the tag it was asked by; a type it set itself is
    // kept.
    if (a && a.type.empty()) a.type = type;
    return a;
}

// The lookup is chosen by the container's own type tag, so that tag must equal the one given to
// RegisterSubAsset.
AssetObject AssetLoaders::SubAsset(const AssetObject& container, const std::string& name, std::string& error) {
    SubAssetLookup lookup;
    {
        std::lock_guard lock(Reg().mutex);
        auto it = Reg().subAssets.find(container.type);
        if (it != Reg().subAssets.end()) lookup = it->second;
    }
    // An empty function means that nothing was registered for this type; calling it would throw.
    if (!lookup) {
        error = "assets of type '" + container.type + "' have no parts to look up";
        return {};
    }
    AssetObject part = lookup(container, name);
    // The lookup has no error parameter, so the message for a missing part is made here.
    if (!part) error = "'" + name + "' is not in '" + container.name + "'";
    return part;
}

}  // namespace engine
