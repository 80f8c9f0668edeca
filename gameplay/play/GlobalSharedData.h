#pragma once
// The hand-over from the scene transitions to gameplay: the playing song and the four
// tutorial and fail-to-perfect-line options that the controller copies into a new play.
// Lives for the process.
#include <memory>
#include <string>

#include "common/GameEnums.h"
#include "engine/core/ResetRegistrar.h"
#include "gameplay/play/PlayingSong.h"

class GlobalSharedData {
public:
    static inline std::shared_ptr<::PlayingSong> PlayingSong;
    static inline bool Option_IsFailToPerfectLine = false;
    static inline bool Option_IsSwipeFailToPerfectLine = false;
    static inline bool Option_IsActiveTapANoteTutorial = false;
    static inline bool Option_IsActiveSwipeANoteTutorial = false;

    // Replaces the playing song with a new record; its clip and chart come later.
    static void SetPlayingSong(std::shared_ptr<CfgSong> cfgSong, std::string startSongLocation, Genre filterGenre,
                               Difficulty filterDifficulty) {
        auto song = std::make_shared<::PlayingSong>();
        song->CfgSong = std::move(cfgSong);
        song->StartSongLocation = std::move(startSongLocation);
        song->FilterGenre = filterGenre;
        song->FilterDifficulty = filterDifficulty;
        PlayingSong = std::move(song);
    }

    static void Logout() { PlayingSong.reset(); }

    static void ResetStatics() {
        PlayingSong.reset();
        Option_IsFailToPerfectLine = Option_IsSwipeFailToPerfectLine = false;
        Option_IsActiveTapANoteTutorial = Option_IsActiveSwipeANoteTutorial = false;
    }
};

// A fresh game after Engine::Reset.
inline const engine::ResetRegistrar kResetGlobalSharedData([] { GlobalSharedData::ResetStatics(); });
