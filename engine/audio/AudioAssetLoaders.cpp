#include "engine/audio/AudioAssetLoaders.h"

#include "engine/assets/AssetLoaders.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

void RegisterAudioAssetLoaders() {
    AssetLoaders::Register(
        "audio", {".wav", ".ogg", ".mp3"}, [](const std::filesystem::path& file, std::string& error) {
            // No sound card plays the mix: the samples wait until something
            // reads them (a headless play never does).
            auto clip =
                AudioMixer::Get().realtime() ? AudioClip::Load(file.string()) : AudioClip::LoadDeferred(file.string());
            if (!clip) error = "cannot decode audio " + file.string();
            return clip ? AssetObject::Make("audio", file.stem().string(), clip) : AssetObject{};
        });
}

}  // namespace engine
