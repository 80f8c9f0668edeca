/*
 * Checks a reference's guid against the catalogue; an empty guid is refused without a lookup.
 */
#include "engine/assets/AssetReference.h"

#include "engine/assets/Addressables.h"

namespace engine {
namespace detail {
bool CatalogHasKey(const std::string& key);
}  // namespace detail

bool AssetReference::RuntimeKeyIsValid() const {
    return !guid.empty() && detail::CatalogHasKey(guid);
}

}  // namespace engine
