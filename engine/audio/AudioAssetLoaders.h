#pragma once
// Registers audio clips ("audio": WAV, Ogg Vorbis, MP3) with the asset store. Safe to call
// more than once.
namespace engine {
void RegisterAudioAssetLoaders();
}
