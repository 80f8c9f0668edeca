/*
 * Loads a tutorial song from the addressable store and checks that it can be played before handing
 * it over. Load's completion turns both a failed load and an unusable asset into one reason text,
 * and an empty reason means success.
 */
#include "gameplay/tutorial/EmbedTutorialSong.h"

#include "content/providers/EmbedSongAssets.h"
#include "engine/assets/Addressables.h"
#include "engine/audio/AudioClip.h"

// The order matters: each check relies on the ones before it, and the first problem found is the
// one reported.
std::string EmbedTutorialSong::Problem(const SongAsset* asset) {
    if (!asset) return "no asset";
    if (!asset->mp3) return "no audio clip";
    if (!asset->mp3->IsLoaded()) return "the audio clip is not loaded";
    if (asset->mp3->length() <= 0.0f) return "the audio clip is empty";
    if (!asset->csv || asset->csv->empty()) return "no chart text";
    return {};
}

engine::AsyncOperationHandle EmbedTutorialSong::Load(bool isTapTutorial, Loaded onLoaded, Failed onFailed) {
    // Comes before the request, which asks for an asset of the "song-asset" kind.
    RegisterEmbedSongAssetLoaders();
    const std::string address = Address(isTapTutorial);
    engine::AsyncOperationHandle handle = engine::Addressables::LoadAssetAsync(address, "song-asset");
    handle.Completed([address, onLoaded = std::move(onLoaded),
                      onFailed = std::move(onFailed)](const engine::AsyncOperationHandle& done) {
        std::shared_ptr<SongAsset> asset;
        std::string why;
        if (done.Status() == engine::AsyncOperationStatus::Succeeded) {
            asset = done.ResultAs<SongAsset>();
            why = Problem(asset.get());
        } else {
            // The fallback text keeps the reason from being empty, which would otherwise pass for
            // success with a null asset.
            why = done.OperationException().empty() ? "the load failed" : done.OperationException();
        }
        if (why.empty()) {
            if (onLoaded) onLoaded(std::move(asset));
        } else if (onFailed) {
            onFailed(address + ": " + why);
        }
    });
    return handle;
}
