#pragma once
// The songs the result dialog offers after a play.
#include <memory>
#include <vector>

class CfgSong;

class PlayRecommendations {
public:
    virtual ~PlayRecommendations() = default;

    virtual std::vector<std::shared_ptr<CfgSong>> Find10RecommendSong() = 0;
    virtual std::shared_ptr<CfgSong> FindNextSong(const std::shared_ptr<CfgSong>& current) = 0;
};
