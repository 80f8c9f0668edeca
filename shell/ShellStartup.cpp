#include "shell/ShellStartup.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "shell/PlayerMeProgress.h"
#include "shell/UIAudioManager.h"

namespace {

// No sound files ship with the game: the interface sounds are short tones made here, a
// sine at `hz` that dies away over `seconds`.
std::shared_ptr<engine::AudioClip> Blip(const char* name, double hz, double seconds) {
    constexpr int RATE = 48000;
    const int frames = static_cast<int>(seconds * RATE);
    auto clip = engine::AudioClip::Create(name, frames, 1, RATE);
    if (!clip) return nullptr;
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double envelope = std::exp(-t * 6.0 / seconds);
        samples[static_cast<size_t>(i)] = static_cast<float>(0.35 * envelope * std::sin(2.0 * M_PI * hz * t));
    }
    clip->SetData(samples, 0);
    return clip;
}

}  // namespace

void ShellStartup::Start() {
    PlayerMeProgress::Install();
    if (UIAudioManager* audio = UIAudioManager::Instance()) {
        if (!audio->_audioBtnClick) audio->_audioBtnClick = Blip("ui-click", 1760.0, 0.05);
        if (!audio->_audioPopupClose) audio->_audioPopupClose = Blip("ui-close", 880.0, 0.08);
        if (!audio->_audioStopLoading) audio->_audioStopLoading = Blip("ui-stop-loading", 1320.0, 0.15);
    }
}
