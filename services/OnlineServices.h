#pragma once
// The game's seams as the online services fill them, and the services' part of a run's start.
#include "services/RunSeams.h"

class OnlineServices {
public:
    // Every seam of a run of the game in one initializer: the web API's backend client
    // (ApiManager), the catalogue's and the play's analytics, the shell's analytics and its
    // hooks to the ads, the notifications and the store review, the screens' analytics, and
    // from the shell the player's records, the way home through the loading scene, the
    // recommendations, the player profile and the log-out's reload. The plays' dialogs are
    // the run's: the screens' dialogs, or a song window's own.
    static RunSeams GameSeams(PlayDialogs* playDialogs);
    // Installs GameSeams(playDialogs) for the run `mode` (a debug build ends here when a seam
    // is empty) and registers the services' dialog templates (the store review). Tests that
    // talk to a backend call it too, after Engine::Reset, which empties the seams again.
    static void Install(const char* mode, PlayDialogs* playDialogs);
    // The online steps of a run's start until the splash and loading scenes take them over:
    // analytics started (its start events), the server clock asked, the player records
    // loaded and their cloud copy fetched when online (which enables the pushes). Runs on
    // the first frame.
    static void StartUp();
};
