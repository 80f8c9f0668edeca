#include "screens/songlist/CachedSongList.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <unordered_set>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Zero bytes after the catalogue text: the matcher reads whole 16-byte blocks (and one more
// byte) from any place in it.
constexpr size_t PADDING = 32;
}  // namespace

CachedSongList::Snapshot CachedSongList::Prepare(const std::vector<SongRowModel*>& rows) {
    auto catalogue = std::make_shared<Catalogue>();
    size_t length = 0;
    for (const SongRowModel* r : rows)
        if (r->songCfg) length += r->songCfg->SongNameLowerCase.size() + r->songCfg->SingerLowerCase.size();
    catalogue->text.reserve(length + PADDING);
    catalogue->entries.reserve(rows.size());
    for (SongRowModel* r : rows) {
        // A row without a song has empty fields where the next song begins.
        const uint32_t here = static_cast<uint32_t>(catalogue->text.size());
        Entry e{r, here, 0, here, 0, r->index, r->state == SongState::Collected};
        if (r->songCfg) {
            const std::string& title = r->songCfg->SongNameLowerCase;
            const std::string& singer = r->songCfg->SingerLowerCase;
            e.title = static_cast<uint32_t>(catalogue->text.size());
            e.titleLength = static_cast<uint32_t>(title.size());
            catalogue->text += title;
            e.singer = static_cast<uint32_t>(catalogue->text.size());
            e.singerLength = static_cast<uint32_t>(singer.size());
            catalogue->text += singer;
        }
        catalogue->entries.push_back(e);
    }
    catalogue->text.append(PADDING, '\0');
    return catalogue;
}

CachedSongList::CachedSongList(const std::vector<SongRowModel*>& songs, bool orderByPriority) : _allSongs(songs) {
    std::erase(_allSongs, nullptr);
    if (orderByPriority) {
        std::stable_sort(_allSongs.begin(), _allSongs.end(), [](const SongRowModel* a, const SongRowModel* b) {
            return (a->songCfg ? a->songCfg->Index : 0) < (b->songCfg ? b->songCfg->Index : 0);
        });
        _filtered = Prepare(_allSongs);
    } else {
        _filtered = Prepare({});
    }
    _allResult = std::make_shared<const std::vector<SongRowModel*>>(_allSongs);
}

std::vector<SongRowModel*> CachedSongList::FilteredSongs() const {
    std::vector<SongRowModel*> out;
    out.reserve(_filtered->entries.size());
    for (const Entry& e : _filtered->entries) out.push_back(e.row);
    return out;
}

void CachedSongList::UpdateCurrentFilter(const std::vector<int32_t>& songIds) {
    std::unordered_set<int32_t> ids(songIds.begin(), songIds.end());
    std::vector<SongRowModel*> passing;
    passing.reserve(std::min(ids.size(), _allSongs.size()));
    // The filter's key: FNV-1a over the ids that pass, in list order.
    uint64_t key = 1469598103934665603ull;
    for (SongRowModel* r : _allSongs) {
        if (!ids.count(r->SongId())) continue;
        passing.push_back(r);
        key = (key ^ static_cast<uint32_t>(r->SongId())) * 1099511628211ull;
    }
    key = (key ^ passing.size()) * 1099511628211ull;
    _filtered = Prepare(passing);
    _filterKey = key;
}

CachedSongList::Result CachedSongList::GetDefaultItems() {
    return _allResult;
}

namespace {

// The first place at or after `from` where `keyword` starts in text[0, size), or npos. With
// SSE2, sixteen places at a time are tested for the keyword's first two bytes; the reads may
// then run up to 17 bytes past `size` (the catalogue text is padded for it).
size_t Find(const char* text, size_t size, size_t from, std::string_view keyword) {
    const size_t m = keyword.size();
    if (m == 0) return from <= size ? from : std::string_view::npos;
    if (m > size || from > size - m) return std::string_view::npos;
    const size_t last = size - m;  // the last place the keyword can start
    const char* const k = keyword.data();
    size_t i = from;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(k[0]);
    const __m128i second = _mm_set1_epi8(m > 1 ? k[1] : 0);
    for (; i <= last; i += 16) {
        __m128i hits = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i)), first);
        if (m > 1)
            hits = _mm_and_si128(
                hits, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + 1)), second));
        for (unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(hits)); bits; bits &= bits - 1) {
            const size_t at = i + static_cast<size_t>(std::countr_zero(bits));
            if (at > last) return std::string_view::npos;
            size_t j = 2;
            while (j < m && text[at + j] == k[j]) ++j;
            if (j >= m) return at;
        }
    }
    return std::string_view::npos;
#else
    for (; i <= last; ++i)
        if (text[i] == k[0] && std::memcmp(text + i, k, m) == 0) return i;
    return std::string_view::npos;
#endif
}

// The tier of a song with the keyword first at these places of its title and singer: title
// starts with, singer starts with, title contains, singer contains; -1 for none.
int TierOf(size_t title, size_t singer) {
    if (title == 0) return 0;
    if (singer == 0) return 1;
    if (title != std::string_view::npos) return 2;
    if (singer != std::string_view::npos) return 3;
    return -1;
}

}  // namespace

std::vector<SongRowModel*> CachedSongList::Match(const Catalogue& songs, std::string_view keyword,
                                                 const std::vector<uint32_t>* within, std::vector<uint32_t>* matched) {
    const std::vector<Entry>& entries = songs.entries;
    const char* const text = songs.text.data();
    // The matches in catalogue order, each with its group: tier times two, plus one for the
    // songs not Collected. A song counts at its first tier only.
    std::vector<uint32_t> found;
    std::vector<uint8_t> groupOf;
    found.reserve(within ? within->size() : entries.size());
    groupOf.reserve(found.capacity());
    auto add = [&](uint32_t at, size_t title, size_t singer) {
        const int tier = TierOf(title, singer);
        if (tier < 0) return;
        found.push_back(at);
        groupOf.push_back(static_cast<uint8_t>(tier * 2 + (entries[at].collected ? 0 : 1)));
    };
    if (within) {
        // Song by song over the last search's matches.
        for (uint32_t at : *within) {
            const Entry& e = entries[at];
            const size_t t = Find(text + e.title, e.titleLength, 0, keyword);
            add(at, t, t == 0 ? std::string_view::npos : Find(text + e.singer, e.singerLength, 0, keyword));
        }
    } else {
        // One sweep over the whole text: each occurrence is mapped to its song; after a
        // song's first title hit the sweep goes on at its singer, after a singer hit (or a
        // title that starts with the keyword, the first tier whatever the singer) at the next
        // song. An occurrence that runs over the end of its field is no match.
        const size_t size = songs.text.size() - PADDING;
        const size_t m = keyword.size();
        size_t from = 0;
        size_t cur = 0;              // no song before it holds an occurrence still to come
        uint32_t open = UINT32_MAX;  // the song whose title matched, its singer not yet searched
        size_t openTitle = std::string_view::npos;
        while (from < size) {
            const size_t h = Find(text, size, from, keyword);
            if (h == std::string_view::npos) break;
            // The song whose fields hold h: the first whose singer ends after it, most often
            // the next one.
            const auto endsBefore = [h](const Entry& e) { return e.singer + e.singerLength <= h; };
            auto it = entries.begin() + static_cast<std::ptrdiff_t>(cur);
            for (int step = 0; step < 8 && it != entries.end() && endsBefore(*it); ++step) ++it;
            if (it != entries.end() && endsBefore(*it)) it = std::partition_point(it, entries.end(), endsBefore);
            if (it == entries.end()) break;
            const uint32_t at = static_cast<uint32_t>(it - entries.begin());
            if (open != UINT32_MAX && open != at) {
                add(open, openTitle, std::string_view::npos);
                open = UINT32_MAX;
            }
            cur = at;
            const Entry& e = *it;
            if (h < e.title + e.titleLength) {
                if (h + m > e.title + e.titleLength) {
                    from = h + 1;
                } else if (h == e.title) {
                    add(at, 0, std::string_view::npos);
                    from = e.singer + e.singerLength;
                    cur = at + 1;
                } else {
                    open = at;
                    openTitle = h - e.title;
                    from = e.singer;
                }
            } else if (h + m > e.singer + e.singerLength) {
                from = h + 1;
            } else {
                add(at, open == at ? openTitle : std::string_view::npos, h - e.singer);
                open = UINT32_MAX;
                from = e.singer + e.singerLength;
                cur = at + 1;
            }
        }
        if (open != UINT32_MAX) add(open, openTitle, std::string_view::npos);
    }

    // A stable counting sort of the matches into the eight groups, in group order.
    size_t starts[9] = {};
    for (uint8_t g : groupOf) ++starts[g + 1];
    for (int g = 0; g < 8; ++g) starts[g + 1] += starts[g];
    bool ascending = true;
    for (size_t n = 1; n < found.size() && ascending; ++n)
        ascending = entries[found[n - 1]].index <= entries[found[n]].index;
    std::vector<SongRowModel*> out(found.size());
    std::vector<int> indexOf(ascending ? 0 : found.size());
    size_t next[8];
    std::copy(starts, starts + 8, next);
    for (size_t n = 0; n < found.size(); ++n) {
        const size_t slot = next[groupOf[n]]++;
        out[slot] = entries[found[n]].row;
        if (!ascending) indexOf[slot] = entries[found[n]].index;
    }
    if (!ascending) {
        // Songs out of row order (the usual case has them in order): each group by index,
        // equal indices in catalogue order.
        std::vector<std::pair<int, SongRowModel*>> group;
        for (int g = 0; g < 8; ++g) {
            group.clear();
            for (size_t n = starts[g]; n < starts[g + 1]; ++n) group.emplace_back(indexOf[n], out[n]);
            std::stable_sort(group.begin(), group.end(),
                             [](const auto& x, const auto& y) { return x.first < y.first; });
            for (size_t n = starts[g]; n < starts[g + 1]; ++n) out[n] = group[n - starts[g]].second;
        }
    }
    if (matched) *matched = std::move(found);
    return out;
}

engine::Task<CachedSongList::Result> CachedSongList::ImplementSearch(std::string keyword) {
    Snapshot snapshot = _filtered;
    // Every song that contains the new keyword contains the last one too: its matches hold
    // all of this search's.
    Matches within;
    if (_lastMatches && _lastSnapshot == snapshot && keyword.find(_lastKeyword) != std::string::npos)
        within = _lastMatches;
    struct Found {
        Result rows;
        Matches matches;
    };
    auto body = [snapshot, keyword, within]() -> Found {
        auto matches = std::make_shared<std::vector<uint32_t>>();
        auto rows =
            std::make_shared<const std::vector<SongRowModel*>>(Match(*snapshot, keyword, within.get(), matches.get()));
        return {std::move(rows), std::move(matches)};
    };
    Found found = co_await engine::RunOnWorker(body);
    _lastSnapshot = std::move(snapshot);
    _lastKeyword = std::move(keyword);
    _lastMatches = std::move(found.matches);
    co_return found.rows;
}
