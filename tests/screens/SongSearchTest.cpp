#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/core/TextCase.h"
#include "engine/core/Engine.h"
#include "engine/core/Worker.h"
#include "screens/songlist/CachedSongList.h"
#include "screens/songlist/SongRowModel.h"

namespace {

struct Catalogue {
    std::vector<std::unique_ptr<SongRowModel>> rows;
    std::vector<SongRowModel*> ptrs;
    SongRowModel* Add(int id, const std::string& title, const std::string& singer,
                      SongState state = SongState::Collected, int priority = 0) {
        auto song = std::make_shared<CfgSong>();
        song->ID = id;
        song->SongName = title;
        song->Singer = singer;
        song->SongNameLowerCase = TextCase::ToLower(title);
        song->SingerLowerCase = TextCase::ToLower(singer);
        song->Priority = priority;
        song->Index = id;
        auto row = std::make_unique<SongRowModel>();
        row->index = static_cast<int>(rows.size());
        row->songCfg = song;
        row->state = state;
        rows.push_back(std::move(row));
        ptrs.push_back(rows.back().get());
        return ptrs.back();
    }
    std::vector<int32_t> Ids() const {
        std::vector<int32_t> ids;
        for (auto* r : ptrs) ids.push_back(r->SongId());
        return ids;
    }
};

std::vector<int32_t> IdsOf(const std::vector<SongRowModel*>& rows) {
    std::vector<int32_t> out;
    for (auto* r : rows) out.push_back(r->SongId());
    return out;
}

class SongSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        engine::Engine::Get().SetClockMode(engine::ClockMode::Virtual);
        cat.Add(1, "Ängel Fall", "Zed");                          // title starts with "äng"
        cat.Add(2, "Blue", "ÄNGSTRÖM");                           // singer starts with "äng"
        cat.Add(3, "Die Ängste", "Muse", SongState::Extra);       // title contains, Extra
        cat.Add(4, "Red", "Die Ängstlichen");                     // singer contains
        cat.Add(5, "Ängel Two", "Ängel Band", SongState::Extra);  // tier 1 and 2: listed once at tier 1
        cat.Add(6, "Λάμπω", "ΣΟΦΙΑ");                             // Greek
        cat.Add(7, "Plain", "Nobody");
        list = std::make_shared<CachedSongList>(cat.ptrs, false);
        list->UpdateCurrentFilter(cat.Ids());
    }
    void TearDown() override { engine::Engine::Get().Reset(); }

    // Runs a search to its end: the worker's job, then the frame that hands the result back.
    std::vector<int32_t> Run(const std::string& query) {
        auto task = list->Search(query);
        for (int i = 0; i < 10 && !task.IsDone(); ++i) {
            engine::WorkerPool::Shared().WaitIdle();
            engine::Engine::Get().StepFrames(1, 1.0f / 60);
        }
        EXPECT_TRUE(task.IsDone());
        return last = Collect(std::move(task));
    }
    static std::vector<int32_t> Collect(engine::Task<CachedSongList::Result> task);

    Catalogue cat;
    std::shared_ptr<CachedSongList> list;
    std::vector<int32_t> last;
};

// Reads a finished task's result through a waiting task.
std::vector<int32_t> SongSearchTest::Collect(engine::Task<CachedSongList::Result> task) {
    std::vector<int32_t> out;
    auto reader = [](engine::Task<CachedSongList::Result> t, std::vector<int32_t>& o) -> engine::Task<void> {
        auto r = co_await t;
        o = IdsOf(*r);
    };
    reader(std::move(task), out).Forget();
    return out;
}

TEST_F(SongSearchTest, TiersOrderAndDeduplicateOnNonAsciiTitlesAndSingers) {
    struct Case {
        std::string query;
        std::vector<int32_t> ids;
    } cases[] = {
        // title starts (Collected 1 before Extra 5), singer starts (2; 5 already listed),
        // title contains (3), singer contains (4).
        {"  ÄNG  ", {1, 5, 2, 3, 4}},
        {"äng", {1, 5, 2, 3, 4}},
        {"\tΣΟΦ", {6}},
        {"λάμ", {6}},
        {"ängel", {1, 5}},
        {"zzz", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Run(c.query), c.ids) << c.query;
}

TEST_F(SongSearchTest, PaddedUpperCaseHitsTheSameCacheEntryAndBlankQueriesCacheNothing) {
    Run("äng");
    EXPECT_EQ(list->CachedCount(), 1u);
    EXPECT_EQ(Run("  ÄNG "), (std::vector<int32_t>{1, 5, 2, 3, 4}));
    EXPECT_EQ(list->CachedCount(), 1u);
    // Blank: every song of the list in its request order, at once, nothing cached.
    auto task = list->Search("   ");
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(Collect(std::move(task)), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(list->CachedCount(), 1u);
}

TEST_F(SongSearchTest, TheEleventhKeywordEvictsTheLeastRecentlyUsed) {
    for (int i = 0; i < 10; ++i) Run("k" + std::to_string(i));
    Run("k0");  // most recent again
    Run("k10");
    EXPECT_EQ(list->CachedCount(), 10u);
    EXPECT_TRUE(list->IsCached("k0"));
    EXPECT_FALSE(list->IsCached("k1"));
    EXPECT_TRUE(list->IsCached("k10"));
}

TEST_F(SongSearchTest, TheFilterLimitsTheSongsAndIsPartOfTheCacheKey) {
    EXPECT_EQ(Run("äng"), (std::vector<int32_t>{1, 5, 2, 3, 4}));
    list->UpdateCurrentFilter({2, 4});
    EXPECT_FALSE(list->IsCached("äng"));
    EXPECT_EQ(Run("äng"), (std::vector<int32_t>{2, 4}));
    list->UpdateCurrentFilter(cat.Ids());
    EXPECT_TRUE(list->IsCached("äng"));  // the first filter's entry is still there
    EXPECT_EQ(Run("äng"), (std::vector<int32_t>{1, 5, 2, 3, 4}));
}

TEST_F(SongSearchTest, WithoutOrderByPriorityNothingPassesUntilTheFirstFilter) {
    auto fresh = std::make_shared<CachedSongList>(cat.ptrs, false);
    EXPECT_TRUE(fresh->FilteredSongs().empty());
    auto ordered = std::make_shared<CachedSongList>(cat.ptrs, true);
    EXPECT_EQ(ordered->FilteredSongs().size(), cat.ptrs.size());
}

TEST_F(SongSearchTest, TheWorkerSearchesASnapshotTheCatalogueCannotChange) {
    auto task = list->Search("plain");
    // The catalogue changes while the search is out: the running search still sees its copy.
    cat.ptrs[6]->songCfg->SongNameLowerCase = "changed";
    list->UpdateCurrentFilter({});
    engine::WorkerPool::Shared().WaitIdle();
    engine::Engine::Get().StepFrames(2, 1.0f / 60);
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(Collect(std::move(task)), (std::vector<int32_t>{7}));
}

// The tiers as a plain reading of the rule: every song tested with std::string::find.
std::vector<int32_t> ReferenceMatch(const Catalogue& cat, const std::string& keyword) {
    std::vector<int32_t> tiers[4][2];
    for (const SongRowModel* r : cat.ptrs) {
        const size_t t = r->songCfg->SongNameLowerCase.find(keyword);
        const size_t s = r->songCfg->SingerLowerCase.find(keyword);
        const int tier = t == 0 ? 0 : s == 0 ? 1 : t != std::string::npos ? 2 : s != std::string::npos ? 3 : -1;
        if (tier >= 0) tiers[tier][r->state == SongState::Collected ? 0 : 1].push_back(r->SongId());
    }
    std::vector<int32_t> out;
    for (auto& tier : tiers)
        for (auto& group : tier) out.insert(out.end(), group.begin(), group.end());
    return out;
}

TEST_F(SongSearchTest, MatchesStayInsideTheirFieldAndNarrowedSearchesAgreeWithFreshOnes) {
    // Fields back to back in the prepared text: an occurrence across a title's end, a
    // singer's end or an empty field is no match; long fields cross the 16-byte blocks.
    Catalogue edge;
    edge.Add(1, "ab", "cd");
    edge.Add(2, "", "bcd");
    edge.Add(3, "dab", "", SongState::Extra);
    edge.Add(4, "abcabcabcabcabcabcabcab", "xabcabcabcabcabcabcabc");
    edge.Add(5, "c", "ab");
    edge.Add(6, "cab ab", "ab cab", SongState::Extra);
    edge.Add(7, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "b");
    auto fresh = [&](const std::string& keyword) {
        list = std::make_shared<CachedSongList>(edge.ptrs, false);
        list->UpdateCurrentFilter(edge.Ids());
        return Run(keyword);
    };
    const char* keywords[] = {"a",    "b",   "ab",   "bc", "cd", "abc",  "dab", "cab", "bca", "abcabcabcabcabcabcab",
                              "xabc", "aab", "ab c", "ba", "db", "abcd", "bcd", "zz"};
    for (const char* k : keywords) EXPECT_EQ(fresh(k), ReferenceMatch(edge, k)) << k;

    // Typed a letter at a time on one list: each search narrows the one before it; a keyword
    // that does not contain the last one (a letter removed, another word) searches them all.
    list = std::make_shared<CachedSongList>(edge.ptrs, false);
    list->UpdateCurrentFilter(edge.Ids());
    const char* typed[] = {"a", "ab", "abc", "abca", "abcab", "ab", "b", "bc", "bcd", "cab", "ca", "c"};
    for (const char* k : typed) EXPECT_EQ(Run(k), ReferenceMatch(edge, k)) << k;
    // A narrowed search under another filter starts over.
    list->UpdateCurrentFilter({2, 5});
    EXPECT_EQ(Run("cd"), (std::vector<int32_t>{2}));
    EXPECT_EQ(Run("c"), (std::vector<int32_t>{5, 2}));
}

TEST(SongListOrderTest, CollectedFirstThenPriorityStable) {
    Catalogue cat;
    cat.Add(1, "a", "", SongState::Collected, 5);
    cat.Add(2, "b", "", SongState::Extra, 1);
    cat.Add(3, "c", "", SongState::Collected, 2);
    cat.Add(4, "d", "", SongState::Collected, 5);
    cat.Add(5, "e", "", SongState::Extra, 0);
    cat.Add(6, "f", "", SongState::Collected, 2);
    std::vector<SongRowModel*> rows = cat.ptrs;
    SortByListOrder(rows);
    EXPECT_EQ(IdsOf(rows), (std::vector<int32_t>{3, 6, 1, 4, 5, 2}));
}

}  // namespace
