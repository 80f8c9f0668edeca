#pragma once
// The composition root of each way the game runs: one function per run mode that installs
// every seam of the run (OnlineServices::GameSeams, checked whole in a debug build), puts the
// mode's own start-up in place and runs the engine. main picks the mode from the command line
// and calls its root.
#include <string>

#include "engine/app/Application.h"
#include "gameplay/scene/AutoplayRun.h"

namespace RunRoots {

// The game as it starts on a phone, in a window: the splash, the loading scene, then home.
int WindowGame(engine::AppOptions options, const AutoplayOptions& play);
// A person plays one song in a window (by default the first that is not a tutorial), from its
// start prompt, without the tutorials; its result dialog's retry and home, and a quit, go
// through the loading scene.
int WindowSong(engine::AppOptions options, const AutoplayOptions& play);
// Headless: the whole game from the splash for the options' frames.
int HeadlessGame(engine::AppOptions options, const AutoplayOptions& play);
// Headless: one song played with auto play, its result printed as one JSON line and stored in
// the player's records.
int Autoplay(engine::AppOptions options, AutoplayOptions play);
// Headless: the tour of the whole game, against a tolva-server it starts beside it on a free
// loopback port, or against the one at serverHost:serverPort (port above 0).
int Tour(const std::string& dir, const AutoplayOptions& play, engine::AppOptions options, const std::string& serverHost,
         int serverPort);

}  // namespace RunRoots
