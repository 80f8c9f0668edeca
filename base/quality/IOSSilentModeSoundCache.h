#pragma once
// Copies of decoded clips kept in memory under a name ("song", "tutorial", "short-review"),
// so that the iOS build can rebuild its clips after the app returns to the foreground.
// Callers store only on iOS; elsewhere the cache stays empty. Main thread only.
#include <map>
#include <memory>
#include <string>

#include "base/assets/MyAudioClip.h"
#include "engine/audio/AudioClip.h"

class IOSSilentModeSoundCache {
public:
    // An empty name means the clip's own name; an entry of that name is replaced.
    static void BackupAudioClip(const std::shared_ptr<engine::AudioClip>& clip, const std::string& cacheName);
    // A new clip, named after the entry, rebuilt from a valid entry; null otherwise.
    static std::shared_ptr<engine::AudioClip> RestoreAudioClip(const std::string& cacheName);
    static bool Contains(const std::string& cacheName);
    static void ReleaseAudioClip(const std::string& cacheName);
    static void ReleaseAll();

private:
    static std::map<std::string, MyAudioClip>& Store();
};
