#pragma once
// The full log-out: the pending commit and push are cancelled first, so that nothing writes
// the old player back; then every stored setting of the app is deleted, the profile starts
// over as a new player, and the app reloads towards home through the scene manager's reload
// action (set by the scene manager; without one the run goes on where it is).
#include <functional>

class RV_Logout {
public:
    static void HandleLogout();
    // What reloads the app after a log-out (the loading scene with the splash-to-home
    // transition); runs on the main-thread queue.
    static void SetReloadAction(std::function<void()> reload);
};
