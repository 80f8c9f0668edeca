// The commits written by the stored settings' worker thread: the caller never waits for the
// database, a commit that fails is kept and written later, and nothing handed over is lost
// when the process quits.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StoredSettings.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A connection of the test's own to the settings file, as another process would see it.
class Peek {
public:
    explicit Peek(const fs::path& folder) {
        EXPECT_EQ(sqlite3_open((folder / "settings.db").c_str(), &db_), SQLITE_OK);
        sqlite3_busy_timeout(db_, 5000);
    }
    ~Peek() { sqlite3_close(db_); }
    bool Exec(const std::string& sql) {
        char* err = nullptr;
        const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
        EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (err ? err : "");
        sqlite3_free(err);
        return rc == SQLITE_OK;
    }
    // The pages the write-ahead log holds (its second column of a passive checkpoint).
    int LogPages() {
        sqlite3_stmt* q = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, "PRAGMA wal_checkpoint(PASSIVE)", -1, &q, nullptr), SQLITE_OK);
        const int pages = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int(q, 1) : -1;
        sqlite3_finalize(q);
        return pages;
    }
    // The stored text of `key`, read from the file; none when the row is not there.
    std::optional<std::string> Text(const std::string& key) {
        sqlite3_stmt* q = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &q, nullptr), SQLITE_OK);
        sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::optional<std::string> out;
        if (sqlite3_step(q) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        sqlite3_finalize(q);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace

// Another writer holds the database: the game's thread hands the commit over and goes on, the
// value reads back at once, and the worker writes it, in one transaction, once the file is free.
TEST(StoredSettingsBackground, TheCallerDoesNotWaitForTheDatabase) {
    ScopedWritableFolder folder;
    ASSERT_TRUE(StoredSettings::SetInt("first", 1));  // the file and its table exist
    Peek other(folder.path());
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(StoredSettings::SetManyInBackground({{"record", std::string("r1")}, {"count", 7}}));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));  // the busy wait is 5 s
    EXPECT_EQ(StoredSettings::GetString("record"), "r1");
    EXPECT_EQ(StoredSettings::GetInt("count"), 7);
    EXPECT_FALSE(other.Text("record").has_value());
    ASSERT_TRUE(other.Exec("COMMIT"));
    EXPECT_TRUE(StoredSettings::Flush());
    EXPECT_EQ(other.Text("record"), "r1");
    EXPECT_EQ(other.Text("count"), "7");
    StoredSettings::Reopen();
    EXPECT_EQ(StoredSettings::GetString("record"), "r1");
}

// Writes of one key keep their order whichever way they go: a plain write after a background
// one is the value that stays, and so is a background write after a plain one.
TEST(StoredSettingsBackground, WritesOfOneKeyKeepTheirOrder) {
    ScopedWritableFolder folder;
    for (int round = 0; round < 50; ++round) {
        const std::string a = "bg-" + std::to_string(round), b = "plain-" + std::to_string(round);
        ASSERT_TRUE(StoredSettings::SetManyInBackground({{"k", std::string(5000, 'x') + a}}));
        ASSERT_TRUE(StoredSettings::SetString("k", b));
        ASSERT_TRUE(StoredSettings::SetManyInBackground({{"j", a}}));
        ASSERT_TRUE(StoredSettings::DeleteKey("j"));
        ASSERT_TRUE(StoredSettings::SetString("i", b));
        ASSERT_TRUE(StoredSettings::SetManyInBackground({{"i", a}}));
    }
    StoredSettings::Reopen();
    EXPECT_EQ(StoredSettings::GetString("k"), "plain-49");
    EXPECT_FALSE(StoredSettings::HasKey("j"));
    EXPECT_EQ(StoredSettings::GetString("i"), "bg-49");
}

// A commit the database refuses is logged, kept, and written with the next try once the
// database takes it; a later value of the same key wins over the kept one.
TEST(StoredSettingsBackground, AFailedCommitIsKeptAndWrittenLater) {
    ScopedWritableFolder folder;
    ASSERT_TRUE(StoredSettings::SetString("record", "old"));
    Peek other(folder.path());
    ASSERT_TRUE(
        other.Exec("CREATE TRIGGER refuse BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    LogCapture log;
    ASSERT_TRUE(StoredSettings::SetManyInBackground({{"record", std::string("new")}, {"other", 1}}));
    EXPECT_FALSE(StoredSettings::Flush());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused"));
    EXPECT_EQ(StoredSettings::GetString("record"), "new");
    EXPECT_EQ(other.Text("record"), "old");
    EXPECT_FALSE(other.Text("other").has_value());  // the whole commit or nothing
    ASSERT_TRUE(other.Exec("DROP TRIGGER refuse"));
    EXPECT_TRUE(StoredSettings::Flush());
    EXPECT_EQ(other.Text("record"), "new");
    EXPECT_EQ(other.Text("other"), "1");

    ASSERT_TRUE(
        other.Exec("CREATE TRIGGER refuse BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ASSERT_TRUE(StoredSettings::SetManyInBackground({{"record", std::string("newer")}}));
    EXPECT_FALSE(StoredSettings::Flush());
    ASSERT_TRUE(other.Exec("DROP TRIGGER refuse"));
    ASSERT_TRUE(StoredSettings::SetManyInBackground({{"record", std::string("newest")}}));
    EXPECT_TRUE(StoredSettings::Flush());
    EXPECT_EQ(other.Text("record"), "newest");
}

// A process that hands commits over and quits at once (closing the settings as the
// application does, or simply exiting) leaves every one of them in the file.
TEST(StoredSettingsBackground, NothingHandedOverIsLostAtQuit) {
    ScopedWritableFolder folder;
    ASSERT_TRUE(StoredSettings::SetInt("made", 1));
    for (const bool closeFirst : {true, false}) {
        StoredSettings::Reopen();  // no worker across the fork
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int i = 0; i < 200; ++i)
                if (!StoredSettings::SetManyInBackground(
                        {{"r" + std::to_string(i), std::string(3000, 'a' + i % 26)}, {"last", i}}))
                    _exit(3);
            if (closeFirst) {
                StoredSettings::Reopen();
                _exit(0);
            }
            std::exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << closeFirst;
        Peek other(folder.path());
        EXPECT_EQ(other.Text("last"), "199") << closeFirst;
        EXPECT_EQ(other.Text("r199"), std::string(3000, 'a' + 199 % 26)) << closeFirst;
        ASSERT_TRUE(other.Exec("DELETE FROM settings WHERE key != 'made'"));
    }
}

// The game writing quickly and long past the log's limit (100 pages): every commit past it asks
// the worker to fold the log, and the worker's passive checkpoints meet the game's connection in
// the middle of its commits. None of that is a failure to report, and the log is still folded:
// 3,000 commits of a 4 KB record leave thousands of pages unfolded, and the log ends below its
// limit plus one commit. Where below depends on the timing: folded past the limit when the writes
// paused, the log starts from its beginning again at the next commit; a log that had started
// afresh shortly before the pause is still short of the limit and is left as it is.
TEST(StoredSettingsBackground, AFastWriterPastTheLogLimitHasItsLogFoldedWithoutErrors) {
    ScopedWritableFolder folder;
    LogCapture log;
    const std::string record(4000, 'r');
    constexpr int kCommits = 3000;
    for (int i = 0; i < kCommits; ++i)
        ASSERT_TRUE(StoredSettings::SetString("record" + std::to_string(i % 8), record + std::to_string(i)));
    ASSERT_TRUE(StoredSettings::Flush());
    ASSERT_TRUE(StoredSettings::SetInt("after", 1));
    EXPECT_EQ(log.Count(), 0u) << (log.Texts().empty() ? "" : log.Texts().front());
    Peek other(folder.path());
    EXPECT_EQ(other.Text("record7"), record + std::to_string(kCommits - 1));
    // The log's length in pages, as a passive checkpoint of another connection reports it.
    EXPECT_LT(other.LogPages(), 100 + 10);
}
