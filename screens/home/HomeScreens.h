#pragma once
// Puts the home screens into "scene_home": the song lists with their search and preview, a
// touch on play starting the song through the game manager's move to play.
class HomeScreens {
public:
    // Registers the home scene's builder (once at start-up, before the splash).
    static void Register();
};
