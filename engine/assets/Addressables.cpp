#include "engine/assets/Addressables.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

namespace engine {
namespace detail {
void ReleaseAssetOperation(AssetOperation& op);
}  // namespace detail

namespace {

struct Entry {
    std::string address, path, type, guid;
    std::vector<std::string> labels, dependencies;
};

struct Cached {
    AssetObject asset;
    int refs = 0;
};

enum class OpKind { Init, Single, Label, Locations, Download };

struct Pending {
    std::shared_ptr<detail::AssetOperation> op;
    OpKind kind;
    std::string key, type;
    int64_t startFrame;
    std::vector<std::string> bundles;  // still to download
};

struct Store {
    bool catalogLoaded = false;
    std::vector<Entry> entries;
    std::map<std::string, int64_t> bundleSizes;
    std::set<std::string> downloaded;
    std::map<std::string, Cached> cache;  // by address (and "[sprite]")
    std::vector<Pending> pending;
    int64_t bytesPerSecond = 4 << 20;
    bool hooked = false;
};

void Poll();

Store& S() {
    static Store store;
    if (!store.hooked) {
        store.hooked = true;
        Engine::Get().AddSystem(FramePhase::EarlyUpdate, 70, [] { Poll(); });
        Engine::Get().AddResetHook([] { Addressables::ResetAll(); });
    }
    return store;
}

// Adds the entries of one catalogue; `ReadCatalog` starts from an empty store.
void MergeCatalog(const nlohmann::json& j, Store& s) {
    s.catalogLoaded = true;
    if (!j.is_object()) {
        Log::Error("Addressable catalogue is not a JSON object");
        return;
    }
    auto texts = [](const nlohmann::json& v) {
        std::vector<std::string> out;
        if (v.is_array()) {
            for (const auto& e : v) {
                if (e.is_string()) out.push_back(e.get<std::string>());
            }
        }
        return out;
    };
    if (j.contains("bundles") && j["bundles"].is_array()) {
        for (const auto& b : j["bundles"]) {
            if (b.is_object() && b.value("name", "") != "")
                s.bundleSizes[b["name"]] = std::max<int64_t>(0, b.value("size", int64_t(0)));
        }
    }
    if (j.contains("assets") && j["assets"].is_array()) {
        for (const auto& a : j["assets"]) {
            if (!a.is_object()) continue;
            Entry e{a.value("address", ""), a.value("path", ""), a.value("type", ""), a.value("guid", ""), {}, {}};
            if (e.address.empty() || e.type.empty()) {
                Log::Warning("Addressable catalogue entry without address or type skipped");
                continue;
            }
            if (e.path.empty()) e.path = e.address;
            if (a.contains("labels")) e.labels = texts(a["labels"]);
            if (a.contains("dependencies")) e.dependencies = texts(a["dependencies"]);
            s.entries.push_back(std::move(e));
        }
    }
}

void ReadCatalog(const nlohmann::json& j, Store& s) {
    s.entries.clear();
    s.bundleSizes.clear();
    MergeCatalog(j, s);
}

// Every resources folder may carry a catalogue (the checked-in one and the one the build
// generates beside its sample content); their entries are merged, the first folder first.
void EnsureCatalog() {
    Store& s = S();
    if (s.catalogLoaded) return;
    s.catalogLoaded = true;
    for (const auto& folder : Resources::Folders()) {
        const auto file = folder / "AddressableCatalog.json";
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::string error;
        AssetObject a = AssetLoaders::LoadFile("json", file, error);
        if (!a) {
            Log::Error("Addressable catalogue could not be read: " + error);
            continue;
        }
        MergeCatalog(*a.As<nlohmann::json>(), s);
    }
}

const Entry* FindEntry(const std::string& key) {
    for (const auto& e : S().entries) {
        if (e.address == key || (!e.guid.empty() && e.guid == key)) return &e;
    }
    return nullptr;
}

std::vector<const Entry*> EntriesFor(const std::string& key) {
    std::vector<const Entry*> out;
    for (const auto& e : S().entries) {
        bool label = std::find(e.labels.begin(), e.labels.end(), key) != e.labels.end();
        if (e.address == key || (!e.guid.empty() && e.guid == key) || label) out.push_back(&e);
    }
    return out;
}

// "atlas[sprite]" -> ("atlas", "sprite")
bool SplitSubAsset(const std::string& key, std::string& container, std::string& part) {
    size_t open = key.find('[');
    if (open == std::string::npos || open == 0 || key.size() < open + 3 || key.back() != ']') return false;
    container = key.substr(0, open);
    part = key.substr(open + 1, key.size() - open - 2);
    return !part.empty();
}

std::vector<std::string> MissingBundles(const std::vector<const Entry*>& entries) {
    std::vector<std::string> out;
    for (const Entry* e : entries) {
        for (const auto& b : e->dependencies) {
            if (!S().downloaded.count(b) && std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
        }
    }
    return out;
}

AsyncOperationHandle Start(OpKind kind, const std::string& key, const std::string& type) {
    EnsureCatalog();
    auto op = std::make_shared<detail::AssetOperation>();
    Pending p{op, kind, key, type, Time::frameCount(), {}};
    if (kind == OpKind::Single || kind == OpKind::Download || kind == OpKind::Label) {
        std::string container, part;
        std::string address = SplitSubAsset(key, container, part) ? container : key;
        std::vector<const Entry*> entries;
        if (kind == OpKind::Single) {
            if (const Entry* e = FindEntry(address)) entries.push_back(e);
        } else {
            entries = EntriesFor(address);
        }
        p.bundles = MissingBundles(entries);
        for (const auto& b : p.bundles) op->download.totalBytes += S().bundleSizes.count(b) ? S().bundleSizes[b] : 0;
    }
    S().pending.push_back(std::move(p));
    return AsyncOperationHandle(op);
}

void Fail(detail::AssetOperation& op, std::string error) {
    op.status = AsyncOperationStatus::Failed;
    op.error = std::move(error);
    Log::Error("Addressables: " + op.error);
}

// Loads (or shares) the asset of one address; an error text when it cannot.
AssetObject Acquire(const std::string& key, const std::string& type, std::string& error, std::string& cacheKey) {
    std::string container, part;
    bool sub = SplitSubAsset(key, container, part);
    const Entry* e = FindEntry(sub ? container : key);
    if (!e) {
        error = "no asset is known by the key '" + key + "'";
        return {};
    }
    if (!sub && !type.empty() && type != e->type) {
        error = "'" + key + "' is a " + e->type + ", not a " + type;
        return {};
    }
    std::string base = e->address;
    auto it = S().cache.find(base);
    AssetObject asset;
    if (it != S().cache.end()) {
        asset = it->second.asset;
    } else if (e->type == "template") {
        if (!Templates::Has(e->path)) {
            error = "template '" + e->path + "' of '" + key + "' is not registered";
            return {};
        }
        asset = AssetObject::Make("template", e->path, std::make_shared<std::string>(e->path));
    } else {
        auto file = Resources::Resolve(e->path, e->type);
        if (!file) {
            error = "the file of '" + key + "' (" + e->path + ") is missing";
            return {};
        }
        asset = AssetLoaders::LoadFile(e->type, *file, error);
        if (!asset) return {};
        asset.name = e->address;
    }
    AssetObject result = asset;
    if (sub) {
        result = AssetLoaders::SubAsset(asset, part, error);
        if (!result) return {};
        if (!type.empty() && result.type != type) {
            error = "'" + key + "' is a " + result.type + ", not a " + type;
            return {};
        }
    }
    // The container is what is counted: a sprite keeps its atlas loaded.
    Cached& c = S().cache[base];
    if (!c.asset) c.asset = asset;
    ++c.refs;
    cacheKey = base;
    return result;
}

void Complete(Pending& p) {
    detail::AssetOperation& op = *p.op;
    switch (p.kind) {
        case OpKind::Init:
            op.status = AsyncOperationStatus::Succeeded;
            break;
        case OpKind::Locations:
            for (const Entry* e : EntriesFor(p.key))
                op.locations.push_back({e->address, e->path, e->type, e->dependencies});
            op.status = AsyncOperationStatus::Succeeded;
            break;
        case OpKind::Download:
            if (EntriesFor(p.key).empty())
                Fail(op, "no asset is known by the key '" + p.key + "'");
            else
                op.status = AsyncOperationStatus::Succeeded;
            break;
        case OpKind::Single: {
            std::string error, cacheKey;
            AssetObject a = Acquire(p.key, p.type, error, cacheKey);
            if (!a) {
                Fail(op, error);
                break;
            }
            op.result = a;
            op.cacheKey = cacheKey;
            op.status = AsyncOperationStatus::Succeeded;
            break;
        }
        case OpKind::Label: {
            std::vector<const Entry*> entries;
            for (const Entry* e : EntriesFor(p.key)) {
                bool labelled = std::find(e->labels.begin(), e->labels.end(), p.key) != e->labels.end();
                if (labelled && (p.type.empty() || e->type == p.type)) entries.push_back(e);
            }
            if (entries.empty()) {
                Fail(op, "no asset has the label '" + p.key + "'" + (p.type.empty() ? "" : " and type " + p.type));
                break;
            }
            for (const Entry* e : entries) {
                std::string error, cacheKey;
                AssetObject a = Acquire(e->address, {}, error, cacheKey);
                if (!a) {
                    detail::ReleaseAssetOperation(op);  // give back what was taken
                    op.results.clear();
                    op.cacheKeys.clear();
                    Fail(op, error);
                    return;
                }
                op.results.push_back(a);
                op.cacheKeys.push_back(cacheKey);
            }
            op.status = AsyncOperationStatus::Succeeded;
            break;
        }
    }
}

void Poll() {
    Store& s = S();
    if (s.pending.empty()) return;
    int64_t frame = Time::frameCount();
    float dt = Time::unscaledDeltaTime();
    std::vector<Pending> finished;
    for (auto it = s.pending.begin(); it != s.pending.end();) {
        Pending& p = *it;
        if (!p.op->valid) {  // released while running
            it = s.pending.erase(it);
            continue;
        }
        if (p.startFrame >= frame) {
            ++it;
            continue;
        }
        auto& dl = p.op->download;
        if (!p.bundles.empty() && dl.downloadedBytes < dl.totalBytes) {
            dl.downloadedBytes =
                std::min(dl.totalBytes, dl.downloadedBytes + int64_t(double(s.bytesPerSecond) * dt) + 1);
        }
        if (dl.downloadedBytes >= dl.totalBytes) {
            for (const auto& b : p.bundles) s.downloaded.insert(b);
            dl.isDone = true;
            p.op->percent = 1.0f;
            finished.push_back(std::move(p));
            it = s.pending.erase(it);
        } else {
            p.op->percent = 0.9f * dl.Percent();
            ++it;
        }
    }
    for (Pending& p : finished) {
        Complete(p);
        auto callbacks = std::move(p.op->completed);
        p.op->completed.clear();
        for (auto& cb : callbacks) cb();
    }
}

void Drop(const std::string& key) {
    auto it = S().cache.find(key);
    if (it != S().cache.end() && --it->second.refs <= 0) S().cache.erase(it);
}

}  // namespace

namespace detail {

void ReleaseAssetOperation(AssetOperation& op) {
    if (!op.cacheKey.empty()) Drop(op.cacheKey);
    for (const auto& k : op.cacheKeys) Drop(k);
    op.cacheKey.clear();
    op.cacheKeys.clear();
}

bool CatalogHasKey(const std::string& key) {
    EnsureCatalog();
    return FindEntry(key) != nullptr;
}

}  // namespace detail

AsyncOperationHandle Addressables::InitializeAsync() {
    return Start(OpKind::Init, {}, {});
}

void Addressables::SetCatalog(const nlohmann::json& catalog) {
    ReadCatalog(catalog, S());
}

AsyncOperationHandle Addressables::LoadAssetAsync(const std::string& address, const std::string& type) {
    return Start(OpKind::Single, address, type);
}

AsyncOperationHandle Addressables::LoadAssetAsync(const AssetReference& reference, const std::string& type) {
    return Start(OpKind::Single, reference.RuntimeKey(), type);
}

AsyncOperationHandle Addressables::LoadAssetsAsync(const std::string& label, const std::string& type) {
    return Start(OpKind::Label, label, type);
}

AsyncOperationHandle Addressables::LoadResourceLocationsAsync(const std::string& key) {
    return Start(OpKind::Locations, key, {});
}

AsyncOperationHandle Addressables::DownloadDependenciesAsync(const std::string& key) {
    return Start(OpKind::Download, key, {});
}

void Addressables::SetDownloadSpeed(int64_t bytesPerSecond) {
    S().bytesPerSecond = std::max<int64_t>(1, bytesPerSecond);
}

size_t Addressables::LoadedCount() {
    return S().cache.size();
}

void Addressables::ResetAll() {
    Store& s = S();
    s.catalogLoaded = false;
    s.entries.clear();
    s.bundleSizes.clear();
    s.downloaded.clear();
    s.cache.clear();
    s.pending.clear();
    s.bytesPerSecond = 4 << 20;
}

}  // namespace engine
