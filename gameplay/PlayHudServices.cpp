/*
 * Keeps the pause, resume and quit callbacks and runs the pause one on request; unconnected
 * operations warn once per name.
 */
#include "gameplay/PlayHudServices.h"

#include <set>
#include <string>

#include "base/core/MyDebug.h"

void PlayHudServices::NotFilled(std::string_view operation) {
    static std::set<std::string, std::less<>> logged;
    if (logged.count(operation)) return;
    logged.emplace(operation);
    MyDebug::LogWarning("Play HUD: " + std::string(operation) + " is not connected yet");
}

void PlayHudServices::Listen(Action onPause, Action onResume, Action onQuit) {
    _onPause = std::move(onPause);
    _onResume = std::move(onResume);
    _onQuit = std::move(onQuit);
}

void PlayHudServices::ForcePause() {
    // The check lets a forced pause arrive before Listen has supplied a callback.
    if (_onPause) _onPause();
    NotFilled("ForcePause (pause dialog)");
}
