#pragma once
// Assets fetched by address: images as sprites (cached per address while the driver lives),
// text and bytes with progress, and lists of audio clips one after another or all at once.
//
// Addresses come from remote configuration, so they are untrusted: only http:// and https://
// are fetched (plus files inside the app package on Android), every body is capped at
// MAX_DOWNLOAD_BYTES, and the image caches keep at most MAX_CACHED_IMAGES addresses, the
// oldest going first. A sprite fetch that fails logs one line, calls nothing back and leaves
// the address free to be asked for again. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/core/SingletonMono.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/Routine.h"
#include "engine/net/HttpOperation.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

class NetAssetDriver : public SingletonMono<NetAssetDriver> {
public:
    using SpriteCallback = std::function<void(const engine::SpritePtr&)>;
    using TextureCallback = std::function<void(const engine::TexturePtr&)>;
    using ClipList = std::vector<std::shared_ptr<engine::AudioClip>>;

    static constexpr int64_t MAX_DOWNLOAD_BYTES = 32 * 1024 * 1024;
    static constexpr size_t MAX_CACHED_IMAGES = 128;
    // A decoded image larger than this (width x height) is refused: a small file can hold a
    // picture far too big to keep.
    static constexpr int64_t MAX_IMAGE_PIXELS = 4096 * 4096;

    // How an exchange ended, as the driver reads it.
    struct FetchResult {
        engine::HttpResult result = engine::HttpResult::ConnectionError;
        int statusCode = 0;
        std::string statusMessage;
        std::string body;
    };
    using FetchDone = std::function<void(const FetchResult&)>;
    // Sends one GET; `done` runs once, on the main thread. The HTTP client by default; tests
    // put a fake in its place.
    using Transport = std::function<void(engine::HttpRequest request, FetchDone done)>;
    static void SetTransport(Transport transport) { transport_ = std::move(transport); }

    // callback(sprite) once the sprite for url is there; at once when it is cached. Asked
    // again while the fetch runs, the later callback is called too when the sprite arrives.
    void DownloadSprite(const std::string& url, SpriteCallback callback);
    // The same, with `onFailed` called when no sprite will come.
    void DownloadSprite(const std::string& url, SpriteCallback callback, std::function<void()> onFailed);
    // callback(text as UTF-8); progress(0..100); error(message).
    void DownLoadText(const std::string& url, std::function<void(const std::string&)> callback,
                      std::function<void(float)> progress = {}, std::function<void(const std::string&)> error = {});
    // callback(body); progress(0..1); error(message).
    void DownLoadBinary(const std::string& url, std::function<void(const std::vector<uint8_t>&)> callback,
                        std::function<void(float)> progress = {}, std::function<void(const std::string&)> error = {});

    // Step routines: start them with engine::StartRoutine on this driver. onProgress is
    // accepted and never called. Failed addresses are logged and left out of the list.
    engine::Routine GetAudioClipsSequencial(std::vector<std::string> externalAudio,
                                            std::function<void(const ClipList&)> onCompleted,
                                            std::function<void(float)> onProgress = {});
    engine::Routine GetAudioClipsParallel(std::vector<std::string> externalAudio,
                                          std::function<void(const ClipList&)> onCompleted,
                                          std::function<void(float)> onProgress = {});

    // Whether a sprite fetch for url is under way.
    bool IsWaiting(const std::string& url) const { return dicWait.count(url) != 0; }
    bool HasSprite(const std::string& url) const { return dicSpriteLoader.count(url) != 0; }
    size_t CachedImageCount() const { return dicSpriteLoader.size(); }

    // Only http:// and https:// addresses with a host are fetched.
    static bool IsRemoteAddress(const std::string& url);

private:
    struct Waiter {
        SpriteCallback onSprite;
        std::function<void()> onFailed;
    };

    void DownLoadTexture(const std::string& url, TextureCallback callback, std::function<void()> onFailed);
    void DownLoadTextureFromStreamableAndroid(const std::string& url, TextureCallback callback,
                                              std::function<void()> onFailed);
    void OnTexture(const std::string& url, const engine::TexturePtr& texture);
    void OnSpriteFailed(const std::string& url);
    void RememberImage(const std::string& url, const engine::TexturePtr& texture, const engine::SpritePtr& sprite);
    // Checks the address and sends; false (nothing sent) for a refused address.
    bool Send(engine::HttpRequest request, FetchDone done);
    // A body that is a usable image, or null with a log line.
    static engine::TexturePtr DecodeImage(const std::string& url, const std::string& body);
    static std::string EndName(engine::HttpResult result);
    static bool IsSuccess(const FetchResult& r) { return r.result == engine::HttpResult::Success; }
    // The file name at the end of an address's path ("a/b/song.ogg?x=1" -> "song").
    static std::string ClipName(const std::string& url);

    std::map<std::string, engine::TexturePtr> dicTextureLoader;
    std::map<std::string, engine::SpritePtr> dicSpriteLoader;
    std::map<std::string, std::vector<Waiter>> dicWait;
    std::deque<std::string> imageOrder_;  // cached addresses, oldest first

    static inline Transport transport_;
    // A fresh game after Engine::Reset: the engine's HTTP client again.
    static inline const engine::ResetToInitial kResetStatics{transport_};
};
