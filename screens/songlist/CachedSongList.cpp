#include "screens/songlist/CachedSongList.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_set>

CachedSongList::Entry CachedSongList::MakeEntry(SongRowModel* row) {
    Entry e{row, row->SongId(), {}, {}, row->state == SongState::Collected, row->index};
    if (row->songCfg) {
        e.titleLower = row->songCfg->SongNameLowerCase;
        e.singerLower = row->songCfg->SingerLowerCase;
    }
    return e;
}

CachedSongList::CachedSongList(const std::vector<SongRowModel*>& songs, bool orderByPriority) : _allSongs(songs) {
    std::erase(_allSongs, nullptr);
    if (orderByPriority) {
        std::stable_sort(_allSongs.begin(), _allSongs.end(), [](const SongRowModel* a, const SongRowModel* b) {
            return (a->songCfg ? a->songCfg->Index : 0) < (b->songCfg ? b->songCfg->Index : 0);
        });
        auto all = std::make_shared<std::vector<Entry>>();
        all->reserve(_allSongs.size());
        for (SongRowModel* r : _allSongs) all->push_back(MakeEntry(r));
        _filtered = std::move(all);
    } else {
        _filtered = std::make_shared<const std::vector<Entry>>();
    }
    _allResult = std::make_shared<const std::vector<SongRowModel*>>(_allSongs);
}

std::vector<SongRowModel*> CachedSongList::FilteredSongs() const {
    std::vector<SongRowModel*> out;
    out.reserve(_filtered->size());
    for (const Entry& e : *_filtered) out.push_back(e.row);
    return out;
}

void CachedSongList::UpdateCurrentFilter(const std::vector<int32_t>& songIds) {
    std::unordered_set<int32_t> ids(songIds.begin(), songIds.end());
    auto next = std::make_shared<std::vector<Entry>>();
    // The filter's key: FNV-1a over the ids that pass, in list order.
    uint64_t key = 1469598103934665603ull;
    for (SongRowModel* r : _allSongs) {
        if (!ids.count(r->SongId())) continue;
        next->push_back(MakeEntry(r));
        key = (key ^ static_cast<uint32_t>(r->SongId())) * 1099511628211ull;
    }
    key = (key ^ next->size()) * 1099511628211ull;
    _filtered = std::move(next);
    _filterKey = key;
}

CachedSongList::Result CachedSongList::GetDefaultItems() {
    return _allResult;
}

std::vector<SongRowModel*> CachedSongList::Match(const std::vector<Entry>& songs, const std::string& keyword) {
    // One pass puts each song into the first tier it matches, split into Collected and the
    // others, so no song is listed twice and nothing needs removing afterwards.
    std::vector<const Entry*> buckets[4][2];
    bool ascending = true;
    int lastIndex = INT32_MIN;
    for (const Entry& e : songs) {
        if (e.index < lastIndex) ascending = false;
        lastIndex = e.index;
        const size_t t = e.titleLower.find(keyword);
        int tier;
        if (t == 0) {
            tier = 0;
        } else {
            const size_t s = e.singerLower.find(keyword);
            if (s == 0)
                tier = 1;
            else if (t != std::string::npos)
                tier = 2;
            else if (s != std::string::npos)
                tier = 3;
            else
                continue;
        }
        buckets[tier][e.collected ? 0 : 1].push_back(&e);
    }
    std::vector<SongRowModel*> out;
    for (auto& tier : buckets)
        for (auto& group : tier) {
            // Songs in ascending row index already are in their order (the usual case).
            if (!ascending)
                std::stable_sort(group.begin(), group.end(),
                                 [](const Entry* a, const Entry* b) { return a->index < b->index; });
            for (const Entry* e : group) out.push_back(e->row);
        }
    return out;
}

engine::Task<CachedSongList::Result> CachedSongList::ImplementSearch(std::string keyword) {
    Snapshot snapshot = _filtered;
    auto body = [snapshot, keyword]() -> Result {
        return std::make_shared<const std::vector<SongRowModel*>>(Match(*snapshot, keyword));
    };
    Result result = co_await engine::RunOnWorker(body);
    co_return result;
}
