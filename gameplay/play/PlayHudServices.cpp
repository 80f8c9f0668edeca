/*
 * Supplies the base behaviour for a HUD: a single log line for unfilled operations, and storage
 * for the pause button's handlers.
 */
#include "gameplay/play/PlayHudServices.h"

#include <string>

#include "base/core/MyDebug.h"
#include "engine/core/ResetRegistrar.h"

void PlayHudServices::NotFilled(std::string_view operation) {
    // One line per run, naming the first operation that found nothing connected.
    static engine::OnceFlag said;
    if (!said.First()) return;
    MyDebug::LogWarning("Play HUD is not connected yet (first call: " + std::string(operation) +
                        "); its calls do nothing");
}

void PlayHudServices::Listen(Action onPause, Action onResume, Action onQuit) {
    _onPause = std::move(onPause);
    _onResume = std::move(onResume);
    _onQuit = std::move(onQuit);
}

void PlayHudServices::ForcePause() {
    // Calling an empty std::function throws, so a pause before Listen has set a handler does
    // nothing.
    if (_onPause) _onPause();
}
