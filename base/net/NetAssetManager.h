#pragma once
// A queue in front of the sprite fetch: at most three downloads run at once, the rest wait
// first in, first out, and every listener of an address is called when its sprite arrives.
// A download that fails frees its place like one that delivered; its listeners are dropped
// without a call (a missing image is simply not shown).
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/core/SingletonMono.h"
#include "base/net/NetAssetDriver.h"

class NetAssetManager : public SingletonMono<NetAssetManager> {
public:
    // Listeners are told apart by the id their caller gives them, since functions cannot be
    // compared; the same id added twice for one address is kept once.
    using ListenerId = uint64_t;
    using SpriteCallback = NetAssetDriver::SpriteCallback;

    static constexpr size_t MAX_DOWNLOADS = 3;

    void AddListener(const std::string& url, ListenerId id, SpriteCallback callback);
    void RemoveListener(const std::string& url, ListenerId id);
    void DownloadImage(const std::string& url);

    const std::deque<std::string>& waitingQueue() const { return _waitingQueue; }
    const std::vector<std::string>& downloading() const { return _downloading; }
    size_t ListenerCount(const std::string& url) const;

private:
    struct Listener {
        ListenerId id;
        SpriteCallback callback;
    };
    void _OnDownloadFinished(const std::string& url, const engine::SpritePtr& sprite);
    void _OnDownloadFailed(const std::string& url);
    // Takes one running place of url back and starts the head of the queue.
    void FreeSlot(const std::string& url);

    std::map<std::string, std::vector<Listener>> _downloadMap;
    std::deque<std::string> _waitingQueue;
    std::vector<std::string> _downloading;
};
