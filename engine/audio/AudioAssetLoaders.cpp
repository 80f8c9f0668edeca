#include "engine/audio/AudioAssetLoaders.h"

#include "engine/assets/AssetLoaders.h"
#include "engine/audio/AudioClip.h"

namespace engine {

void RegisterAudioAssetLoaders() {
    AssetLoaders::Register("audio", {".wav", ".ogg", ".mp3"},
                           [](const std::filesystem::path& file, std::string& error) {
                               auto clip = AudioClip::Load(file.string());
                               if (!clip) error = "cannot decode audio " + file.string();
                               return clip ? AssetObject::Make("audio", file.stem().string(), clip) : AssetObject{};
                           });
}

}  // namespace engine
