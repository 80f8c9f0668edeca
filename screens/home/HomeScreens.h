#pragma once
// Puts the home screens into "scene_home": the song lists with their search and preview, a
// touch on play starting the song through the game manager's move to play, the tooltips of
// the first-run tutorial, and the screen handed to the scene's controller.
class ScreenSongList;

class HomeScreens {
public:
    // Registers the home scene's builder and the dialog templates it opens (once at
    // start-up, before the splash).
    static void Register();
    // The home screen of the scene being built (the builder's body).
    static ScreenSongList* BuildHome();
    // The previews of the screen's two lists: the home music player, and the restore of the
    // last played song after each build.
    static void WirePreviews(ScreenSongList* screen);
    // Pins home's parts to the screen's edges (the header to the top, the lists to both), so
    // that a resize that changes the screen's height lays them out again.
    static void PinToEdges(ScreenSongList* screen);
};
