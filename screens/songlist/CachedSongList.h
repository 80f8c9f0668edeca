#pragma once
// The searchable songs of one song list. Searches run on a worker over an immutable snapshot
// of the filtered songs (their lower-cased title and singer, state and index copied when the
// filter is set), so a catalogue change while a search runs cannot race with it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screens/songlist/CachedSearchBase.h"
#include "screens/songlist/SongRowModel.h"

class CachedSongList : public CachedSearchBase<SongRowModel*> {
public:
    struct Entry {
        SongRowModel* row;  // handed back, never read on the worker
        int32_t songId;
        std::string titleLower;
        std::string singerLower;
        bool collected;
        int index;
    };
    using Snapshot = std::shared_ptr<const std::vector<Entry>>;

    // With orderByPriority the songs are kept in ascending catalogue Index and every song
    // passes the filter; without it they keep the given order and no song passes the filter
    // until the first UpdateCurrentFilter (the list view sets it right after its build).
    CachedSongList(const std::vector<SongRowModel*>& songs, bool orderByPriority);

    const std::vector<SongRowModel*>& AllSongs() const { return _allSongs; }
    std::vector<SongRowModel*> FilteredSongs() const;
    // The songs of the filter: those of AllSongs whose id is listed, in AllSongs order.
    void UpdateCurrentFilter(const std::vector<int32_t>& songIds);

    // The four tiers over a snapshot: title starts with, singer starts with, title contains,
    // singer contains; each tier Collected first then by index; a row only at its first tier.
    static std::vector<SongRowModel*> Match(const std::vector<Entry>& songs, const std::string& keyword);

protected:
    Result GetDefaultItems() override;
    engine::Task<Result> ImplementSearch(std::string keyword) override;
    uint64_t CacheScope() const override { return _filterKey; }

private:
    static Entry MakeEntry(SongRowModel* row);

    std::vector<SongRowModel*> _allSongs;
    Result _allResult;
    Snapshot _filtered;
    uint64_t _filterKey = 0;
};
