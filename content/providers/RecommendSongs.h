#pragma once
// What the result screen offers after a song: up to ten songs of the same list (standard or
// deluxe) not played in the last three days, and one next song of the same difficulty.
#include <memory>
#include <vector>

#include "common/GameEnums.h"
#include "content/CfgSong.h"

class MyConfigManager;

class RecommendSongs {
public:
    // `cur` is the song just played; `offlineMode` counts the tutorial songs too and moves the
    // first embedded song to the end of the embedded list once it was played.
    static std::vector<std::shared_ptr<CfgSong>> Find10RecommendSong(MyConfigManager& configManager,
                                                                     const std::shared_ptr<CfgSong>& cur,
                                                                     bool offlineMode);
    static std::shared_ptr<CfgSong> FindNextSong(MyConfigManager& configManager,
                                                 const std::shared_ptr<CfgSong>& curSong);
    static Difficulty FindNextDifficulty(Difficulty curDifficulty);
};
