#pragma once
// Reads the remote configuration keys after each activation into the remote song list, the
// game balance and the cross-promotion seasons, and offers generic value readers.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "base/core/SingletonMono.h"
#include "content/providers/RC_Balance.h"
#include "content/providers/RC_CrossPromo.h"

namespace engine {
class RemoteConfigService;
}
class RC_SongList;
class RemoteConfigManager;

class QX_RC_Controller : public SingletonMono<QX_RC_Controller> {
public:
    bool LoadedRemoteData = false;
    RC_SongList* songList = nullptr;
    RC_Balance balance;
    RC_CrossPromo _crossPromo;
    RemoteConfigManager* manager = nullptr;

    void InitializeAfterRemoteConfig(const engine::RemoteConfigService& configInstance);
    static std::string GetRCStringValue(const engine::RemoteConfigService& configInstance, const std::string& baseKey);
    template <typename T>
    static std::optional<T> GetRCValue(const engine::RemoteConfigService& configInstance, const std::string& baseKey) {
        const auto j = nlohmann::json::parse(GetRCStringValue(configInstance, baseKey), nullptr, false);
        if (j.is_discarded()) return std::nullopt;
        try {
            return j.get<T>();
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    bool IsEnableCrossPromotion() const { return _crossPromo.IsEnable(); }
    std::optional<RC_TourPassData> FindCurrentTourPassInfo() const;

protected:
    // The controller placed in the scene is the one the readers find.
    void Awake() override { Instance(); }
};
