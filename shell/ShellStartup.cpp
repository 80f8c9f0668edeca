#include "shell/ShellStartup.h"

#include <cmath>
#include <memory>
#include <span>

#include "base/quality/AdaptiveSettings.h"
#include "base/settings/GameSettings.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "shell/PlayerMeProgress.h"
#include "shell/UIAudioManager.h"

namespace {

// No sound files ship with the game: the interface sounds are short tones, a sine at `hz`
// that dies away over `seconds`. Their samples are computed the first time one is played (a
// run that never clicks never computes them).
std::shared_ptr<engine::AudioClip> Blip(const char* name, double hz, double seconds) {
    constexpr int RATE = 48000;
    const int frames = static_cast<int>(seconds * RATE);
    return engine::AudioClip::CreateDeferred(name, frames, 1, RATE, [hz, seconds](std::span<float> samples) {
        // The sine and the fall are stepped from sample to sample (a turn of the phase and one
        // factor of the envelope each), not computed anew for every sample.
        const double step = 2.0 * M_PI * hz / RATE;
        const double turnCos = std::cos(step), turnSin = std::sin(step);
        const double fall = std::exp(-6.0 / (seconds * RATE));
        double s = 0.0, c = 1.0, envelope = 0.35;
        for (float& sample : samples) {
            sample = static_cast<float>(envelope * s);
            const double next = s * turnCos + c * turnSin;
            c = c * turnCos - s * turnSin;
            s = next;
            envelope *= fall;
        }
    });
}

}  // namespace

void ShellStartup::Start() {
    // The build's settings object, also in a run that starts without the splash (a song in a
    // window, the autoplay), and the device's quality settings chosen once; both stay for
    // the whole run.
    if (!GameSettings::Instance()) {
        engine::GameObject* settings = engine::GameObject::Create("GameSettings");
        settings->AddComponent<GameSettings>();
        engine::SceneManager::DontDestroyOnLoad(settings);
    }
    AdaptiveSettings::LimitsPixelDensity = false;
    if (!AdaptiveSettings::IsInstanceValid())
        if (AdaptiveSettings* quality = AdaptiveSettings::Instance())
            engine::SceneManager::DontDestroyOnLoad(quality->gameObject());
    PlayerMeProgress::LoadRecords();
    if (UIAudioManager* audio = UIAudioManager::Instance()) {
        if (!audio->_audioBtnClick) audio->_audioBtnClick = Blip("ui-click", 1760.0, 0.05);
        if (!audio->_audioPopupClose) audio->_audioPopupClose = Blip("ui-close", 880.0, 0.08);
        if (!audio->_audioStopLoading) audio->_audioStopLoading = Blip("ui-stop-loading", 1320.0, 0.15);
    }
}
