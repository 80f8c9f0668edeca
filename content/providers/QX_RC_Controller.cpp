/*
 * Hands each activated remote configuration to the song list, the balance and the cross-promotion,
 * which parse their own text.
 */
#include "content/providers/QX_RC_Controller.h"

#include "base/time/UtcTime.h"
#include "content/providers/RC_Key.h"
#include "content/providers/RC_SongList.h"
#include "engine/platform/RemoteConfigService.h"

std::string QX_RC_Controller::GetRCStringValue(const engine::RemoteConfigService& configInstance,
                                               const std::string& baseKey) {
    return configInstance.GetValue(baseKey).text;
}

void QX_RC_Controller::InitializeAfterRemoteConfig(const engine::RemoteConfigService& configInstance) {
    const std::string versionText = GetRCStringValue(configInstance, RC_Key::SONG_LIST_VERSION);
    const std::string url = GetRCStringValue(configInstance, RC_Key::SONG_LIST_URL);
    // An unreadable version or an empty address leaves the song list as it is.
    if (auto version = RC_SongList::ReadVersion(versionText); version && !url.empty() && songList)
        songList->Parse(*version, url);
    // Balance and cross-promotion start from fresh objects because their Read ignores empty text:
    // a key that is now empty gives the default, not the previous activation's value.
    balance = RC_Balance{};
    balance.Read(GetRCStringValue(configInstance, RC_Key::GAME_BALANCE));
    _crossPromo = RC_CrossPromo{};
    _crossPromo.Read(GetRCStringValue(configInstance, RC_Key::CROSS_PROMO_INFO));
    LoadedRemoteData = true;
}

std::optional<RC_TourPassData> QX_RC_Controller::FindCurrentTourPassInfo() const {
    return _crossPromo.FindCurrentTourPassInfo(UtcTime::CurrentMilliSeconds());
}
