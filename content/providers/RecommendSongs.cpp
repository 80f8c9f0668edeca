/*
 * Picks what to offer after a song, from the lists that MyConfigManager holds. The ten-song pick
 * walks the standard or deluxe pool in list order and takes songs by their last played time,
 * walking a second time with the times zeroed when the first walk finds too few. The next-song
 * pick looks further down the whole list for the same difficulty and then steps up through
 * FindNextDifficulty. The methods keep no state of their own, but the first one writes to shared
 * song records and, offline, to the embedded list.
 */
#include "content/providers/RecommendSongs.h"

#include <algorithm>

#include "base/time/UtcTime.h"
#include "content/providers/MyConfigManager.h"

// Extreme maps to itself, so a player at the top stays there; a value outside the four cases comes
// back unchanged.
Difficulty RecommendSongs::FindNextDifficulty(Difficulty curDifficulty) {
    switch (curDifficulty) {
        case Difficulty::None:
            return Difficulty::Normal;
        case Difficulty::Normal:
            return Difficulty::Hard;
        case Difficulty::Hard:
            return Difficulty::Extreme;
        case Difficulty::Extreme:
            return Difficulty::Extreme;
        default:
            return curDifficulty;
    }
}

std::vector<std::shared_ptr<CfgSong>> RecommendSongs::Find10RecommendSong(MyConfigManager& configManager,
                                                                          const std::shared_ptr<CfgSong>& cur,
                                                                          bool offlineMode) {
    std::vector<std::shared_ptr<CfgSong>> result;
    if (!cur) return result;
    const int32_t id = cur->ID;
    // Front and back trade places, so [1, 2, 3] with song 1 just played becomes [3, 2, 1]. The
    // swap is made on a local copy and stored through SetRecords, and it happens before the
    // available list is read below. A list of one has nothing to swap.
    if (offlineMode && configManager.ConfigEmbedSongs) {
        auto records = configManager.ConfigEmbedSongs->Records();
        if (records.size() > 1 && records.front() && records.front()->ID == id) {
            std::swap(records.front(), records.back());
            configManager.ConfigEmbedSongs->SetRecords(std::move(records));
        }
    }
    configManager.FillLastPlayedTime();
    const auto& list = configManager.AvailableSongList();
    const auto& pool = cur->IsDeluxe ? list.DeluxeRecords() : list.StandardRecords();
    // The comparison below is strict: a song played exactly three days ago still counts as recent,
    // one second earlier is enough to offer it. A played time of 0 lies far below the threshold.
    const int64_t threshold = int64_t(UtcTime::CurrentShiftSeconds()) - UtcTime::SECOND_IN_3_DAY;

    auto walk = [&] {
        for (const auto& song : pool) {
            if (result.size() >= 10) return;
            if (!song || (song->IsTutorial && !offlineMode) || song->ID == id) continue;
            // The second walk meets the songs of the first one again: each song is offered once.
            if (std::find(result.begin(), result.end(), song) != result.end()) continue;
            if (song->LastPlayedAt < threshold) result.push_back(song);
        }
    };
    walk();
    if (result.size() <= 2) {
        // Too few songs rested long enough: forget the played times for this pick only, so the
        // days rule still holds for the next pick of the run.
        std::vector<int64_t> saved;
        // A null entry saves a 0 so that saved[i] and pool[i] keep the same index when the times
        // are put back. The second walk appends to the first result, so the songs that had truly
        // rested stay in front.
        for (const auto& song : pool) saved.push_back(song ? song->LastPlayedAt : 0);
        for (const auto& song : pool)
            if (song) song->LastPlayedAt = 0;
        walk();
        for (size_t i = 0; i < pool.size(); ++i)
            if (pool[i]) pool[i]->LastPlayedAt = saved[i];
    }
    return result;
}

std::shared_ptr<CfgSong> RecommendSongs::FindNextSong(MyConfigManager& configManager,
                                                      const std::shared_ptr<CfgSong>& curSong) {
    const auto& records = configManager.AvailableSongList().Records();
    if (records.empty() || !curSong) return nullptr;
    size_t position = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i] && records[i]->ID == curSong->ID) {
            position = i;
            break;
        }
    }
    auto eligible = [&](const std::shared_ptr<CfgSong>& song, Difficulty difficulty) {
        return song && !song->IsTutorial && song->ID != curSong->ID && song->Difficulty == difficulty;
    };
    // The scan for the same difficulty goes downwards and does not wrap. With A Normal, B Hard, C
    // Normal, playing A gives C, while playing C finds nothing below it and takes B, the first
    // Hard song of the whole list.
    for (size_t i = position + 1; i < records.size(); ++i) {
        if (eligible(records[i], curSong->Difficulty)) return records[i];
    }
    const Difficulty next = FindNextDifficulty(curSong->Difficulty);
    for (const auto& song : records) {
        if (eligible(song, next)) return song;
    }
    // Last resort, taken without the eligibility test.
    return records.back();
}
