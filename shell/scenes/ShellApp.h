#pragma once
// The game's start: registers the four scenes, keeps the shell's managers and loads the
// splash. The executable calls it once the engine is up, after its run's seams are in
// (services/RunSeams.h); the shell's values for them are here and in ContentBridge and
// PlayerMeProgress.
#include <memory>
#include <string>

struct CfgSong;
class PlayNavigation;

class ShellApp {
public:
    // Where the embedded resources and the build's generated media are.
    static void UseResources(const std::string& resourcesDir, const std::string& generatedDir);
    // Registers the scenes.
    static void RegisterAll();
    // The plays' way home: through the loading scene, as the game manager moves.
    static PlayNavigation& Navigation();
    // The log-out's reload: the game starts again from the loading scene.
    static void ReloadFromLoading();
    // Makes the managers that outlive every scene (idempotent).
    static void KeepManagers();
    // Starts the audio output latency probe unless one runs or the run has measured already.
    static void StartLatencyProbe();
    static void StartAtSplash();
    // The shell beside a song played on its own in the window: the scenes, the managers, the
    // player's records and the embedded catalogue (loading, not waited for), so that the
    // result dialog's retry and home, and a quit, go through the loading scene as they do for
    // a song chosen at home.
    static void StartBesideSong();
    // Plays `song` as if chosen at home: the game manager's move to play and the loading
    // scene's fetch of the song; steps frames until the play scene is in. False with the
    // reason when the song could not be fetched or the scene did not come.
    static bool EnterPlayFromHome(const std::shared_ptr<CfgSong>& song, float frameSeconds, std::string& error);
};
