#pragma once
// Gets a song's cover, normal or full, to the screen: from its memory maps, from the sprites it
// holds from the embedded cover atlas, from the embedded cover atlas in the addressable store
// (normal covers, when the caller allows it), from the cover file in "song_covers", or from
// the network. Only an answer with a success status that decodes as an image is shown and
// written to the cover file; a cover file that does not decode is treated as missing.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "base/core/SingletonMono.h"
#include "content/CfgSong.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Texture;
class Sprite;
}  // namespace engine

class SongCoverManager2 : public SingletonMono<SongCoverManager2> {
public:
    using TexturePtr = std::shared_ptr<engine::Texture>;
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    using Callback = std::function<void(std::shared_ptr<CfgSong>, TexturePtr, SpritePtr)>;

    // Nothing for no song or an owner that is gone; the callback (may be empty) is skipped when
    // the owner is gone by the time the cover arrives.
    void Download(std::shared_ptr<CfgSong> song, bool isFull, engine::GameObject* owner, Callback callback,
                  bool findInAtlas);
    void ReleaseAllAssets(int32_t excludeSongId, float delay);

    static std::string AtlasAddress(const std::string& coverFileName);
    size_t CachedCount() const { return _cachedNormalCovers.size() + _cachedFullCovers.size(); }
    size_t AtlasHandleCount() const { return _downloadHandlers.size(); }

protected:
    void OnDestroy() override;

private:
    engine::Routine Step1_GetInEmbedAtlas(std::shared_ptr<CfgSong> song, bool isFull, Callback callback,
                                          bool findInAtlas);
    // False when the bytes are no image.
    bool OnLoadAvatarData(const std::vector<uint8_t>& bytes, const std::shared_ptr<CfgSong>& song, bool isFull,
                          const Callback& callback, bool fromNetwork);
    engine::Routine C_ReleaseAllAssets(int32_t excludeSongId, float delay);

    std::map<int32_t, TexturePtr> _cachedNormalCovers;
    std::map<int32_t, TexturePtr> _cachedFullCovers;
    std::map<int32_t, engine::AsyncOperationHandle> _downloadHandlers;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
