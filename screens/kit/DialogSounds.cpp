/*
 * Reports each dialog sound to an optional observer, then passes it on to the app's audio, so the
 * observer hears of a sound even when no audio manager is live.
 */
#include "screens/kit/DialogSounds.h"

#include <utility>

#include "base/dialogs/UIAudioHook.h"
#include "engine/core/ResetRegistrar.h"
#include "shell/UIAudioManager.h"

namespace {

std::function<void(DialogSounds::Sound)> observer;
// Drops the observer on an engine reset, so nothing it captured is called afterwards.
const engine::ResetRegistrar kResetDialogSounds([] { observer = nullptr; });

}  // namespace

void DialogSounds::Click() {
    if (observer) observer(Sound::Click);
    UIAudioHook::PlayClick();
}

void DialogSounds::Close() {
    if (observer) observer(Sound::Close);
    if (UIAudioManager::IsInstanceValid()) UIAudioManager::Instance()->PlayClose();
}

void DialogSounds::Observe(std::function<void(Sound)> watcher) {
    observer = std::move(watcher);
}
