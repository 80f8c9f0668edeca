/*
 * Finds a song's cover by trying the nearest source first and hands it to the caller's callback as
 * a texture or, from the atlas, as a sprite. Download answers at once from the maps or a held
 * atlas handle; otherwise it starts a routine that tries the atlas, the cover file, the resources
 * and the network in turn. Decoded bytes from file or network meet in OnLoadAvatarData, which
 * fills the texture maps that later calls read. Textures and atlas handles stay held until
 * ReleaseAllAssets drops them or, for the handles, until OnDestroy.
 */
#include "content/providers/SongCoverManager2.h"

#include "base/core/MyDebug.h"
#include "base/files/FileHelper.h"
#include "content/providers/LocalFileSongAvatarHelper.h"
#include "content/providers/NetworkDownloadHelper.h"
#include "content/providers/SongLinks.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace {
// A guard around the caller's callback: skipped once the caller's object is gone.
SongCoverManager2::Callback Guarded(engine::GameObject* owner, SongCoverManager2::Callback callback) {
    // An empty callback stays empty instead of being wrapped, so the "if (callback)" tests further
    // on keep their meaning.
    if (!callback) return {};
    engine::WeakRef<engine::GameObject> weak(owner);
    return [weak, callback = std::move(callback)](std::shared_ptr<CfgSong> song, SongCoverManager2::TexturePtr t,
                                                  SongCoverManager2::SpritePtr s) {
        if (weak.alive()) callback(std::move(song), std::move(t), std::move(s));
    };
}

std::string CoverFileStem(const std::string& link) {
    // The embedded catalogue names its covers by paths inside the resources ("Covers/1.bmp"):
    // their file name is the last piece of the path.
    std::string name = SongLinks::HasScheme(link) ? FileHelper::GetFileNameFromUrl(link).value_or(std::string())
                                                  : link.substr(link.find_last_of('/') + 1);
    for (size_t at; (at = name.find(".png")) != std::string::npos;) name.erase(at, 4);
    return name;
}
}  // namespace

// Both "7.png" and "7" give "embed_song_cover_atlas[7]", so a name that has already lost its
// ending may be passed.
std::string SongCoverManager2::AtlasAddress(const std::string& coverFileName) {
    std::string name = coverFileName;
    for (size_t at; (at = name.find(".png")) != std::string::npos;) name.erase(at, 4);
    return "embed_song_cover_atlas[" + name + "]";
}

void SongCoverManager2::OnDestroy() {
    // Pending network answers check this flag before they use the manager, so dropping it turns
    // them into no-ops.
    _alive.reset();
    for (auto& [id, handle] : _downloadHandlers) {
        if (handle.IsValid()) handle.Release();
    }
    _downloadHandlers.clear();
}

void SongCoverManager2::Download(std::shared_ptr<CfgSong> song, bool isFull, engine::GameObject* owner,
                                 Callback callback, bool findInAtlas) {
    if (!song || !owner || !engine::WeakRef<engine::GameObject>(owner).alive()) return;
    callback = Guarded(owner, std::move(callback));
    // A full request for a song without a full cover is served from the normal map and the normal
    // file. Both maps are keyed by song ID, so the two sizes must not share one.
    const bool full = isFull && song->HasFullCover();
    if (full) {
        if (auto it = _cachedFullCovers.find(song->ID); it != _cachedFullCovers.end()) {
            // A map hit calls back before Download returns; the caller must be ready for that.
            if (callback) callback(song, it->second, nullptr);
            return;
        }
    } else {
        if (auto it = _cachedNormalCovers.find(song->ID); it != _cachedNormalCovers.end()) {
            if (callback) callback(song, it->second, nullptr);
            return;
        }
        if (findInAtlas) {
            // Handles enter this map only after a successful load, so a valid one already has its
            // sprite.
            if (auto it = _downloadHandlers.find(song->ID); it != _downloadHandlers.end() && it->second.IsValid()) {
                it->second.Completed([song, callback](const engine::AsyncOperationHandle& h) {
                    if (callback) callback(song, nullptr, h.ResultAs<engine::Sprite>());
                });
                return;
            }
        }
    }
    // Without a link there is nothing to look up, and the callback is not called.
    if (song->linkSongCover.empty()) return;
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    engine::StartRoutine(this, Step1_GetInEmbedAtlas(song, isFull, std::move(callback), findInAtlas));
}

// Runs the slower sources in order and leaves at the first that delivers. A source that fails
// falls through to the next, up to the choice between resources and network, which depends on
// whether the address has a scheme.
engine::Routine SongCoverManager2::Step1_GetInEmbedAtlas(std::shared_ptr<CfgSong> song, bool isFull, Callback callback,
                                                         bool findInAtlas) {
    const bool full = isFull && song->HasFullCover();
    // This tests isFull, not full: a full request skips the atlas even when the song has just a
    // normal cover.
    if (!isFull && findInAtlas) {
        const std::string address = AtlasAddress(CoverFileStem(song->linkSongCover));
        auto locations = engine::Addressables::LoadResourceLocationsAsync(address);
        while (locations.IsValid() && !locations.IsDone()) co_await engine::Yield();
        // The answer is read before the handle is released, because the location list belongs to
        // the handle.
        const bool found = !locations.Locations().empty();
        locations.Release();
        if (found) {
            auto handle = engine::Addressables::LoadAssetAsync(address, "sprite");
            handle.Completed([song, callback](const engine::AsyncOperationHandle& h) {
                if (callback) callback(song, nullptr, h.ResultAs<engine::Sprite>());
            });
            while (handle.IsValid() && !handle.IsDone()) co_await engine::Yield();
            if (handle.Status() == engine::AsyncOperationStatus::Succeeded) {
                // Keeping the handle keeps the sprite loaded and lets the next Download for this
                // song answer without a routine. A load that did not succeed is released below,
                // and the search goes on with the cover file.
                _downloadHandlers[song->ID] = handle;
                co_return;
            }
            handle.Release();
        }
        co_await engine::Yield();
    }
    if (LocalFileSongAvatarHelper::IsExistCachedFile(*song, full)) {
        if (auto bytes = LocalFileSongAvatarHelper::LoadTexture(*song, full)) {
            // fromNetwork is false here, so bytes that came from the cover file are not written
            // back to it.
            if (OnLoadAvatarData(*bytes, song, isFull, callback, false)) {
                co_await engine::Yield();
                co_return;
            }
            MyDebug::LogWarning("Cover file of song " + std::to_string(song->ID) + " does not decode; fetched again");
            // Removing the damaged file makes room for the copy fetched below and spares the next
            // run the same failed decode.
            LocalFileSongAvatarHelper::Delete(*song, full);
        }
    }
    const std::string url = full ? song->GetFullCoverUrl() : song->linkSongCover;
    if (!SongLinks::HasScheme(url)) {
        // An embedded song's cover ships with the game: it is read from the resources (and, in
        // a run without a window, decoded only when it is drawn).
        const auto path = engine::Resources::Resolve(url, "texture");
        if (auto texture = path ? engine::Texture::Load(path->string()) : nullptr) {
            (full ? _cachedFullCovers : _cachedNormalCovers)[song->ID] = texture;
            if (callback) callback(song, texture, nullptr);
        } else {
            MyDebug::LogWarning("Cover of song " + std::to_string(song->ID) + " is not in the resources: " + url);
        }
        co_await engine::Yield();
        co_return;
    }
    if (!SongLinks::IsHttpUrl(url)) co_return;
    // The request can outlive this routine and the manager, so its handler captures a weak flag
    // beside the raw this pointer.
    std::weak_ptr<bool> alive = _alive;
    engine::HttpRequest request;
    request.url = url;
    request.maxBodyBytes = NetworkDownloadHelper::MaxDownloadBytes;
    request.onCompleted = [this, alive, song, isFull, callback](const engine::HttpOperation& op) {
        // A failed or empty answer ends quietly: the callback is not called and nothing is cached,
        // so a later Download tries again.
        if (alive.expired() || !op.succeeded() || op.body().empty()) return;
        OnLoadAvatarData(op.bytes(), song, isFull, callback, true);
    };
    engine::HttpClient::Send(std::move(request));
    co_await engine::Yield();
}

// Decoding comes first and decides everything else: bytes that give no texture reach neither the
// map, the callback nor the cover file. On success the map is filled before the callback runs, so
// a Download made from inside the callback finds the texture.
bool SongCoverManager2::OnLoadAvatarData(const std::vector<uint8_t>& bytes, const std::shared_ptr<CfgSong>& song,
                                         bool isFull, const Callback& callback, bool fromNetwork) {
    const bool full = isFull && song->HasFullCover();
    auto texture = engine::Texture::LoadFromMemory(bytes.data(), bytes.size(),
                                                   "tex_avatar-" + song->SongName + "-" + (isFull ? "full" : "normal"));
    if (!texture) {
        MyDebug::LogWarning("Cover of song " + std::to_string(song->ID) + " is not an image; not kept");
        return false;
    }
    (full ? _cachedFullCovers : _cachedNormalCovers)[song->ID] = texture;
    if (callback) callback(song, texture, nullptr);
    // The bytes are stored as received, not re-encoded, under the size that was really fetched:
    // full is false when the song has no full cover.
    if (fromNetwork) LocalFileSongAvatarHelper::SaveSongAvatar(*song, full, bytes);
    return true;
}

void SongCoverManager2::ReleaseAllAssets(int32_t excludeSongId, float delay) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    engine::StartRoutine(this, C_ReleaseAllAssets(excludeSongId, delay));
}

// After the delay, drops both texture maps and the atlas handles except those of one song. Erasing
// a texture gives up just this manager's share, so one still held elsewhere lives on; an atlas
// handle must be released explicitly before its entry goes.
engine::Routine SongCoverManager2::C_ReleaseAllAssets(int32_t excludeSongId, float delay) {
    co_await engine::WaitForSeconds(delay);
    for (auto* map : {&_cachedNormalCovers, &_cachedFullCovers}) {
        for (auto it = map->begin(); it != map->end();) {
            // erase returns the following iterator; advancing an erased one would be undefined.
            it = it->first == excludeSongId ? std::next(it) : map->erase(it);
        }
    }
    for (auto it = _downloadHandlers.begin(); it != _downloadHandlers.end();) {
        if (it->first == excludeSongId) {
            ++it;
            continue;
        }
        if (it->second.IsValid()) it->second.Release();
        it = _downloadHandlers.erase(it);
    }
}
