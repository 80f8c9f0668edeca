// Stored settings that meet a damaged or foreign database file: the file is kept aside, a
// fresh one takes its place, and failed writes are reported to the caller. A file another game
// process holds is left to it.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StoredSettings.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Runs SQL on a database file through a connection of its own.
void Sql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<fs::path> Broken(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().starts_with("settings.db.broken-") &&
            !e.path().filename().string().ends_with("-wal"))
            found.push_back(e.path());
    return found;
}

size_t CountLines(const LogCapture& log, std::string_view fragment) {
    size_t n = 0;
    for (const std::string& t : log.Texts()) n += t.find(fragment) != std::string::npos;
    return n;
}

}  // namespace

TEST(StoredSettingsHeal, RowWithoutKeyIsSkipped) {
    ScopedWritableFolder folder;
    StoredSettings::Reopen();
    // A table of an older or hand-made file, without NOT NULL on the key.
    Sql(folder.path() / "settings.db",
        "CREATE TABLE settings (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);"
        "INSERT INTO settings VALUES (NULL, 0, 5), ('good', 0, 7), ('name', 2, 'x');");
    LogCapture log;
    EXPECT_EQ(StoredSettings::GetInt("good"), 7);
    EXPECT_EQ(StoredSettings::GetString("name"), "x");
    EXPECT_EQ(StoredSettings::Keys().size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "1 row(s) without a key were skipped"));
    EXPECT_TRUE(StoredSettings::SetInt("more", 1));
    EXPECT_TRUE(Broken(folder.path()).empty());
}

// Files that are no readable settings database: each is kept aside as it was, said once, and
// the settings work again on a fresh file.
TEST(StoredSettingsHeal, DamagedFileIsKeptAsideAndReplaced) {
    // A real database with enough rows to span many pages, to cut short.
    std::string real;
    {
        ScopedWritableFolder folder;
        for (int i = 0; i < 400; ++i) StoredSettings::SetString("key" + std::to_string(i), std::string(300, 'v'));
        StoredSettings::Save();
        StoredSettings::Reopen();
        Sql(folder.path() / "settings.db", "PRAGMA journal_mode=DELETE");
        real = ReadAll(folder.path() / "settings.db");
    }
    ASSERT_GT(real.size(), 40000u);
    std::string badHeader = real;
    badHeader.replace(0, 16, "NOT A DATABASE!!");
    std::string random(8192, '\0');
    std::mt19937 rng(7);
    for (char& c : random) c = static_cast<char>(rng());
    std::string wrongTable;
    {
        ScopedWritableFolder folder;
        StoredSettings::Reopen();
        Sql(folder.path() / "other.db", "PRAGMA journal_mode=DELETE; CREATE TABLE settings (name TEXT, data BLOB);");
        wrongTable = ReadAll(folder.path() / "other.db");
    }
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"truncated", real.substr(0, real.size() / 2)},
        {"bad header", badHeader},
        {"random bytes", random},
        {"a settings table of other columns", wrongTable},
    };
    for (const Case& c : cases) {
        ScopedWritableFolder folder;
        StoredSettings::Reopen();
        WriteAll(folder.path() / "settings.db", c.bytes);
        LogCapture log;
        EXPECT_EQ(StoredSettings::GetInt("key1", -1), -1) << c.what;
        EXPECT_TRUE(StoredSettings::SetInt("after", 3)) << c.what;
        EXPECT_TRUE(StoredSettings::SetString("text", "t")) << c.what;
        const auto kept = Broken(folder.path());
        ASSERT_EQ(kept.size(), 1u) << c.what;
        EXPECT_TRUE(ReadAll(kept[0]) == c.bytes) << c.what;
        EXPECT_EQ(CountLines(log, "started afresh"), 1u) << c.what;
        EXPECT_EQ(log.Count(), 1u) << c.what << ": " << log.Texts().front();
        StoredSettings::Reopen();
        EXPECT_EQ(StoredSettings::GetInt("after"), 3) << c.what;
        EXPECT_EQ(StoredSettings::GetString("text"), "t") << c.what;
        EXPECT_EQ(Broken(folder.path()).size(), 1u) << c.what;
    }
}

TEST(StoredSettingsHeal, FailedWriteIsReportedAndNotKept) {
    ScopedWritableFolder folder;
    EXPECT_TRUE(StoredSettings::SetInt("n", 1));
    StoredSettings::Reopen();
    Sql(folder.path() / "settings.db",
        "CREATE TRIGGER refuse BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END;"
        "CREATE TRIGGER refuse_delete BEFORE DELETE ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    LogCapture log;
    EXPECT_FALSE(StoredSettings::SetInt("n", 2));
    EXPECT_EQ(StoredSettings::GetInt("n"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot store setting 'n': refused by trigger"));
    EXPECT_FALSE(StoredSettings::DeleteKey("n"));
    EXPECT_FALSE(StoredSettings::DeleteAll());
    EXPECT_TRUE(StoredSettings::HasKey("n"));
    // A new key is still an insert, which the triggers allow.
    EXPECT_TRUE(StoredSettings::SetInt("m", 5));
    EXPECT_TRUE(Broken(folder.path()).empty());
}

TEST(StoredSettingsHeal, FolderThatCannotHoldADatabaseFailsWritesWithTheReason) {
    ScopedWritableFolder folder;
    StoredSettings::Reopen();
    // A folder in the way of the file: it cannot be opened, and moving it aside lets a fresh
    // file take its place.
    fs::create_directory(folder.path() / "settings.db");
    LogCapture log;
    EXPECT_TRUE(StoredSettings::SetInt("n", 4));
    EXPECT_EQ(Broken(folder.path()).size(), 1u);

    // A writable folder that is a file: nothing can be stored, every write says why.
    StoredSettings::Reopen();
    WriteAll(folder.path() / "plain", "x");
    Storage::SetWritableFolder(folder.path() / "plain");
    log.Clear();
    EXPECT_FALSE(StoredSettings::SetInt("n", 5));
    EXPECT_FALSE(StoredSettings::SetString("s", "v"));
    EXPECT_EQ(StoredSettings::GetInt("n", -1), -1);
    size_t cannot = 0;
    for (const std::string& t : log.Texts()) {
        EXPECT_EQ(t.find("not an error"), std::string::npos) << t;
        cannot += t.find("Cannot store setting") != std::string::npos;
    }
    EXPECT_EQ(cannot, 2u);
    Storage::SetWritableFolder(folder.path());
}

// A second game process on the same folder while the first holds its settings: the second is
// told the database is locked and stores nothing in its run; the first one's file is neither
// moved aside nor changed, and the first goes on reading and writing it.
TEST(StoredSettingsHeal, ASecondProcessOnTheSameFolderIsToldTheDatabaseIsLocked) {
    ScopedWritableFolder folder;
    ASSERT_TRUE(StoredSettings::SetInt("first", 1));
    StoredSettings::Reopen();  // nothing open across the fork
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(ready[1]);
        char byte = 0;
        if (read(ready[0], &byte, 1) != 1) _exit(2);
        LogCapture log;
        const bool stored = StoredSettings::SetInt("second", 2);
        const bool read = StoredSettings::GetInt("first", -1) != -1;
        const bool said = log.Contains(LogLevel::Error, "database is locked") &&
                          log.Contains(LogLevel::Error, "settings are not stored in this run");
        _exit(stored ? 3 : read ? 4 : said ? 0 : 5);
    }
    close(ready[0]);
    EXPECT_EQ(StoredSettings::GetInt("first"), 1);  // this process holds the file from here on
    ASSERT_EQ(write(ready[1], "x", 1), 1);
    close(ready[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no start, 3: stored, 4: read the held file, 5: no clear error";
    EXPECT_TRUE(StoredSettings::SetInt("third", 3));
    StoredSettings::Reopen();
    EXPECT_EQ(StoredSettings::GetInt("first"), 1);
    EXPECT_EQ(StoredSettings::GetInt("third"), 3);
    EXPECT_FALSE(StoredSettings::HasKey("second"));
    EXPECT_TRUE(Broken(folder.path()).empty());
}
