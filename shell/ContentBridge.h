#pragma once
// Connects the song-content services and the play's recommendation seam to the app shell: the
// catalogue and the A/B groups read the player's profile through it, and a finished play asks
// it for the songs to offer next. A run's start puts Get() in both seams.
#include <memory>
#include <vector>

#include "content/providers/ContentServices.h"
#include "gameplay/seams/PlayRecommendations.h"

class ContentBridge final : public ContentPlayerProfile, public PlayRecommendations {
public:
    static ContentBridge& Get();

    // ContentPlayerProfile
    bool Loaded() const override;
    std::string CountryCode() const override;
    std::optional<SongStatModel> FindSongStat(int32_t songId) const override;
    void CheckFreeSongs(const std::vector<std::shared_ptr<CfgSong>>& songs) override;
    bool IsNewUser() const override;

    // PlayRecommendations
    std::vector<std::shared_ptr<CfgSong>> Find10RecommendSong() override;
    std::shared_ptr<CfgSong> FindNextSong(const std::shared_ptr<CfgSong>& current) override;
};
