#pragma once
// A scene value that points at a catalogue entry by its guid (the runtime key).
#include <string>

namespace engine {

struct AssetReference {
    std::string guid;

    const std::string& RuntimeKey() const { return guid; }
    // Not empty and known to the catalogue.
    bool RuntimeKeyIsValid() const;
};

}  // namespace engine
