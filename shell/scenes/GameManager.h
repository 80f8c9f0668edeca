#pragma once
// The moves between home and play. Each prepares the move (music, overlay, chosen song,
// tutorial options, the transition kind) and asks the scene manager for the loading scene.
#include <memory>
#include <string>

#include "common/GameEnums.h"

struct CfgSong;

class GameManager {
public:
    GameManager() = delete;
    static void HomeGoToActionPhase(const std::shared_ptr<CfgSong>& cfgSong, const std::string& startSongLocation,
                                    Genre filterGenre, Difficulty filterDifficulty, float delay);
    static void ActionPhaseToHome(float delay);
    static void ActionReloadPhasePhase(float delay);
    // The first tutorial song from the loading scene (no scene load of its own).
    static void SplashGoToActionPhase(const std::shared_ptr<CfgSong>& cfgSong);
};
