/*
 * Copies a loaded clip's samples and format into a named in-memory record, and later builds a new
 * clip from that record. All methods share one map, keyed by the record's name, so a clip must be
 * backed up under a name before it can be restored under it. Restoring leaves the record in place
 * until it is released or replaced.
 */
#include "base/quality/IOSSilentModeSoundCache.h"

#include <span>
#include <vector>

#include "engine/core/ResetRegistrar.h"

// The map is built on first use, so static objects of other files can reach it whatever the
// initialization order.
std::map<std::string, MyAudioClip>& IOSSilentModeSoundCache::Store() {
    static std::map<std::string, MyAudioClip> store;
    return store;
}

namespace {
// A fresh game after Engine::Reset keeps no copied clips.
const engine::ResetRegistrar kResetStore([] { IOSSilentModeSoundCache::ReleaseAll(); });
}  // namespace

void IOSSilentModeSoundCache::BackupAudioClip(const std::shared_ptr<engine::AudioClip>& clip,
                                              const std::string& cacheName) {
    if (!clip || !clip->IsLoaded()) return;
    // One float per sample and channel: 1000 samples in 2 channels need 2000. Widening before the
    // product avoids int overflow.
    const size_t count = static_cast<size_t>(clip->samples()) * static_cast<size_t>(clip->channels());
    std::vector<float> data(count);
    if (count > 0 && !clip->GetData(std::span<float>(data), 0)) return;
    MyAudioClip copy(clip->name(), clip->samples(), clip->channels(), clip->frequency(), false, std::move(data));
    copy.name = cacheName.empty() ? clip->name() : cacheName;
    // The key is a separate string because the record, with its name, is moved into the map next.
    const std::string key = copy.name;
    Store().insert_or_assign(key, std::move(copy));
}

std::shared_ptr<engine::AudioClip> IOSSilentModeSoundCache::RestoreAudioClip(const std::string& cacheName) {
    auto it = Store().find(cacheName);
    if (it == Store().end() || !it->second.IsValid()) return nullptr;
    const MyAudioClip& entry = it->second;
    const size_t count = static_cast<size_t>(entry.samples) * static_cast<size_t>(entry.channels);
    // A record whose data is shorter than its header says cannot fill a clip.
    if (entry.data.size() < count) return nullptr;
    auto clip = engine::AudioClip::Create(entry.name, entry.samples, entry.channels, entry.frequency);
    if (!clip) return nullptr;
    std::vector<float> values(entry.data.begin(), entry.data.begin() + static_cast<std::ptrdiff_t>(count));
    clip->SetData(std::span<const float>(values), 0);
    return clip;
}

bool IOSSilentModeSoundCache::Contains(const std::string& cacheName) {
    auto it = Store().find(cacheName);
    return it != Store().end() && it->second.IsValid();
}

void IOSSilentModeSoundCache::ReleaseAudioClip(const std::string& cacheName) {
    Store().erase(cacheName);
}

void IOSSilentModeSoundCache::ReleaseAll() {
    // Names are gathered first because erasing an entry inside the loop over the map would
    // invalidate the loop's iterator.
    std::vector<std::string> names;
    for (const auto& [name, entry] : Store()) names.push_back(name);
    for (const auto& name : names) Store().erase(name);
}
