/*
 * Turns song tables written out as text into CfgSong records and pins down how each kind of cell,
 * row and line is read. A table has two header lines, then one song per line until an empty line,
 * and ConfigSongList splits and searches the result. The download tests put a fake fetcher in
 * place that holds each request until the test answers it, so success, failure and a list
 * destroyed in between can be played in a fixed order. Tests outside that fixture have no
 * automatic clean-up, so those that change flags or folders restore them by hand.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "base/core/ConfigParserHelper.h"
#include "common/RunFlag.h"
#include "content/CfgSong.h"
#include "content/ConfigRegionSongList.h"
#include "content/ConfigSongList.h"
#include "content/CsvCfgSongListMapping.h"
#include "content/NetworkGetHelper.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
// Stands for the two header lines the parser passes over; every table in these tests needs it in
// front, or its first two songs would be taken for headers.
const std::string HEAD = "ID,DeluxeID,Name,...\ntypes\n";

// A row of 30 cells with the given cells set, the others empty.
std::string Row(std::initializer_list<std::pair<int, std::string>> cells, int count = 30) {
    std::vector<std::string> v(static_cast<size_t>(count));
    // Each index must be below count, as the vector's operator[] makes no check. A count under 30
    // gives a row whose last columns are absent, which is not the same as empty.
    for (const auto& [i, text] : cells) v[static_cast<size_t>(i)] = text;
    std::string line;
    // Cells are joined as they are, without quoting, so a comma inside a cell splits it and moves
    // the later cells one column on.
    for (size_t i = 0; i < v.size(); ++i) line += (i ? "," : "") + v[i];
    return line + "\n";
}

// Reads a single row and gives its record, or null when the parser skipped the row.
std::shared_ptr<CfgSong> One(const std::string& row) {
    auto list = CsvCfgSongListMapping::Parse(HEAD + row);
    return list.empty() ? nullptr : list[0];
}

// The row has 31 cells, one more than the parser reads, to show that an extra cell does no harm.
TEST(SongCatalogueTest, ReadsEveryColumn) {
    auto s =
        One("12,40,Neon Run,The Lights,3,a/neon.ogg,a/neon.csv,Pop Rock,Hard,1,200,4,5,6,1.5,c/covers/neon.png,"
            "a/neon-short.ogg,100,110,120,130,150,Hot,2,neon-big.png,1,1;2;3;4;5,128,1.5,2.5,ignored\n");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ID, 12);
    EXPECT_EQ(s->DeluxeVersionID, 40);
    EXPECT_TRUE(s->HasDeluxeVersion());
    EXPECT_EQ(s->SongName, "Neon Run");
    EXPECT_EQ(s->SongNameLowerCase, "neon run");
    EXPECT_EQ(s->SingerLowerCase, "the lights");
    EXPECT_EQ(s->Version, 3);
    EXPECT_EQ(s->linkMP3, "a/neon.ogg");
    EXPECT_EQ(s->linkCSV, "a/neon.csv");
    EXPECT_EQ(s->Genres, (std::vector<Genre>{Genre::Pop, Genre::Rock}));
    EXPECT_FALSE(s->IsDeluxe);
    EXPECT_EQ(s->Difficulty, Difficulty::Hard);
    EXPECT_EQ(s->UnlockType, 1);
    EXPECT_EQ(s->AmountToUnlock, 200);
    EXPECT_FLOAT_EQ(s->BaseScore, 1.5f);
    EXPECT_EQ(s->linkShortMP3, "a/neon-short.ogg");
    // The table holds speeds as whole percentages and the rates are those divided by 100, so 110
    // becomes 1.1.
    EXPECT_EQ(s->GetSpeedRates(), (std::vector<float>{1.0f, 1.1f, 1.2f, 1.3f, 1.5f}));
    // An index outside the five speeds, above or below, gives the last one, 150.
    EXPECT_EQ(s->GetSpeed(7), 150);
    EXPECT_EQ(s->GetSpeed(-1), 150);
    EXPECT_EQ(s->GetSpeed(1), 110);
    EXPECT_EQ(s->Label, Promotion::Hot);
    EXPECT_EQ(s->BgTheme, 2);
    EXPECT_TRUE(s->HasFullCover());
    // The table holds a bare file name for the full cover; the folder is taken from the normal
    // cover's link, so "c/covers/" and "neon-big.png" are joined.
    EXPECT_EQ(s->GetFullCoverUrl(), "c/covers/neon-big.png");
    EXPECT_TRUE(s->IsExtra);
    EXPECT_EQ(*s->ColorSchema, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(s->Bpm, 128);
    // Both balance values come from the last column read, 2.5; the 1.5 in the column before it
    // reaches neither.
    EXPECT_FLOAT_EQ(s->BalanceValue, 2.5f);
    EXPECT_FLOAT_EQ(s->ABalanceValue, 2.5f);
    // Index counts from 0 and Priority from 1.
    EXPECT_EQ(s->Index, 0);
    EXPECT_EQ(s->Priority, 1);
}

TEST(SongCatalogueTest, SkippedRowsTakeNoIndexAndTableEndsAtEmptyLine) {
    // An empty line right after the headers ends the table before its first song.
    EXPECT_TRUE(CsvCfgSongListMapping::Parse(HEAD + "\n" + Row({{0, "1"}})).empty());
    engine::LogCapture log;
    // Rows with the ID 0, an empty ID or the unreadable "x" are skipped, and so is the line
    // holding only a carriage return, which does not end the table. The truly empty line does, so
    // song 7 is never reached. The two songs left are numbered 0 and 1 with no gaps.
    auto list = CsvCfgSongListMapping::Parse(HEAD + Row({{0, "0"}}) + Row({{0, "5"}}) + Row({{0, ""}}) +
                                             Row({{0, "x"}}) + "\r\n" + Row({{0, "6"}}) + "\n" + Row({{0, "7"}}));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->ID, 5);
    EXPECT_EQ(list[0]->Index, 0);
    EXPECT_EQ(list[1]->ID, 6);
    EXPECT_EQ(list[1]->Index, 1);
    EXPECT_EQ(list[1]->Priority, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can not convert text [x] to int, path="));
}

TEST(SongCatalogueTest, TutorialMark) {
    struct Case {
        const char* cell;
        const char* name;
        bool tutorial;
    };
    // The mark counts only at the end of the name, but then every occurrence is cut out, so
    // "(tutorial)x(tutorial)" becomes "x". The space before the mark stays, as in "Intro ".
    const Case cases[] = {{"Intro (tutorial)", "Intro ", true},
                          {"A (tutorial) B", "A (tutorial) B", false},
                          {"(tutorial)x(tutorial)", "x", true},
                          {"Plain", "Plain", false}};
    for (const Case& c : cases) {
        auto s = One(Row({{0, "1"}, {2, c.cell}}));
        EXPECT_EQ(s->SongName, c.name);
        EXPECT_EQ(s->IsTutorial, c.tutorial);
    }
}

TEST(SongCatalogueTest, GenresAndDeluxe) {
    struct Case {
        const char* cell;
        std::vector<Genre> genres;
        bool deluxe;
        bool logged;
    };
    // The cell is split at each single space, so two spaces leave an empty piece that reads as
    // None without a complaint. Names are case-sensitive: "pop" also gives None, but is logged.
    // Deluxe sets the flag and stays in the list.
    const std::vector<Case> cases = {
        {"Pop Rock", {Genre::Pop, Genre::Rock}, false, false},
        {"Pop  Rock", {Genre::Pop, Genre::None, Genre::Rock}, false, false},
        {"pop", {Genre::None}, false, true},
        {"", {Genre::None}, false, false},
        {"Pop Deluxe", {Genre::Pop, Genre::Deluxe}, true, false},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        auto s = One(Row({{0, "1"}, {7, c.cell}}));
        EXPECT_EQ(s->Genres, c.genres) << c.cell;
        EXPECT_EQ(s->IsDeluxe, c.deluxe) << c.cell;
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "to enum"), c.logged) << c.cell;
    }
    // With this flag on, the genre cell has no effect. The flag is read during the parse, so the
    // engine can be reset right after it; the checks look only at the finished record.
    RunFlag::CONTENT_TOOL = true;
    auto tool = One(Row({{0, "1"}, {7, "Pop Deluxe"}}));
    engine::Engine::Get().Reset();
    EXPECT_TRUE(tool->Genres.empty());
    EXPECT_FALSE(tool->IsDeluxe);
}

// A column that is absent leaves the field's default, while one that is present but empty is still
// converted. The tempo shows the difference: 120 for a short row, 0 for an empty cell.
TEST(SongCatalogueTest, ShortRowsKeepDefaults) {
    auto s = One("9,0,Short\n");
    EXPECT_EQ(s->Bpm, 120);
    EXPECT_TRUE(s->Genres.empty());
    EXPECT_EQ(s->Difficulty, Difficulty::None);
    EXPECT_FALSE(s->ColorSchema.has_value());
    EXPECT_FLOAT_EQ(s->BalanceValue, 0.0f);
    // An empty tempo cell is 0, and says so.
    engine::LogCapture log;
    EXPECT_EQ(One(Row({{0, "1"}}))->Bpm, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no positive tempo"));
    // The same split for the difficulty: an empty cell gives Normal, where the short row above
    // stayed at None.
    EXPECT_EQ(One(Row({{0, "1"}, {8, ""}, {22, ""}}))->Difficulty, Difficulty::Normal);
    // With 29 cells the last column is missing, so the balance stays 0 although the column before
    // it holds 1.5.
    EXPECT_FLOAT_EQ(One(Row({{0, "1"}, {28, "1.5"}}, 29))->BalanceValue, 0.0f);
}

TEST(SongCatalogueTest, QuickCellReadsAgreeWithTheFullCellRules) {
    // Plain cells are read straight from the line; whatever they read must be what the cell
    // conversion's full rules give, for plain and for unusual cells alike.
    using P = ConfigParserHelper;
    // Chosen around the limits of a quick read: leading zeros, nine and ten digits, 2147483648,
    // which is one more than a 32-bit int holds, then signs, spaces, stray letters and a trailing
    // carriage return.
    const char* ints[] = {"5", "0012", "123456789", "1234567890", "2147483648", " 7", "+5", "-5", "5x", "", "7\r"};
    for (const char* cell : ints) EXPECT_EQ(One(Row({{0, "1"}, {4, cell}}))->Version, P::ParseInt(cell)) << cell;
    // Includes 15 and 16 digits in a row, an exponent, and a value just above the largest float.
    // The comparison is exact, not EXPECT_FLOAT_EQ, so both ways of reading must round to the same
    // bits.
    const char* floats[] = {
        "0",    "0.02",  "5.", ".5",           "1e3",  "123456789012345", "1234567890123456", "-0.5",
        " 2.5", "0.1.2", ".",  "3.4028236e38", "0.3\r"};
    for (const char* cell : floats)
        EXPECT_EQ(One(Row({{0, "1"}, {29, cell}}))->BalanceValue, P::ParseFloat(cell)) << cell;
    // Spaces, a tab and a carriage return in the middle of a cell check that the quick read trims
    // and keeps the same characters as the full one.
    const char* strings[] = {"Songs/1.ogg", " padded ", "in\rside", "tab\t", ""};
    for (const char* cell : strings) EXPECT_EQ(One(Row({{0, "1"}, {5, cell}}))->linkMP3, P::ParseString(cell)) << cell;
    const char* difficulties[] = {"Hard", " Hard", "2", "hard", "Ha\rrd", ""};
    for (const char* cell : difficulties)
        EXPECT_EQ(One(Row({{0, "1"}, {8, cell}}))->Difficulty, P::ParseEnum<Difficulty>(cell, Difficulty::Normal))
            << cell;
    // Empty items at the start, middle and end, a number too long for an int, a space and a minus
    // sign: whatever the full rules do with them, the quick read must do too.
    const char* lists[] = {"1;2;3", "1;;2", "1;2;", ";1", "12345678901;2", " 1;2", "1;-2"};
    for (const char* cell : lists)
        EXPECT_EQ(*One(Row({{0, "1"}, {26, cell}}))->ColorSchema, P::ParseListInt(cell)) << cell;
    // A line of a CRLF file: the carriage return ends its last cell.
    auto crlf = One("1,0,Name,Singer,3" + std::string(23, ',') + "128,0,0.25\r\n");
    // The 23 commas after the cell "3" in column 4 put 128 in column 27, the tempo, and 0.25 in
    // column 29, the balance. The carriage return must not spoil that last number.
    EXPECT_EQ(crlf->Bpm, 128);
    EXPECT_FLOAT_EQ(crlf->BalanceValue, 0.25f);
}

TEST(SongCatalogueTest, ColourSchemaCell) {
    // Both "0" and an empty cell mean that the song has no schema of its own, which is kept apart
    // from an empty list by the optional.
    EXPECT_FALSE(One(Row({{0, "1"}, {26, "0"}}))->ColorSchema.has_value());
    EXPECT_FALSE(One(Row({{0, "1"}, {26, ""}}))->ColorSchema.has_value());
    EXPECT_EQ(*One(Row({{0, "1"}, {26, "1;2;3"}}))->ColorSchema, (std::vector<int32_t>{1, 2, 3}));
    engine::LogCapture log;
    // An unreadable item is logged and dropped while the others move up, so five items give a
    // schema of four; the length is not forced to five.
    EXPECT_EQ(*One(Row({{0, "1"}, {26, "1;x;3;4;5"}}))->ColorSchema, (std::vector<int32_t>{1, 3, 4, 5}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "to List<int>"));
}

// The ID 1 appears twice on purpose: both rows are kept, and a search returns the first. The empty
// name at the end proves it, as the later row is called "second".
TEST(SongCatalogueTest, SongListSplitsAndFinds) {
    ConfigSongList empty;
    EXPECT_FALSE(empty.HasRecords());
    EXPECT_EQ(empty.FindByID(1), nullptr);
    ConfigSongList list(HEAD + Row({{0, "1"}, {7, "Pop"}}) + Row({{0, "2"}, {7, "Pop Deluxe"}}) +
                        Row({{0, "1"}, {2, "second"}}));
    EXPECT_TRUE(list.HasRecords());
    ASSERT_EQ(list.Records().size(), 3u);
    ASSERT_EQ(list.StandardRecords().size(), 2u);
    ASSERT_EQ(list.DeluxeRecords().size(), 1u);
    EXPECT_EQ(list.DeluxeRecords()[0]->ID, 2);
    EXPECT_EQ(list.FindByID(1), list.Records()[0]);
    EXPECT_EQ(list.FindByID(1)->SongName, "");
}

// The embedded list is read from its file once while that file stays as it was: a second read
// gets the same songs as records of its own, a rewritten file is read again.
TEST(SongCatalogueTest, TheEmbeddedListIsReadOnceWhileItsFileStaysTheSame) {
    const fs::path dir = fs::temp_directory_path() / ("tolva-embedded-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Configs");
    // Replaces the whole file, and the temporary stream closes before the lambda returns, so the
    // next read sees all of it.
    auto write = [&](const std::string& rows) { std::ofstream(dir / "Configs/EmbedSongs.csv") << HEAD + rows; };
    write(Row({{0, "5"}, {2, "Five"}}) + Row({{0, "6"}, {2, "Six"}}));
    engine::Resources::SetFolders({dir});
    auto first = CsvCfgSongListMapping::ReadFromResources();
    ASSERT_EQ(first.size(), 2u);
    // Changes a record from the first read to prove that the second read hands out fresh objects:
    // the pointers differ and the name is "Five" again.
    first[0]->SongName = "changed by its reader";
    auto second = CsvCfgSongListMapping::ReadFromResources();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_NE(second[0].get(), first[0].get());
    EXPECT_EQ(second[0]->SongName, "Five");
    EXPECT_EQ(second[1]->ID, 6);
    EXPECT_EQ(second[1]->Index, 1);

    // The new table differs in size and in number of songs. The comma splits the name cell, so
    // only the count and the ID are checked afterwards.
    write(Row({{0, "7"}, {2, "Seven, longer"}}));
    auto third = CsvCfgSongListMapping::ReadFromResources();
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0]->ID, 7);
    // There is no fixture to clean up here, so the folder is taken out of the resource search
    // before it is deleted.
    engine::Resources::SetFolders({});
    engine::Engine::Get().Reset();
    fs::remove_all(dir);
}

TEST(SongCatalogueTest, RandomSchemaIsOneOfTheBuiltIns) {
    std::set<const CsvCfgSongListMapping::Schema*> seen;
    // Collects addresses, so each draw must refer to a built-in schema itself and not to a copy.
    // If the draws are even, the chance that 2000 of them miss one of the 27 is below 10^-30, so
    // the exact count does not make the test unsteady.
    for (int i = 0; i < 2000; ++i) seen.insert(&CsvCfgSongListMapping::RandomSchema());
    EXPECT_EQ(seen.size(), 27u);
    EXPECT_TRUE(seen.count(&CsvCfgSongListMapping::schema_1));
    EXPECT_TRUE(seen.count(&CsvCfgSongListMapping::schema_27));
    EXPECT_EQ(CsvCfgSongListMapping::schema_19, (CsvCfgSongListMapping::Schema{0, 13, 3, 6, 2}));
}

// A cover link without a slash has no folder to lend, so the full cover's name is used as it
// stands.
TEST(SongCatalogueTest, FullCoverWithoutFolder) {
    CfgSong s;
    s.linkSongCover = "a.png";
    s.fullCover = "b.png";
    EXPECT_EQ(s.GetFullCoverUrl(), "b.png");
}

TEST(SongCatalogueTest, RegionTable) {
    // Unlike the song table this one has a single header line. Cells are trimmed, a missing link
    // reads as empty, and the empty line ends the table before version 2.0.
    ConfigRegionSongList t("Version,Note,Link\n1.0, first ,http://x/1.csv\n1.1,second\n\n2.0,x,y\n");
    ASSERT_EQ(t.Records.size(), 2u);
    EXPECT_EQ(t.Records[0].Note, "first");
    EXPECT_EQ(t.Records[1].Link, "");
    EXPECT_EQ(t.FindByID("1.1"), &t.Records[1]);
    // Versions are compared as text: read as numbers, "1.10" and "1.1" would be equal.
    EXPECT_EQ(t.FindByID("1.10"), nullptr);
}

// ---- downloads through a fake fetcher ----

class SongListDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Records each request and parks its callback instead of answering, so nothing completes
        // until the test calls Answer. The lambda holds this fixture, so it must not be called
        // once the test is over.
        NetworkGetHelper::SetFetcher([this](const SongListRequest& req, std::function<void(SongListResponse)> done) {
            requests.push_back(req);
            pending.push_back(std::move(done));
        });
    }
    void TearDown() override { engine::Engine::Get().Reset(); }
    // Completes the oldest waiting request, so answers go out in the order the requests were made;
    // one must be waiting. The callback is taken off the queue before it runs, which keeps the
    // queue in order even if it starts another download.
    void Answer(SongListResponse r) {
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        done(std::move(r));
    }

    std::vector<SongListRequest> requests;
    std::vector<std::function<void(SongListResponse)>> pending;
};

TEST_F(SongListDownloadTest, SuccessReplacesRecordsAndHandsBackText) {
    ConfigSongList list(HEAD + Row({{0, "1"}}));
    std::optional<bool> result;
    std::optional<std::string> text;
    list.DownloadFromInternet2("http://songs/list.csv", [&](bool ok, std::optional<std::string> t) {
        result = ok;
        text = std::move(t);
    });
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].url, "http://songs/list.csv");
    EXPECT_EQ(requests[0].maxRetries, 3);
    EXPECT_FLOAT_EQ(requests[0].timeoutSeconds, 5.0f);
    const std::string body = HEAD + Row({{0, "7"}}) + Row({{0, "8"}});
    Answer({true, 200, body});
    EXPECT_EQ(result, true);
    // The text handed back is the whole body, headers included, exactly as it was received.
    EXPECT_EQ(text, body);
    ASSERT_EQ(list.Records().size(), 2u);
    EXPECT_EQ(list.Records()[0]->ID, 7);
}

TEST_F(SongListDownloadTest, ErrorStatusOrNoAnswerIsAFailedDownload) {
    // The 404 carries a table that would parse, which shows that the status decides and not the
    // body. The last entry stands for no answer at all.
    const SongListResponse failures[] = {{true, 404, HEAD + Row({{0, "9"}})}, {true, 500, ""}, {false, 0, ""}};
    for (const SongListResponse& r : failures) {
        ConfigSongList list(HEAD + Row({{0, "1"}}));
        std::optional<bool> result;
        list.DownloadFromInternet("http://songs/list.csv", [&](bool ok) { result = ok; });
        std::optional<bool> result2;
        // Starts with a value so that finding none later proves the callback passed nothing, and
        // not merely that it never ran.
        std::optional<std::string> text = "unset";
        list.DownloadFromInternet2("http://songs/list.csv", [&](bool ok, std::optional<std::string> t) {
            result2 = ok;
            text = std::move(t);
        });
        // Two answers for two requests: the first goes to the plain download, the second to the
        // one that also hands back text.
        Answer(r);
        Answer(r);
        EXPECT_EQ(result, false) << r.statusCode;
        EXPECT_EQ(result2, false);
        EXPECT_FALSE(text.has_value());
        // A failed download leaves the songs the list already had.
        ASSERT_EQ(list.Records().size(), 1u);
        EXPECT_EQ(list.Records()[0]->ID, 1);
    }
}

TEST_F(SongListDownloadTest, MissingCallbackOrGoneListIsSafe) {
    auto list = std::make_unique<ConfigSongList>();
    list->DownloadFromInternet("u", nullptr);
    // With no callback to tell, the answer must still be parsed into the list.
    Answer({true, 200, HEAD + Row({{0, "3"}})});
    EXPECT_EQ(list->Records().size(), 1u);
    bool called = false;
    list->DownloadFromInternet("u", [&](bool) { called = true; });
    // The list is destroyed while its request is still waiting. The late answer must then neither
    // touch the list nor run its callback.
    list.reset();
    Answer({true, 200, HEAD + Row({{0, "3"}})});
    EXPECT_FALSE(called);
}

// Without a fetcher of its own the download goes through the engine's HTTP client, which
// sends nothing but http and https: a local file address is a failed download, not a list.
TEST(SongListDefaultFetcherTest, EngineClientRefusesALocalFileAddress) {
    engine::Engine::Get().Reset();
    ConfigSongList list;
    std::optional<bool> result;
    list.DownloadFromInternet("file:///etc/passwd", [&](bool ok) { result = ok; });
    // Steps at most 30 frames, half a second of engine time, and stops as soon as the callback has
    // run. If it never does, result stays empty and the comparison with false fails.
    for (int frame = 0; frame < 30 && !result; ++frame) engine::Engine::Get().StepFrame(1.0f / 60.0f);
    EXPECT_EQ(result, false);
    EXPECT_FALSE(list.HasRecords());
    engine::Engine::Get().Reset();
}

}  // namespace
