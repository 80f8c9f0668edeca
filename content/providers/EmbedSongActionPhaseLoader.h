#pragma once
// Loads the song asset (full audio and chart) of an embedded song: "song-asset-{id}".
#include "content/providers/EmbedSongAssetLoader.h"
#include "content/providers/EmbedSongAssets.h"

class EmbedSongActionPhaseLoader : public EmbedSongAssetLoader<SongAsset, EmbedSongActionPhaseLoader> {
public:
    std::string GetAddressName() const override {
        return _config ? "song-asset-" + std::to_string(_config->ID) : std::string();
    }
    std::string AssetType() const override { return "song-asset"; }
};
