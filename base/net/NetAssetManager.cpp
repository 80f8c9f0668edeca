/*
 * Limits how many sprite downloads run at once and passes each finished sprite to the listeners of
 * its address. Listeners and downloads are separate: AddListener only registers, and DownloadImage
 * must be called to start or queue the fetch. Each end of a download frees its place, which pulls
 * the next address from the queue.
 */
#include "base/net/NetAssetManager.h"

#include <algorithm>

// The first callback stays when an id is added again for the same address; the new one is dropped.
void NetAssetManager::AddListener(const std::string& url, ListenerId id, SpriteCallback callback) {
    if (url.empty()) return;
    auto& listeners = _downloadMap[url];
    for (const Listener& l : listeners)
        if (l.id == id) return;
    listeners.push_back({id, std::move(callback)});
}

void NetAssetManager::RemoveListener(const std::string& url, ListenerId id) {
    if (url.empty()) return;
    auto it = _downloadMap.find(url);
    if (it == _downloadMap.end()) return;
    auto& listeners = it->second;
    auto found = std::find_if(listeners.begin(), listeners.end(), [id](const Listener& l) { return l.id == id; });
    if (found == listeners.end()) return;
    listeners.erase(found);
    if (listeners.empty()) {
        _downloadMap.erase(it);
        // With no listener left, every queued entry of the address goes. A download already
        // running is not stopped.
        std::erase(_waitingQueue, url);
    }
}

size_t NetAssetManager::ListenerCount(const std::string& url) const {
    auto it = _downloadMap.find(url);
    return it == _downloadMap.end() ? 0 : it->second.size();
}

void NetAssetManager::DownloadImage(const std::string& url) {
    if (_downloading.size() >= MAX_DOWNLOADS) {
        _waitingQueue.push_back(url);
        return;
    }
    NetAssetDriver* driver = NetAssetDriver::Instance();
    if (!driver) return;
    // The place is taken before the call, since a cached sprite is delivered inside it and
    // FreeSlot must find the entry.
    _downloading.push_back(url);
    engine::WeakRef<NetAssetManager> self(this);
    driver->DownloadSprite(
        url,
        [self, url](const engine::SpritePtr& sprite) {
            if (self) self->_OnDownloadFinished(url, sprite);
        },
        [self, url] {
            if (self) self->_OnDownloadFailed(url);
        });
}

void NetAssetManager::FreeSlot(const std::string& url) {
    if (auto it = std::find(_downloading.begin(), _downloading.end(), url); it != _downloading.end())
        _downloading.erase(it);
    if (!_waitingQueue.empty()) {
        std::string next = _waitingQueue.front();
        _waitingQueue.pop_front();
        DownloadImage(next);
    }
}

void NetAssetManager::_OnDownloadFinished(const std::string& url, const engine::SpritePtr& sprite) {
    FreeSlot(url);
    // Looked up only after FreeSlot, which may start a download that finishes at once and changes
    // the map.
    auto it = _downloadMap.find(url);
    if (it == _downloadMap.end()) return;
    std::vector<Listener> listeners = std::move(it->second);
    _downloadMap.erase(it);
    for (const Listener& l : listeners)
        if (l.callback) l.callback(sprite);
}

void NetAssetManager::_OnDownloadFailed(const std::string& url) {
    FreeSlot(url);
    _downloadMap.erase(url);
}
