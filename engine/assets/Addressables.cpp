/*
 * Keeps a catalogue of addressable assets and turns requests for them into operations that finish
 * on a later frame. The calls that return a handle go through Start, which reads the catalogue on
 * first use, notes the bundles still to fetch and queues a Pending. Poll, run in early update,
 * advances the downloads and passes finished operations to Complete, which looks the key up again
 * and loads through Acquire. Acquire counts loaded assets by address, and Drop takes a count back
 * on release. All of them share the one Store behind S(), which has no lock, so the calls belong
 * on one thread.
 */
#include "engine/assets/Addressables.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/FileText.h"
#include "engine/core/JsonEvents.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

namespace engine {
namespace detail {
// Declared ahead because Complete uses it to undo a half-finished label load, while the definition
// sits outside the unnamed namespace further down.
void ReleaseAssetOperation(AssetOperation& op);
}  // namespace detail

namespace {

// One asset of the catalogue. After MergeCatalog the address, type and path are filled; the guid
// may stay empty and then never matches a key.
struct Entry {
    std::string address, path, type, guid;
    std::vector<std::string> labels, dependencies;
};

// A loaded asset with the number of cache keys held on it. A label operation holds one key for
// each asset it loaded, a single load holds one.
struct Cached {
    AssetObject asset;
    int refs = 0;
};

// Single, Label and Download wait for bundles; Init and Locations have none and finish at the
// first poll of a later frame.
enum class OpKind { Init, Single, Label, Locations, Download };

// A queued operation. The op is shared with the handle given to the caller, while key and type are
// kept as text and resolved against the catalogue again at completion.
struct Pending {
    std::shared_ptr<detail::AssetOperation> op;
    OpKind kind;
    std::string key, type;
    int64_t startFrame;
    std::vector<std::string> bundles;  // still to download
};

// Everything the store remembers between calls. Pointers to an Entry point into `entries`, so they
// must not be kept across a change of the catalogue.
struct Store {
    bool catalogLoaded = false;
    std::vector<Entry> entries;
    std::map<std::string, int64_t> bundleSizes;
    std::set<std::string> downloaded;
    std::map<std::string, Cached> cache;  // by address (and "[sprite]")
    std::vector<Pending> pending;
    // 4 << 20 is 4194304 bytes for each second of unscaled time.
    int64_t bytesPerSecond = 4 << 20;
    bool hooked = false;
};

void Poll();

Store& S() {
    static Store store;
    // The flag is set before the registration calls, so a call of S() made during them would not
    // register a second time. Poll and the reset hook are thus added once, at the first use of the
    // store.
    if (!store.hooked) {
        store.hooked = true;
        Engine::Get().AddSystem(FramePhase::EarlyUpdate, 70, [] { Poll(); });
        Engine::Get().AddResetHook([] { Addressables::ResetAll(); });
    }
    return store;
}

// What a catalogue says, read as it is parsed (no document is built). As in a document, a
// key given twice counts with its last value. A field of the wrong kind counts as not given:
// a name, address, path, type or guid that is not a text, a size that is not a number, a
// label or dependency that is not a text.
class CatalogDescription {
public:
    struct Bundle {
        std::string name;
        int64_t size = 0;
    };
    // Stays false when the root is a list or a plain value, which lets MergeCatalog tell such a
    // text from a catalogue without entries.
    bool isObject = false;
    std::vector<Bundle> bundles;
    std::vector<Entry> entries;

    bool null() { return Value(Kind::Other); }
    bool boolean(bool value) { return Value(Kind::Number, value ? 1 : 0); }
    bool number_integer(int64_t value) { return Value(Kind::Number, value); }
    bool number_unsigned(uint64_t value) {
        return Value(Kind::Number, static_cast<int64_t>(value));  // past the signed range: negative, so 0
    }
    bool number_float(double value, const std::string& /*text*/) {
        // Converting a double outside the range of int64_t is undefined, so it is clamped first:
        // 1e30 becomes 9200000000000000000, and 2.5 becomes 2.
        constexpr double LIMIT = 9.2e18;  // inside the signed range, whole bytes
        return Value(Kind::Number, static_cast<int64_t>(std::clamp(value, -LIMIT, LIMIT)));
    }
    bool string(std::string& value) { return Value(Kind::String, 0, &value); }
    // The open frame decides what a new object is: the root, a bundle, an asset or something to
    // skip. A frame is pushed in every case, so that end_object has one to pop.
    bool start_object(std::size_t /*elements*/) {
        Role role = Role::Skip;
        if (frames_.empty()) {
            isObject = true;
            role = Role::Top;
        } else if (Reading() && frames_.back().role == Role::Bundles) {
            // The new element becomes `bundles.back()`, which Value fills until the object closes;
            // assets work the same way with `entries.back()`.
            bundles.emplace_back();
            role = Role::Bundle;
        } else if (Reading() && frames_.back().role == Role::Assets) {
            entries.emplace_back();
            role = Role::Asset;
        } else {
            Value(Kind::Other);  // where a value is read, an object is not that value
        }
        frames_.push_back({role});
        return true;
    }
    // Remembers the key in the open object's frame; the value event that follows reads it from
    // there. Keys inside skipped parts are ignored.
    bool key(std::string& value) {
        if (Reading()) frames_.back().field = FieldOf(value);
        return true;
    }
    bool end_object() {
        frames_.pop_back();
        return true;
    }
    // Only the lists under "bundles", "assets", "labels" and "dependencies" are read. A list at
    // the root finds no frame and is skipped, so isObject stays false.
    bool start_array(std::size_t /*elements*/) {
        Role role = Role::Skip;
        if (!frames_.empty() && Reading()) {
            const Frame& parent = frames_.back();
            if (parent.role == Role::Top && parent.field == Field::Bundles) {
                // Clearing here is what makes the last of two "bundles" lists count, instead of
                // both being joined.
                bundles.clear();
                role = Role::Bundles;
            } else if (parent.role == Role::Top && parent.field == Field::Assets) {
                entries.clear();
                role = Role::Assets;
            } else if (parent.role == Role::Asset &&
                       (parent.field == Field::Labels || parent.field == Field::Dependencies)) {
                // Texts() looks at the innermost frame, which must still be the asset's, so this
                // comes before the push below.
                Texts().clear();
                role = Role::Texts;
            } else {
                Value(Kind::Other);  // where a value is read, a list is not that value
            }
        }
        frames_.push_back({role});
        return true;
    }
    bool end_array() {
        frames_.pop_back();
        return true;
    }

private:
    enum class Kind { Number, String, Other };
    // What an open object or list is to the reader. Anything opened inside Skip is Skip as well,
    // so a whole unread subtree passes without effect.
    enum class Role { Top, Bundles, Bundle, Assets, Asset, Texts, Skip };
    // The keys read; any other is Other.
    enum class Field { Other, Bundles, Assets, Name, Size, Address, Path, Type, Guid, Labels, Dependencies };
    // One open object or list. The frames form a stack that mirrors the nesting of the text, with
    // the innermost at the back.
    struct Frame {
        Role role;
        Field field = Field::Other;  // of an object: the key whose value comes next
    };

    static Field FieldOf(std::string_view key) {
        static constexpr std::pair<std::string_view, Field> NAMES[] = {
            {"bundles", Field::Bundles}, {"assets", Field::Assets},
            {"name", Field::Name},       {"size", Field::Size},
            {"address", Field::Address}, {"path", Field::Path},
            {"type", Field::Type},       {"guid", Field::Guid},
            {"labels", Field::Labels},   {"dependencies", Field::Dependencies}};
        for (const auto& [name, field] : NAMES)
            if (key == name) return field;
        return Field::Other;
    }

    // False outside the root and inside a skipped part; values arriving then are dropped.
    bool Reading() const { return !frames_.empty() && frames_.back().role != Role::Skip; }
    // The labels or dependencies of the entry being read, as the open object's key names.
    std::vector<std::string>& Texts() {
        return frames_.back().field == Field::Labels ? entries.back().labels : entries.back().dependencies;
    }

    // A value (or the start of a list or object that is not read as one) in the open one.
    bool Value(Kind kind, int64_t number = 0, std::string* text = nullptr) {
        // Returning true tells the parser to go on; a value that is not wanted is no parse error.
        if (!Reading()) return true;
        const Frame& parent = frames_.back();
        // The text of a string value, taken (the parser does not read it again).
        auto given = [&] { return kind == Kind::String ? std::move(*text) : std::string(); };
        // A value of the wrong kind still overwrites: for "address": "a" followed by "address": 5
        // the address ends up empty, since the last value counts.
        switch (parent.role) {
            case Role::Top:
                if (parent.field == Field::Bundles) bundles.clear();  // not a list: none
                if (parent.field == Field::Assets) entries.clear();
                break;
            case Role::Bundle:
                if (parent.field == Field::Name) bundles.back().name = given();
                if (parent.field == Field::Size) bundles.back().size = kind == Kind::Number ? number : 0;
                break;
            case Role::Asset: {
                Entry& e = entries.back();
                if (parent.field == Field::Address) e.address = given();
                if (parent.field == Field::Path) e.path = given();
                if (parent.field == Field::Type) e.type = given();
                if (parent.field == Field::Guid) e.guid = given();
                if (parent.field == Field::Labels || parent.field == Field::Dependencies)
                    Texts().clear();  // not a list: none
                break;
            }
            case Role::Texts:
                if (kind == Kind::String) {
                    // The list is the value of the key the entry's object is at.
                    Entry& e = entries.back();
                    (frames_[frames_.size() - 2].field == Field::Labels ? e.labels : e.dependencies).push_back(given());
                }
                break;
            // Plain values directly in the "bundles" or "assets" list describe nothing and are
            // passed over.
            default:
                break;
        }
        return true;
    }

    std::vector<Frame> frames_;
};

// Adds the entries of one catalogue's text; `ReadCatalog` starts from an empty store. False
// when the text is not JSON (nothing is added).
bool MergeCatalog(const std::string& text, Store& s) {
    // Set even when the text turns out bad, so that EnsureCatalog does not read the folders over a
    // catalogue given in code.
    s.catalogLoaded = true;
    CatalogDescription doc;
    if (!ReadJsonEvents(text, doc)) return false;
    if (!doc.isObject) {
        Log::Error("Addressable catalogue is not a JSON object");
        return true;
    }
    // A negative size becomes 0. A bundle named in several catalogues keeps the size merged last.
    for (const CatalogDescription::Bundle& b : doc.bundles)
        if (!b.name.empty()) s.bundleSizes[b.name] = std::max<int64_t>(0, b.size);
    for (Entry& e : doc.entries) {
        // Entries without an address could not be found by one, and without a type no loader could
        // be chosen. Two entries with the same address are both kept; FindEntry then returns the
        // earlier one.
        if (e.address.empty() || e.type.empty()) {
            Log::Warning("Addressable catalogue entry without address or type skipped");
            continue;
        }
        // An entry with no path of its own is looked for under its address.
        if (e.path.empty()) e.path = e.address;
        s.entries.push_back(std::move(e));
    }
    return true;
}

// Replaces entries and bundle sizes but leaves the downloaded bundles, the cache and the queue.
// The dump swaps invalid UTF-8 for a replacement character, where the default handler would throw.
void ReadCatalog(const nlohmann::json& j, Store& s) {
    s.entries.clear();
    s.bundleSizes.clear();
    // One reading for a catalogue given in code and one read from a file.
    if (!MergeCatalog(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), s))
        Log::Error("Addressable catalogue is not a JSON object");
}

// Every resources folder may carry a catalogue (the checked-in one and the one the build
// generates beside its sample content); their entries are merged, the first folder first.
void EnsureCatalog() {
    Store& s = S();
    if (s.catalogLoaded) return;
    // Set before the search, so a run without any catalogue does not look through the folders
    // again at each operation.
    s.catalogLoaded = true;
    for (const auto& folder : Resources::Folders()) {
        const auto file = folder / "AddressableCatalog.json";
        std::error_code ec;
        // The error code overload keeps a missing or unreachable file from throwing; the folder is
        // simply passed over.
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::string text;
        if (!ReadFileText(file, text)) {
            Log::Error("Addressable catalogue could not be read: cannot read " + file.string());
            continue;
        }
        if (!MergeCatalog(text, s))
            Log::Error("Addressable catalogue could not be read: not valid JSON: " + file.string());
    }
}

// Finds the first entry with this address or guid; labels are not considered. The guid is compared
// only when the entry has one, so an empty key cannot match entries without a guid.
const Entry* FindEntry(const std::string& key) {
    for (const auto& e : S().entries) {
        if (e.address == key || (!e.guid.empty() && e.guid == key)) return &e;
    }
    return nullptr;
}

// Unlike FindEntry this also matches labels and returns every match, in catalogue order. An entry
// that matches in several ways is still listed once.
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
    // For "atlas[sprite]" the bracket is at 5 and the size is 13, so the part is the 6 characters
    // from 6 on. The test for open + 3 asks for at least one character between the brackets: "a[]"
    // has size 3, less than 1 + 3, and is refused.
    size_t open = key.find('[');
    if (open == std::string::npos || open == 0 || key.size() < open + 3 || key.back() != ']') return false;
    container = key.substr(0, open);
    part = key.substr(open + 1, key.size() - open - 2);
    return !part.empty();
}

// Collects each bundle once, even when several entries depend on it, so that its size is not added
// twice to the total of one operation.
std::vector<std::string> MissingBundles(const std::vector<const Entry*>& entries) {
    std::vector<std::string> out;
    for (const Entry* e : entries) {
        for (const auto& b : e->dependencies) {
            if (!S().downloaded.count(b) && std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
        }
    }
    return out;
}

// Queues an operation and returns its handle at once. An unknown key is no error here: it gives no
// bundles, and the failure is reported by Complete on a later frame.
AsyncOperationHandle Start(OpKind kind, const std::string& key, const std::string& type) {
    EnsureCatalog();
    auto op = std::make_shared<detail::AssetOperation>();
    Pending p{op, kind, key, type, Time::frameCount(), {}};
    if (kind == OpKind::Single || kind == OpKind::Download || kind == OpKind::Label) {
        std::string container, part;
        // A sprite has no entry of its own, so the bundles to fetch are those of its atlas.
        std::string address = SplitSubAsset(key, container, part) ? container : key;
        std::vector<const Entry*> entries;
        if (kind == OpKind::Single) {
            if (const Entry* e = FindEntry(address)) entries.push_back(e);
        } else {
            entries = EntriesFor(address);
        }
        p.bundles = MissingBundles(entries);
        // A bundle missing from the size table adds nothing; the count test keeps operator[] from
        // inserting it. With a total of 0 the operation finishes at the first poll of a later
        // frame.
        for (const auto& b : p.bundles) op->download.totalBytes += S().bundleSizes.count(b) ? S().bundleSizes[b] : 0;
    }
    S().pending.push_back(std::move(p));
    return AsyncOperationHandle(op);
}

// Marks the operation failed and logs the reason, which also stays readable in the operation.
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
    // For a whole asset the type is compared before anything is loaded. For "atlas[sprite]" the
    // wanted type is the sprite's, so that check waits until the part has been found.
    if (!sub && !type.empty() && type != e->type) {
        error = "'" + key + "' is a " + e->type + ", not a " + type;
        return {};
    }
    // The entry's address is the cache key even when the request came by guid, so both ways share
    // one loaded asset and one count.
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
        // A template has no file: the asset's value is its registered name, held as a shared
        // string.
        asset = AssetObject::Make("template", e->path, std::make_shared<std::string>(e->path));
    } else {
        auto file = Resources::Resolve(e->path, e->type);
        if (!file) {
            error = "the file of '" + key + "' (" + e->path + ") is missing";
            return {};
        }
        asset = AssetLoaders::LoadFile(e->type, *file, error);
        if (!asset) return {};
        // The store's name for the asset is its address, whatever name the loader gave it.
        asset.name = e->address;
    }
    AssetObject result = asset;
    if (sub) {
        // A failure here returns before the cache is touched, so an atlas loaded just for a
        // missing sprite is not kept or counted.
        result = AssetLoaders::SubAsset(asset, part, error);
        if (!result) return {};
        if (!type.empty() && result.type != type) {
            error = "'" + key + "' is a " + result.type + ", not a " + type;
            return {};
        }
    }
    // The container is what is counted: a sprite keeps its atlas loaded.
    Cached& c = S().cache[base];
    // operator[] has just made an empty slot if the asset was not cached; a slot already filled
    // keeps its asset and only gains a count.
    if (!c.asset) c.asset = asset;
    ++c.refs;
    cacheKey = base;
    return result;
}

// Settles an operation whose bundles are in. It sets the result and status but runs no callbacks;
// Poll does that afterwards.
void Complete(Pending& p) {
    detail::AssetOperation& op = *p.op;
    switch (p.kind) {
        case OpKind::Init:
            op.status = AsyncOperationStatus::Succeeded;
            break;
        // Succeeds with an empty list when nothing matches.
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
            // The cache key is stored beside the result, because releasing the operation gives the
            // count back through that key.
            op.result = a;
            op.cacheKey = cacheKey;
            op.status = AsyncOperationStatus::Succeeded;
            break;
        }
        case OpKind::Label: {
            std::vector<const Entry*> entries;
            for (const Entry* e : EntriesFor(p.key)) {
                // EntriesFor also matches by address and guid, so entries that merely have the
                // text as their address are filtered out here.
                bool labelled = std::find(e->labels.begin(), e->labels.end(), p.key) != e->labels.end();
                if (labelled && (p.type.empty() || e->type == p.type)) entries.push_back(e);
            }
            if (entries.empty()) {
                Fail(op, "no asset has the label '" + p.key + "'" + (p.type.empty() ? "" : " and type " + p.type));
                break;
            }
            // All or nothing: if the third of five assets fails, the counts of the first two are
            // given back and the whole operation fails with the third one's error.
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

// Works in two passes: the first advances the queue and moves finished operations out, the second
// completes them and runs their callbacks.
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
        // An operation started in frame 10 is first looked at in frame 11, even if it was queued
        // before this poll. Callers can therefore add callbacks after starting it.
        if (p.startFrame >= frame) {
            ++it;
            continue;
        }
        auto& dl = p.op->download;
        if (!p.bundles.empty() && dl.downloadedBytes < dl.totalBytes) {
            // The added 1 gives progress even when the frame time is 0. At the default speed and a
            // frame of 0.0625 s a step is 262145 bytes, so 1000000 bytes take four polls, the last
            // one capped at the total.
            dl.downloadedBytes =
                std::min(dl.totalBytes, dl.downloadedBytes + int64_t(double(s.bytesPerSecond) * dt) + 1);
        }
        if (dl.downloadedBytes >= dl.totalBytes) {
            // From now on MissingBundles leaves these out, so later operations do not wait for
            // them.
            for (const auto& b : p.bundles) s.downloaded.insert(b);
            dl.isDone = true;
            p.op->percent = 1.0f;
            finished.push_back(std::move(p));
            it = s.pending.erase(it);
        } else {
            // Stays scaled below the full value while bytes are outstanding; 1 is set above, once
            // all are in.
            p.op->percent = 0.9f * dl.Percent();
            ++it;
        }
    }
    // Done after the loop because a callback may start another operation, and the push into
    // `pending` would invalidate the loop's iterator.
    for (Pending& p : finished) {
        Complete(p);
        // The callbacks are moved out first, so each runs once and one that adds to the
        // operation's list does not disturb this loop.
        auto callbacks = std::move(p.op->completed);
        p.op->completed.clear();
        for (auto& cb : callbacks) cb();
    }
}

// Takes back one count and erases the asset at zero: with two holders the first release leaves 1
// and the asset stays cached. A key not in the cache is ignored.
void Drop(const std::string& key) {
    auto it = S().cache.find(key);
    if (it != S().cache.end() && --it->second.refs <= 0) S().cache.erase(it);
}

}  // namespace

namespace detail {

// Clearing the keys after dropping them makes a second call on the same operation do nothing.
void ReleaseAssetOperation(AssetOperation& op) {
    if (!op.cacheKey.empty()) Drop(op.cacheKey);
    for (const auto& k : op.cacheKeys) Drop(k);
    op.cacheKey.clear();
    op.cacheKeys.clear();
}

// Answers at once, without an operation. Addresses and guids count as keys; labels and the
// "atlas[sprite]" form do not.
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

// Bundles are gathered before the type is considered; the type only filters what is loaded at
// completion.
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
    // At least 1, so zero or a negative speed cannot stall or reverse a download.
    S().bytesPerSecond = std::max<int64_t>(1, bytesPerSecond);
}

// Counts cached addresses, not holders: two handles on one asset give 1, and a sprite counts as
// its atlas.
size_t Addressables::LoadedCount() {
    return S().cache.size();
}

// Queued operations are dropped without completing, so their callbacks do not run from here.
// `hooked` is left as it is, which keeps S() from registering Poll again, and the next operation
// reads the catalogue anew.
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
