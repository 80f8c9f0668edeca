#pragma once
// The seams the app shell fills in a run of the game (a run's root installs them together with
// the online services' ones, OnlineServices::GameSeams): the player's records and the way
// home for the plays, their recommendations, the catalogue's player profile and the log-out's
// reload. For a test that starts the shell without the services above it; Engine::Reset empties
// them again.
#include "content/providers/ContentServices.h"
#include "gameplay/seams/PlaySeams.h"
#include "shell/ContentBridge.h"
#include "shell/PlayerMeProgress.h"
#include "shell/cloud/RV_Logout.h"
#include "shell/scenes/ShellApp.h"

namespace shelltest {

inline void InstallShellSeams() {
    PlaySeams& play = PlaySeams::Installed();
    play.progress = &PlayerMeProgress::Shared();
    play.navigation = &ShellApp::Navigation();
    play.recommendations = &ContentBridge::Get();
    ContentServices::SetProfile(&ContentBridge::Get());
    RV_Logout::SetReloadAction(ShellApp::ReloadFromLoading);
}

}  // namespace shelltest
