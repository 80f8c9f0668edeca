#pragma once
// Wires the online services into the layers below at start-up: the web API facade gets its
// backend client (ApiManager), the song content its server clock and analytics, and the play
// its analytics seam. The app calls Install once before the first scene; tests that talk to
// a backend call it too (after Engine::Reset, which puts the content stand-ins back).
class OnlineServices {
public:
    static void Install();
    // The online steps of a run's start until the splash and loading scenes take them over:
    // analytics started (its start events), the server clock asked, the player records
    // loaded and their cloud copy fetched when online (which enables the pushes). Runs on
    // the first frame.
    static void StartUp();
};
