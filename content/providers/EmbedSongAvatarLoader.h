#pragma once
// Loads the avatar asset (covers and preview audio) of an embedded song: "song-avatar-{id}".
#include "content/providers/EmbedSongAssetLoader.h"
#include "content/providers/EmbedSongAssets.h"

class EmbedSongAvatarLoader : public EmbedSongAssetLoader<SongAvatarAsset, EmbedSongAvatarLoader> {
public:
    std::string GetAddressName() const override {
        return _config ? "song-avatar-" + std::to_string(_config->ID) : std::string();
    }
    std::string AssetType() const override { return "song-avatar"; }
};
