#pragma once
// The short songs the in-game tutorials play before the real song: data assets of the
// addressable store ("tutorial-tap", "tutorial-swipe") of the song-asset kind, each an audio
// clip and a chart as CSV text. A load that fails, or that brings an asset the play cannot
// use (no clip, a clip without samples, no chart text), reports why through `onFailed`
// instead of handing over a half-made song.
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AsyncOperationHandle.h"

struct SongAsset;

class EmbedTutorialSong {
public:
    static constexpr const char* TAP_ADDRESS = "tutorial-tap";
    static constexpr const char* SWIPE_ADDRESS = "tutorial-swipe";

    using Loaded = std::function<void(std::shared_ptr<SongAsset>)>;
    using Failed = std::function<void(const std::string& why)>;

    static const char* Address(bool isTapTutorial) { return isTapTutorial ? TAP_ADDRESS : SWIPE_ADDRESS; }
    // Starts the load; exactly one of the two actions runs, on a later frame, unless the
    // returned handle is released first. The handle holds the asset until it is released.
    static engine::AsyncOperationHandle Load(bool isTapTutorial, Loaded onLoaded, Failed onFailed);
    // Why the asset cannot be played; empty when it can.
    static std::string Problem(const SongAsset* asset);
};
