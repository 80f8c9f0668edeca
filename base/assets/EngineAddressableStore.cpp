/*
 * Turns loads asked for by C++ type into engine loads by kind tag, and wraps each engine operation
 * in a handle that converts the result when it is read. One table ties a type to its tag and its
 * two converters; a typed load finds its row first and gives the handle a pointer to it. A type
 * without a row gets a handle that has already failed, so callers deal with one interface either
 * way. The shape chosen at load time decides which result of the engine operation the handle
 * reads.
 */
#include "base/assets/EngineAddressableStore.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/audio/AudioAssetLoaders.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderAssetLoaders.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace {

// How one C++ type is asked for and handed back.
struct Kind {
    std::string tag;
    std::function<std::any(const engine::AssetObject&)> one;
    // The any holds a std::vector of std::shared_ptr, not a vector of values; std::any_cast
    // matches exact types only, so a reader must name that same type.
    std::function<std::any(const std::vector<engine::AssetObject>&)> many;
};

// For kinds whose engine object already holds a T, so that no conversion is needed beyond As. The
// template row in Kinds is built by hand because there the held type (a string) and the type
// handed out (a Prefab) differ.
template <typename T>
Kind Plain(std::string tag) {
    return {std::move(tag), [](const engine::AssetObject& a) { return std::any(a.As<T>()); },
            [](const std::vector<engine::AssetObject>& list) {
                std::vector<std::shared_ptr<T>> out;
                out.reserve(list.size());
                for (const auto& a : list) out.push_back(a.As<T>());
                return std::any(std::move(out));
            }};
}

// The engine hands a template back as its name; the game holds it as a Prefab.
std::shared_ptr<engine::Prefab> ToPrefab(const engine::AssetObject& a) {
    // A missing name becomes a null Prefab, and in a list load it stays in place as a null entry,
    // so the output keeps the length and order of the engine's list.
    auto name = a.As<std::string>();
    return name ? std::make_shared<engine::Prefab>(engine::Prefab{*name}) : nullptr;
}

// Built on the first call and never changed afterwards. Handles keep raw pointers to its rows, so
// rows must not be erased or replaced while the game runs.
const std::map<std::type_index, Kind>& Kinds() {
    static const std::map<std::type_index, Kind> kinds = [] {
        std::map<std::type_index, Kind> k;
        k.emplace(typeid(std::string), Plain<std::string>("text"));
        k.emplace(typeid(std::vector<uint8_t>), Plain<std::vector<uint8_t>>("bytes"));
        k.emplace(typeid(nlohmann::json), Plain<nlohmann::json>("json"));
        k.emplace(typeid(engine::Texture), Plain<engine::Texture>("texture"));
        k.emplace(typeid(engine::Sprite), Plain<engine::Sprite>("sprite"));
        k.emplace(typeid(engine::SpriteAtlas), Plain<engine::SpriteAtlas>("atlas"));
        k.emplace(typeid(engine::AudioClip), Plain<engine::AudioClip>("audio"));
        k.emplace(typeid(engine::Prefab),
                  Kind{"template", [](const engine::AssetObject& a) { return std::any(ToPrefab(a)); },
                       [](const std::vector<engine::AssetObject>& list) {
                           std::vector<std::shared_ptr<engine::Prefab>> out;
                           for (const auto& a : list) out.push_back(ToPrefab(a));
                           return std::any(std::move(out));
                       }});
        return k;
    }();
    return kinds;
}

const Kind* FindKind(std::type_index type) {
    auto it = Kinds().find(type);
    return it == Kinds().end() ? nullptr : &it->second;
}

// A kind by tag, for loads that name no type.
const Kind* FindKind(const std::string& tag) {
    // A linear search, since the map is ordered by type. Tags must stay unique across rows: with
    // two rows of one tag, the winner would depend on the order of the type_index keys.
    for (const auto& [type, kind] : Kinds())
        if (kind.tag == tag) return &kind;
    return nullptr;
}

// Works in one of two modes: over an engine operation, or as an early failure that has only an
// error text. Every override asks failedEarly() first, because in the second mode op_ is a
// default-made handle that says nothing about the load.
class EngineHandle : public AddressableHandle {
public:
    // One and Many need a non-null kind, as Result() uses it unchecked; the two typed loads look
    // the kind up before they build the handle. Locations and Unknown are built with a null kind.
    enum class Shape { One, Many, Locations, Unknown };

    EngineHandle(engine::AsyncOperationHandle op, Shape shape, const Kind* kind)
        : op_(std::move(op)), shape_(shape), kind_(kind) {}
    // A load that never reached the engine: failed at once with `error`.
    explicit EngineHandle(std::string error) : shape_(Shape::Unknown), error_(std::move(error)) {}

    // An early failure counts as valid and done until it is released. After that it reports
    // invalid, not done, status None and no error text.
    bool IsValid() const override { return failedEarly() ? !released_ : op_.IsValid(); }
    AddressableStatus Status() const override {
        if (failedEarly()) return released_ ? AddressableStatus::None : AddressableStatus::Failed;
        switch (op_.Status()) {
            case engine::AsyncOperationStatus::Succeeded:
                return AddressableStatus::Succeeded;
            case engine::AsyncOperationStatus::Failed:
                return AddressableStatus::Failed;
            default:
                // Every other engine status reads as None, so None alone does not tell a running
                // load from a released one.
                return AddressableStatus::None;
        }
    }
    bool IsDone() const override { return failedEarly() ? !released_ : op_.IsDone(); }
    float PercentComplete() const override { return failedEarly() ? 1.0f : op_.PercentComplete(); }
    std::any Result() const override {
        // The converters run on each call and only after success; before that, or after a failure,
        // the caller gets an empty any.
        if (Status() != AddressableStatus::Succeeded) return {};
        switch (shape_) {
            case Shape::One:
                return kind_->one(op_.Result());
            case Shape::Many:
                return kind_->many(op_.Results());
            case Shape::Locations: {
                // Location ids come back as a plain vector of strings, without the shared_ptr
                // wrapping of the asset shapes.
                std::vector<std::string> ids;
                for (const auto& location : op_.Locations()) ids.push_back(location.primaryKey);
                return ids;
            }
            case Shape::Unknown: {
                // A location load: the asset as its own kind when this store knows it.
                engine::AssetObject asset = op_.Result();
                // Looked up by tag, as no C++ type was named: an asset tagged "template" comes
                // back as a shared_ptr to a Prefab, while one whose tag has no row comes back as
                // the raw AssetObject.
                const Kind* kind = FindKind(asset.type);
                return kind ? kind->one(asset) : std::any(asset);
            }
        }
        return {};
    }
    std::string Error() const override {
        if (failedEarly()) return released_ ? std::string() : error_;
        return op_.OperationException();
    }
    void Release() override {
        if (failedEarly()) {
            released_ = true;
            return;
        }
        op_.Release();
    }

private:
    // The text doubles as the mode flag, so the error given to the constructor must not be empty.
    // NoKind's message has fixed words in it and meets this for any key.
    bool failedEarly() const { return !error_.empty(); }
    engine::AsyncOperationHandle op_;
    Shape shape_;
    const Kind* kind_ = nullptr;
    std::string error_;
    bool released_ = false;
};

// The type name in the message is whatever the toolchain's type_info gives, so it may be mangled
// and should not be compared against.
AddressableHandlePtr NoKind(const std::string& key, std::type_index type) {
    return std::make_shared<EngineHandle>("'" + key + "' cannot be loaded as " + type.name() +
                                          ": the asset store has no kind for that type");
}

}  // namespace

EngineAddressableStore::EngineAddressableStore() {
    engine::RegisterRenderAssetLoaders();
    engine::RegisterAudioAssetLoaders();
}

// Reads the same table as the loads, so an empty answer means that a typed load of this type would
// fail at once.
std::string EngineAddressableStore::KindOf(std::type_index type) {
    const Kind* kind = FindKind(type);
    return kind ? kind->tag : std::string();
}

AddressableHandlePtr EngineAddressableStore::InitializeAsync() {
    return std::make_shared<EngineHandle>(engine::Addressables::InitializeAsync(), EngineHandle::Shape::Unknown,
                                          nullptr);
}

AddressableHandlePtr EngineAddressableStore::LoadAssetAsync(const std::string& key, std::type_index type) {
    // The lookup comes before the engine call, so an unsupported type starts no engine operation.
    const Kind* kind = FindKind(type);
    if (!kind) return NoKind(key, type);
    return std::make_shared<EngineHandle>(engine::Addressables::LoadAssetAsync(key, kind->tag),
                                          EngineHandle::Shape::One, kind);
}

AddressableHandlePtr EngineAddressableStore::LoadAssetsAsync(const std::string& label, std::type_index type) {
    const Kind* kind = FindKind(type);
    // An unsupported type gives one failed handle rather than a successful empty list.
    if (!kind) return NoKind(label, type);
    return std::make_shared<EngineHandle>(engine::Addressables::LoadAssetsAsync(label, kind->tag),
                                          EngineHandle::Shape::Many, kind);
}

AddressableHandlePtr EngineAddressableStore::LoadResourceLocationsAsync(const std::string& key) {
    return std::make_shared<EngineHandle>(engine::Addressables::LoadResourceLocationsAsync(key),
                                          EngineHandle::Shape::Locations, nullptr);
}

AddressableHandlePtr EngineAddressableStore::LoadLocationAsync(const std::string& location) {
    // No tag is passed, so the kind is known only from the loaded object; the Unknown shape puts
    // off the choice of converter until then.
    return std::make_shared<EngineHandle>(engine::Addressables::LoadAssetAsync(location), EngineHandle::Shape::Unknown,
                                          nullptr);
}
