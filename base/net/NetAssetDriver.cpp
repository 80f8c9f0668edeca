/*
 * Fetches images, text, bytes and audio clips by address, with Send as the one way out to the
 * network. A sprite request tries the sprite cache, then joins a running fetch of the same
 * address, then tries the texture cache, and only after that sends. The answer is decoded, cached
 * and handed to the waiters collected under that address. Text and byte downloads keep nothing and
 * report straight to their callbacks. The audio routines share a small record with the callback of
 * each fetch and sleep until it is marked done. Callbacks can run before the starting call
 * returns, so state is put in order before they are called.
 */
#include "base/net/NetAssetDriver.h"

#include <algorithm>
#include <memory>
#include <span>

#include "base/core/MyDebug.h"
#include "base/core/SystemHelper.h"
#include "engine/net/HttpClient.h"

namespace {

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Copies the parts the driver reads, so that code after this point depends on FetchResult alone
// and a transport set in place of the HTTP client can produce the same thing.
NetAssetDriver::FetchResult FromOperation(const engine::HttpOperation& op) {
    NetAssetDriver::FetchResult r;
    r.result = op.result();
    r.statusCode = op.statusCode();
    r.statusMessage = op.statusMessage();
    r.body = op.body();
    return r;
}

}  // namespace

bool NetAssetDriver::IsRemoteAddress(const std::string& url) {
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (StartsWithNoCase(url, scheme)) {
            const std::string rest = url.substr(scheme.size());
            return !rest.empty() && rest[0] != '/';
        }
    }
    return false;
}

// On false, done has been dropped without a call, so the caller must report the failure itself. On
// true, the outcome comes through done, possibly before Send returns when a transport answers at
// once.
bool NetAssetDriver::Send(engine::HttpRequest request, FetchDone done) {
    if (!IsRemoteAddress(request.url)) {
        MyDebug::LogWarning("NetAssetDriver: refused address '" + request.url + "' (only http and https)");
        return false;
    }
    // Set here and not by the callers, so that each request that leaves carries the cap, whatever
    // value it came with.
    request.maxBodyBytes = MAX_DOWNLOAD_BYTES;
    request.owner = engine::LifeToken(this);
    // The answer may arrive after the driver is destroyed. The weak reference is tested first and
    // the answer dropped in that case; the callbacks that capture a plain this, such as the one in
    // DownLoadTexture, rely on it.
    engine::WeakRef<NetAssetDriver> self(this);
    FetchDone guarded = [self, done = std::move(done)](const FetchResult& r) {
        if (self && done) done(r);
    };
    // A transport that has been set takes the place of the HTTP client entirely. It receives the
    // guarded callback as an argument, and request.onCompleted stays unset on this path.
    if (transport_) {
        transport_(std::move(request), std::move(guarded));
        return true;
    }
    request.onCompleted = [guarded](const engine::HttpOperation& op) { guarded(FromOperation(op)); };
    engine::HttpClient::Send(std::move(request));
    return true;
}

// The callers deal with Success and ProtocolError before they ask for a name, so the default case
// stands for the remaining failures, such as a lost connection.
std::string NetAssetDriver::EndName(engine::HttpResult result) {
    switch (result) {
        case engine::HttpResult::Aborted:
            return "aborted";
        case engine::HttpResult::Timeout:
            return "timed out";
        default:
            return "error";
    }
}

engine::TexturePtr NetAssetDriver::DecodeImage(const std::string& url, const std::string& body) {
    engine::TexturePtr texture = engine::Texture::LoadFromMemory(body.data(), body.size(), url);
    if (!texture) return nullptr;
    // The product is widened to 64 bits before it is compared. The limit is 16777216 pixels and is
    // itself allowed: 4096 x 4096 passes, 4096 x 4097 is refused, and a long, thin 16384 x 1024
    // passes too.
    if (static_cast<int64_t>(texture->width()) * texture->height() > MAX_IMAGE_PIXELS) {
        MyDebug::LogInfo("image too large: " + url);
        return nullptr;
    }
    return texture;
}

void NetAssetDriver::DownloadSprite(const std::string& url, SpriteCallback callback) {
    DownloadSprite(url, std::move(callback), {});
}

// Exactly one path is taken: an empty address fails at once, a cached sprite is delivered at once,
// a running fetch gains one more waiter, and otherwise a new fetch starts. In the first two cases
// the callback runs before this method returns.
void NetAssetDriver::DownloadSprite(const std::string& url, SpriteCallback callback, std::function<void()> onFailed) {
    if (url.empty()) {
        if (onFailed) onFailed();
        return;
    }
    if (auto it = dicSpriteLoader.find(url); it != dicSpriteLoader.end()) {
        if (callback) callback(it->second);
        return;
    }
    if (auto it = dicWait.find(url); it != dicWait.end()) {
        it->second.push_back({std::move(callback), std::move(onFailed)});
        return;
    }
    // The waiter is entered before the fetch starts, because a cached texture or a refused address
    // answers inside the call below. OnTexture and OnSpriteFailed look for the waiters in this map
    // and would find none if the order were turned round.
    dicWait[url].push_back({std::move(callback), std::move(onFailed)});
    auto onTexture = [this, url](const engine::TexturePtr& texture) { OnTexture(url, texture); };
    auto failed = [this, url] { OnSpriteFailed(url); };
    if (SystemHelper::IsAndroid() && url.rfind("jar:file", 0) == 0) {
        DownLoadTextureFromStreamableAndroid(url, onTexture, failed);
    } else {
        DownLoadTexture(url, onTexture, failed);
    }
}

// texture must not be null, since its size is read to make a sprite that covers the whole picture.
// DownLoadTexture keeps to this by calling back only with a decoded or cached texture.
void NetAssetDriver::OnTexture(const std::string& url, const engine::TexturePtr& texture) {
    engine::SpritePtr sprite = engine::Sprite::Create(
        texture, engine::Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
        {0.5f, 0.5f});
    // Cached before the waiters are called, so that a waiter which asks for the same address again
    // is served from the cache and starts no second fetch.
    RememberImage(url, texture, sprite);
    // The list is moved out and its entry erased before any callback runs. A callback may call
    // DownloadSprite and change dicWait, which would otherwise pull the list away from under the
    // loop.
    std::vector<Waiter> waiters;
    if (auto it = dicWait.find(url); it != dicWait.end()) {
        waiters = std::move(it->second);
        dicWait.erase(it);
    }
    for (Waiter& w : waiters)
        if (w.onSprite) w.onSprite(sprite);
}

void NetAssetDriver::OnSpriteFailed(const std::string& url) {
    // The address is free again, so that a later request fetches it afresh.
    std::vector<Waiter> waiters;
    if (auto it = dicWait.find(url); it != dicWait.end()) {
        waiters = std::move(it->second);
        dicWait.erase(it);
    }
    // A waiter may ask for the address again from here. Its entry is already gone, so that request
    // starts a new fetch and does not join the list being walked.
    for (Waiter& w : waiters)
        if (w.onFailed) w.onFailed();
}

// Runs twice for a freshly fetched image: first from DownLoadTexture with a null sprite, then from
// OnTexture with the sprite. A null sprite leaves an existing one in place.
void NetAssetDriver::RememberImage(const std::string& url, const engine::TexturePtr& texture,
                                   const engine::SpritePtr& sprite) {
    // An address enters the order only when neither cache knows it, so the second call for the
    // same image adds no duplicate. A cache hit does not move an address back: eviction goes by
    // arrival, not by last use.
    if (!dicSpriteLoader.count(url) && !dicTextureLoader.count(url)) imageOrder_.push_back(url);
    dicTextureLoader[url] = texture;
    if (sprite) dicSpriteLoader[url] = sprite;
    while (imageOrder_.size() > MAX_CACHED_IMAGES) {
        // A copy, not a reference, because pop_front destroys the string that the two erase calls
        // still need. With 128 addresses held, the 129th pushes out the first, and both its
        // texture and its sprite go.
        const std::string oldest = imageOrder_.front();
        imageOrder_.pop_front();
        dicTextureLoader.erase(oldest);
        dicSpriteLoader.erase(oldest);
    }
}

// callback must not be empty, as it is called without a test; onFailed may be. One of the two is
// called for each answer that reaches the driver, also when the body arrives but is no usable
// image.
void NetAssetDriver::DownLoadTexture(const std::string& url, TextureCallback callback, std::function<void()> onFailed) {
    if (auto it = dicTextureLoader.find(url); it != dicTextureLoader.end()) {
        callback(it->second);
        return;
    }
    engine::HttpRequest request;
    request.url = url;
    bool sent = Send(std::move(request), [this, url, callback, onFailed](const FetchResult& r) {
        if (IsSuccess(r)) {
            if (engine::TexturePtr texture = DecodeImage(url, r.body)) {
                // Stores the texture alone; the sprite is added when the callback reaches
                // OnTexture.
                RememberImage(url, texture, nullptr);
                callback(texture);
                return;
            }
            MyDebug::LogInfo("can not convert img -> texture2d: " + url);
        } else if (r.result == engine::HttpResult::ProtocolError) {
            MyDebug::LogInfo(std::to_string(r.statusCode) + r.statusMessage);
        } else {
            MyDebug::LogInfo("download error: " + url);
        }
        if (onFailed) onFailed();
    });
    // A refused address never reaches the lambda above, so its failure is reported here, before
    // the method returns.
    if (!sent && onFailed) onFailed();
}

void NetAssetDriver::DownLoadTextureFromStreamableAndroid(const std::string& url, TextureCallback callback,
                                                          std::function<void()> onFailed) {
    if (auto it = dicTextureLoader.find(url); it != dicTextureLoader.end()) {
        callback(it->second);
        return;
    }
    // This build has no reader for files inside an app package.
    MyDebug::LogInfo("[Android] download error: " + url);
    if (onFailed) onFailed();
}

void NetAssetDriver::DownLoadText(const std::string& url, std::function<void(const std::string&)> callback,
                                  std::function<void(float)> progress, std::function<void(const std::string&)> error) {
    if (url.empty()) {
        if (error) error("empty url");
        return;
    }
    engine::HttpRequest request;
    request.url = url;
    if (progress) {
        request.onProgress = [progress](int64_t downloaded, int64_t total) {
            // Reports are skipped while the total is unknown or zero, which also avoids a division
            // by zero. The scale here is percent: 512 of 2048 bytes gives 25.
            if (total > 0) progress(static_cast<float>(downloaded) / static_cast<float>(total) * 100.0f);
        };
    }
    bool sent = Send(std::move(request), [url, callback, error](const FetchResult& r) {
        if (IsSuccess(r)) {
            if (callback) callback(r.body);
        } else if (r.result == engine::HttpResult::ProtocolError) {
            if (error) error(std::to_string(r.statusCode) + r.statusMessage);
        } else if (error) {
            error("download error: " + url + ", error=" + EndName(r.result));
        }
    });
    // Covers the refused address, for which the lambda above does not run, so error is still
    // called once.
    if (!sent && error) error("download error: " + url + ", error=error");
}

void NetAssetDriver::DownLoadBinary(const std::string& url, std::function<void(const std::vector<uint8_t>&)> callback,
                                    std::function<void(float)> progress,
                                    std::function<void(const std::string&)> error) {
    if (url.empty()) {
        if (error) error("empty url");
        return;
    }
    engine::HttpRequest request;
    request.url = url;
    request.headers = {{"Connection", "keep-alive"}, {"Cache-Control", "no-cache"}};
    if (progress) {
        request.onProgress = [progress](int64_t downloaded, int64_t total) {
            // A fraction here, unlike the percent of DownLoadText: 512 of 2048 bytes gives 0.25.
            if (total > 0) progress(static_cast<float>(downloaded) / static_cast<float>(total));
        };
    }
    bool sent = Send(std::move(request), [url, callback, error](const FetchResult& r) {
        if (IsSuccess(r)) {
            if (callback) callback(std::vector<uint8_t>(r.body.begin(), r.body.end()));
        } else if (r.result == engine::HttpResult::ProtocolError) {
            if (error) error(std::to_string(r.statusCode) + r.statusMessage);
        } else if (error) {
            error("download error: " + url + ", error=" + EndName(r.result));
        }
    });
    if (!sent && error) error("download error: " + url + ", error=error");
}

// The query and fragment are cut off first, since they may hold slashes and dots of their own:
// "x/tune.v2.ogg?f=a/b.c" gives "tune.v2". Only the last extension is removed, and a name whose
// only dot comes first, such as ".ogg", is kept whole.
std::string NetAssetDriver::ClipName(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    const size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = file.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

namespace {

// One audio fetch of a clip routine: the answer once it is in.
struct ClipFetch {
    std::string url;
    bool done = false;
    NetAssetDriver::FetchResult result;
};

// Returns the clip, or null with errorText filled in. A bad HTTP status is written like a status
// line, for example "HTTP/1.1 404 Not Found"; other failures give the engine's name for the
// result.
std::shared_ptr<engine::AudioClip> DecodeClip(const ClipFetch& fetch, std::string& errorText) {
    if (fetch.result.result != engine::HttpResult::Success) {
        errorText = fetch.result.result == engine::HttpResult::ProtocolError
                        ? "HTTP/1.1 " + std::to_string(fetch.result.statusCode) + " " + fetch.result.statusMessage
                        : std::string(engine::HttpResultName(fetch.result.result));
        return nullptr;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(fetch.result.body.data());
    auto clip = engine::AudioClip::LoadFromMemory(std::span<const uint8_t>(bytes, fetch.result.body.size()), fetch.url);
    if (!clip) errorText = "Unable to decode audio";
    return clip;
}

void LogClipError(const std::string& url, const std::string& errorText) {
    MyDebug::LogError("Could not get clip from \"" + url + "\"! Error: " + errorText);
}

// Sends the GET of one clip of a clip routine; a refused address is done at once.
template <typename SendFn>
std::shared_ptr<ClipFetch> StartClipFetch(const std::string& url, SendFn&& send) {
    MyDebug::LogInfo(url);
    // Shared between the routine and the answer's callback, so the record lasts as long as either
    // still holds it.
    auto fetch = std::make_shared<ClipFetch>();
    fetch->url = url;
    engine::HttpRequest request;
    request.url = url;
    if (!send(std::move(request), [fetch](const NetAssetDriver::FetchResult& r) {
            fetch->result = r;
            fetch->done = true;
        })) {
        // The result keeps its initial ConnectionError, so DecodeClip later treats a refused
        // address as a failed fetch and the routine does not wait for an answer that will not
        // come.
        fetch->done = true;
    }
    return fetch;
}

}  // namespace

// The addresses are taken by value because the routine is suspended between steps and a caller's
// list could be gone by then. Each fetch starts only after the previous one was answered and
// decoded; a failure is logged and the loop goes on.
engine::Routine NetAssetDriver::GetAudioClipsSequencial(std::vector<std::string> externalAudio,
                                                        std::function<void(const ClipList&)> onCompleted,
                                                        std::function<void(float)> /*onProgress*/) {
    ClipList clips;
    auto send = [this](engine::HttpRequest request, FetchDone done) {
        return Send(std::move(request), std::move(done));
    };
    for (const std::string& url : externalAudio) {
        auto fetch = StartClipFetch(url, send);
        auto arrived = [fetch] { return fetch->done; };
        if (!fetch->done) co_await engine::WaitUntil(arrived);
        std::string errorText;
        if (auto clip = DecodeClip(*fetch, errorText)) {
            clips.push_back(std::move(clip));
        } else {
            LogClipError(url, errorText);
        }
    }
    if (onCompleted) onCompleted(clips);
}

// Starts all fetches before the first wait, so the total wait is about that of the slowest one.
// onCompleted is called once, with an empty list if nothing could be loaded.
engine::Routine NetAssetDriver::GetAudioClipsParallel(std::vector<std::string> externalAudio,
                                                      std::function<void(const ClipList&)> onCompleted,
                                                      std::function<void(float)> /*onProgress*/) {
    std::vector<std::shared_ptr<ClipFetch>> fetches;
    auto send = [this](engine::HttpRequest request, FetchDone done) {
        return Send(std::move(request), std::move(done));
    };
    for (const std::string& url : externalAudio) fetches.push_back(StartClipFetch(url, send));
    // Holds its own copy of the list of shared records. With no addresses all_of is true, so the
    // routine completes without waiting.
    auto allDone = [fetches] {
        return std::all_of(fetches.begin(), fetches.end(), [](const auto& f) { return f->done; });
    };
    if (!allDone()) co_await engine::WaitUntil(allDone);
    ClipList clips;
    // Walks the fetches in the order of the addresses, so the clips come out in that order
    // whichever answer arrived first. Failed ones leave no gap, so an index in the result need not
    // match the index of its address.
    for (const auto& fetch : fetches) {
        std::string errorText;
        if (auto clip = DecodeClip(*fetch, errorText)) {
            clip->SetName(ClipName(fetch->url));
            clips.push_back(std::move(clip));
            MyDebug::LogInfo("Loaded audio: " + fetch->url);
        } else {
            LogClipError(fetch->url, errorText);
        }
    }
    if (onCompleted) onCompleted(clips);
}
