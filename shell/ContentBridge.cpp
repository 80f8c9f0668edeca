/*
 * Forwards the content and recommendation calls to the player profile, the configuration and the
 * song recommender. It keeps no state, and where a singleton it checks is absent it answers with
 * an empty result, so callers must accept false, no value, an empty list or null.
 */
#include "shell/ContentBridge.h"

#include "common/GameStaticFlag.h"
#include "content/providers/MyConfigManager.h"
#include "content/providers/RecommendSongs.h"
#include "gameplay/play/GlobalSharedData.h"
#include "shell/PlayerMe.h"
#include "shell/records/PlayerModelStore.h"

ContentBridge& ContentBridge::Get() {
    // survives Engine::Reset: holds no value: it only forwards
    static ContentBridge bridge;
    return bridge;
}

bool ContentBridge::Loaded() const {
    return PlayerMe::IsInstanceValid() && PlayerMe::Instance()->Loaded();
}

std::string ContentBridge::CountryCode() const {
    return PlayerMe::LocationData().CountryCode();
}

std::optional<SongStatModel> ContentBridge::FindSongStat(int32_t songId) const {
    if (!PlayerMe::IsInstanceValid()) return std::nullopt;
    const SongStatModel* stat = PlayerMe::Instance()->FindSongStat(songId);
    // The profile hands out a pointer to its record; the caller gets a copy, which later changes
    // to the profile do not reach.
    return stat ? std::optional<SongStatModel>(*stat) : std::nullopt;
}

void ContentBridge::CheckFreeSongs(const std::vector<std::shared_ptr<CfgSong>>& songs) {
    if (PlayerMe::IsInstanceValid()) PlayerMe::Instance()->CheckFreeSongs(songs);
}

bool ContentBridge::IsNewUser() const {
    return PlayerModelStore::IsNewUser();
}

std::vector<std::shared_ptr<CfgSong>> ContentBridge::Find10RecommendSong() {
    MyConfigManager* config = MyConfigManager::Instance();
    const auto& playing = GlobalSharedData::PlayingSong;
    // The offer is based on the song being played, so without a configuration, a playing entry or
    // its song the list is empty.
    if (!config || !playing || !playing->CfgSong) return {};
    return RecommendSongs::Find10RecommendSong(*config, playing->CfgSong, GameStaticFlag::IsOfflineMode);
}

std::shared_ptr<CfgSong> ContentBridge::FindNextSong(const std::shared_ptr<CfgSong>& current) {
    MyConfigManager* config = MyConfigManager::Instance();
    return config ? RecommendSongs::FindNextSong(*config, current) : nullptr;
}
