#pragma once
// A loaded asset of any kind: a type tag ("text", "bytes", "json", "template", and the
// kinds that other modules register: "texture", "sprite", "atlas", "audio") and the object,
// shared by everyone who holds it. The assets module does not know the render or audio
// types; their modules register loaders for them (AssetLoaders) and read results back with
// As<T>().
#include <memory>
#include <string>

namespace engine {

struct AssetObject {
    std::string type;
    std::string name;  // the path or sprite name it was loaded as
    std::shared_ptr<void> object;

    explicit operator bool() const { return object != nullptr; }
    // The object as T; the caller names the type that goes with the tag.
    template <typename T>
    std::shared_ptr<T> As() const {
        return std::static_pointer_cast<T>(object);
    }
    template <typename T>
    static AssetObject Make(std::string type, std::string name, std::shared_ptr<T> object) {
        return {std::move(type), std::move(name), std::static_pointer_cast<void>(std::move(object))};
    }
};

}  // namespace engine
