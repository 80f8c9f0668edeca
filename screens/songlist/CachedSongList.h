#pragma once
// The searchable songs of one song list. Searches run on a worker over an immutable snapshot
// of the filtered songs, prepared when the filter is set: every lower-cased title and singer
// back to back in one text (a search reads memory in one sweep instead of a string per song),
// with each song's state and index copied, so a catalogue change while a search runs cannot
// race with it.
//
// A keyword that contains the keyword of the last finished search over the same snapshot (a
// letter typed at the end, most often) only looks again at the songs that search matched.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "screens/songlist/CachedSearchBase.h"
#include "screens/songlist/SongRowModel.h"

class CachedSongList : public CachedSearchBase<SongRowModel*> {
public:
    struct Entry {
        SongRowModel* row;  // handed back, never read on the worker
        uint32_t title, titleLength;
        uint32_t singer, singerLength;
        int index;
        bool collected;
    };
    struct Catalogue {
        std::string text;  // the lower-cased titles and singers that the entries point into
        std::vector<Entry> entries;
        std::string_view Title(const Entry& e) const { return {text.data() + e.title, e.titleLength}; }
        std::string_view Singer(const Entry& e) const { return {text.data() + e.singer, e.singerLength}; }
    };
    using Snapshot = std::shared_ptr<const Catalogue>;
    // Positions in a catalogue's entries, ascending.
    using Matches = std::shared_ptr<const std::vector<uint32_t>>;

    // With orderByPriority the songs are kept in ascending catalogue Index and every song
    // passes the filter; without it they keep the given order and no song passes the filter
    // until the first UpdateCurrentFilter (the list view sets it right after its build).
    CachedSongList(const std::vector<SongRowModel*>& songs, bool orderByPriority);

    const std::vector<SongRowModel*>& AllSongs() const { return _allSongs; }
    std::vector<SongRowModel*> FilteredSongs() const;
    // The songs of the filter: those of AllSongs whose id is listed, in AllSongs order.
    void UpdateCurrentFilter(const std::vector<int32_t>& songIds);

    // The four tiers over a catalogue: title starts with, singer starts with, title contains,
    // singer contains; each tier Collected first then by index; a row only at its first tier.
    // With `within`, only those entries are looked at (they must hold every match). The
    // matched entries go to `matched` when it is given.
    static std::vector<SongRowModel*> Match(const Catalogue& songs, std::string_view keyword,
                                            const std::vector<uint32_t>* within = nullptr,
                                            std::vector<uint32_t>* matched = nullptr);

protected:
    Result GetDefaultItems() override;
    engine::Task<Result> ImplementSearch(std::string keyword) override;
    uint64_t CacheScope() const override { return _filterKey; }

private:
    static Snapshot Prepare(const std::vector<SongRowModel*>& rows);

    std::vector<SongRowModel*> _allSongs;
    Result _allResult;
    Snapshot _filtered;
    uint64_t _filterKey = 0;
    // The last finished search: its snapshot, keyword and matched entries.
    Snapshot _lastSnapshot;
    std::string _lastKeyword;
    Matches _lastMatches;
};
