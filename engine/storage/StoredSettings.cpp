#include "engine/storage/StoredSettings.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace engine {
namespace {

using Value = std::variant<int64_t, double, std::string>;

// Failures that say the file itself is damaged or is no settings database. A busy or locked
// database (another process writing) or a full disk is none of these: such a file is kept.
bool IsDamage(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_CANTOPEN:
        case SQLITE_ERROR:  // e.g. a settings table without the columns this code reads
            return true;
        default:
            return false;
    }
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &parts);
    return text;
}

using Values = std::vector<std::pair<std::string, Value>>;

// The log is folded into the database file by the worker once it holds this many pages
// (400 KiB): the log is read whole when the database is opened, so it is kept short for the
// next start.
constexpr int CHECKPOINT_PAGES = 100;

// Binds one key and value to an upsert statement (?1 key, ?2 kind, ?3 value).
void BindUpsert(sqlite3_stmt* upsert, const std::string& key, const Value& v) {
    sqlite3_reset(upsert);
    sqlite3_bind_text(upsert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert, 2, static_cast<int>(v.index()));
    if (auto* i = std::get_if<int64_t>(&v))
        sqlite3_bind_int64(upsert, 3, *i);
    else if (auto* d = std::get_if<double>(&v))
        sqlite3_bind_double(upsert, 3, *d);
    else {
        auto& s = std::get<std::string>(v);
        sqlite3_bind_text(upsert, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
}

// Set once, before the first connection: SQLite's page cache takes its pages one by one as
// they are read (by default every connection sets up room for 20 pages when it first reads
// one, which a start-up writes, and so takes from the system, for a table of a few pages),
// and SQLite keeps no count of its memory use (nothing here reads it; the count takes a lock
// at every allocation, hundreds of them while the database is opened).
void ConfigureSqlite() {
    // survives Engine::Reset: SQLite takes its configuration once per process
    static std::once_flag once;
    // SQLITE_MISUSE when SQLite is already in use in this process: its defaults then stay.
    std::call_once(once, [] {
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    });
}

// The file is this process's alone while it is open: SQLite's "unix-excl" file layer takes one
// lock on the file for the whole process at the first read and keeps the log's index in the
// process's memory. The game's connection and the worker's share it; another process is told
// the database is locked (after the busy wait), and so stores nothing rather than racing this
// one. Without a shared index there is no -shm file to rebuild, map and lock at every start.
constexpr const char* VFS = "unix-excl";

constexpr const char* UPSERT_SQL =
    "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// The worker thread that writes the background commits, in the order they were handed over,
// each in one transaction on a connection of its own, and folds the log into the database.
// A commit that fails is kept and written together with the next one.
class Committer {
public:
    ~Committer() { Stop(); }

    void Push(const std::filesystem::path& path, Values values) {
        std::lock_guard lock(mutex_);
        StartLocked(path);
        for (const auto& entry : values) ++queuedKeys_[entry.first];
        queue_.push_back(Job{std::move(values), false});
        wake_.notify_all();
    }

    // A checkpoint already waiting in the queue covers this one too: every commit past the
    // limit asks for one, and a game writing quickly would otherwise fill the queue with them.
    void PushCheckpoint(const std::filesystem::path& path) {
        std::lock_guard lock(mutex_);
        StartLocked(path);
        if (std::any_of(queue_.begin(), queue_.end(),
                        [](const Job& job) { return job.checkpoint && job.values.empty(); }))
            return;
        queue_.push_back(Job{{}, true});
        wake_.notify_all();
    }

    // Waits until no queued or running commit holds `key`, so that the file holds its last
    // value handed over.
    void WaitForKey(const std::string& key) {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return !queuedKeys_.contains(key); });
    }

    // Waits as WaitForKey, and drops the key from a failed commit: the caller's write that
    // follows is the newer value.
    void SettleKey(const std::string& key) {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return !queuedKeys_.contains(key); });
        failed_.erase(std::remove_if(failed_.begin(), failed_.end(), [&](const auto& e) { return e.first == key; }),
                      failed_.end());
    }

    // Waits until nothing is queued or running and forgets a failed commit (every key is about
    // to be deleted).
    void SettleAll() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return queue_.empty() && !busy_; });
        failed_.clear();
    }

    // Waits until every commit is written; a failed one is tried once more first.
    bool Flush() {
        std::unique_lock lock(mutex_);
        if (!thread_.joinable()) return failed_.empty();
        if (!failed_.empty()) {
            queue_.push_back(Job{{}, false});
            wake_.notify_all();
        }
        idle_.wait(lock, [&] { return queue_.empty() && !busy_; });
        return failed_.empty();
    }

    // Writes what is queued, stops the worker and closes its connection. What could not be
    // written by then is logged as lost.
    void Stop() {
        Flush();
        std::unique_lock lock(mutex_);
        if (!thread_.joinable()) return;
        stop_ = true;
        wake_.notify_all();
        lock.unlock();
        thread_.join();
        lock.lock();
        if (!failed_.empty())
            Log::Error("Stored settings: " + std::to_string(failed_.size()) +
                       " value(s) could not be written before the database was closed: " + failed_.front().first +
                       (failed_.size() > 1 ? " and others" : ""));
        failed_.clear();
        stop_ = false;
    }

private:
    struct Job {
        Values values;
        bool checkpoint = false;
    };

    void StartLocked(const std::filesystem::path& path) {
        if (thread_.joinable()) return;
        path_ = path;
        thread_ = std::thread([this] { Run(); });
    }

    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (queue_.empty()) break;
            Job job = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            // A failed commit goes first: the newer values of the same keys come after it.
            Values values = std::move(failed_);
            failed_.clear();
            values.insert(values.end(), job.values.begin(), job.values.end());
            lock.unlock();
            std::string why;
            bool ok = true;
            if (!values.empty()) ok = Commit(values, why);
            if (job.checkpoint) Checkpoint();
            lock.lock();
            if (!ok) {
                Log::Error("Stored settings: a background commit of '" + values.back().first +
                           "' failed; it is tried again with the next one: " + why);
                failed_ = std::move(values);
            }
            for (const auto& entry : job.values)
                if (--queuedKeys_[entry.first] == 0) queuedKeys_.erase(entry.first);
            busy_ = false;
            idle_.notify_all();
        }
        if (upsert_) sqlite3_finalize(upsert_);
        if (db_) sqlite3_close(db_);
        upsert_ = nullptr;
        db_ = nullptr;
    }

    bool Open(std::string& why) {
        if (db_) return true;
        // The game's thread has made the file and its table; this connection only writes.
        ConfigureSqlite();
        if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, VFS) != SQLITE_OK ||
            sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db_, UPSERT_SQL, -1, &upsert_, nullptr) != SQLITE_OK) {
            why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            if (upsert_) sqlite3_finalize(upsert_);
            sqlite3_close(db_);
            upsert_ = nullptr;
            db_ = nullptr;
            return false;
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 5000);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_wal_autocheckpoint(db_, CHECKPOINT_PAGES);
        return true;
    }

    bool Commit(const Values& values, std::string& why) {
        if (!Open(why)) return false;
        if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            why = std::string("cannot start a transaction: ") + sqlite3_errmsg(db_);
            return false;
        }
        for (const auto& [key, v] : values) {
            BindUpsert(upsert_, key, v);
            if (sqlite3_step(upsert_) != SQLITE_DONE) {
                why = sqlite3_errmsg(db_);
                sqlite3_reset(upsert_);
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
                return false;
            }
        }
        sqlite3_reset(upsert_);
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            why = std::string("cannot commit: ") + sqlite3_errmsg(db_);
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
        return true;
    }

    // Folds what it can of the log into the database without waiting for anyone. A passive
    // checkpoint that meets the game's connection in the middle of a commit (the log's index
    // being rewritten under it) gives up with SQLITE_BUSY: nothing is wrong, and the next commit
    // past the limit asks again.
    void Checkpoint() {
        std::string why;
        if (!Open(why)) {
            Log::Error("Stored settings: cannot fold the write-ahead log into the database: " + why);
            return;
        }
        const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY)
            Log::Error("Stored settings: cannot fold the write-ahead log into the database: " +
                       std::string(sqlite3_errmsg(db_)));
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::thread thread_;
    std::deque<Job> queue_;
    std::map<std::string, int> queuedKeys_;
    Values failed_;
    bool busy_ = false;
    bool stop_ = false;
    std::filesystem::path path_;
    // The worker's own connection, used by its thread only.
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

Committer& Worker() {
    // survives Engine::Reset: the stored settings are the install's data, not the run's
    static Committer committer;
    return committer;
}

class Database {
public:
    ~Database() { Close(); }

    bool EnsureOpen() {
        if (db_) return true;
        if (!closedReason_.empty()) return false;  // said once; Reopen() tries again
        const std::filesystem::path path = Storage::WritableFolder() / "settings.db";
        std::string why;
        const int rc = OpenAndLoad(path, why);
        if (rc == SQLITE_OK) return true;
        Close();
        std::error_code ec;
        if (IsDamage(rc) && std::filesystem::exists(path, ec)) {
            const std::filesystem::path kept = MoveAside(path);
            if (kept.empty()) {
                closedReason_ = "the database " + path.string() + " cannot be read (" + why +
                                ") nor moved aside; settings are not stored in this run";
                Log::Error("Stored settings: " + closedReason_);
                return false;
            }
            std::string freshWhy;
            if (OpenAndLoad(path, freshWhy) == SQLITE_OK) {
                Log::Warning("Stored settings: " + path.string() + " could not be read (" + why + "); kept as " +
                             kept.filename().string() + " and started afresh");
                return true;
            }
            Close();
            why = freshWhy;
        }
        closedReason_ =
            "cannot open the database " + path.string() + " (" + why + "); settings are not stored in this run";
        Log::Error("Stored settings: " + closedReason_);
        return false;
    }

    void Close() {
        if (upsert_) sqlite3_finalize(upsert_);
        if (remove_) sqlite3_finalize(remove_);
        upsert_ = remove_ = nullptr;
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        cache_.clear();
    }

    // Forgets a failure to open, so that the next call tries again.
    void Reset() {
        Worker().Stop();
        Close();
        closedReason_.clear();
    }

    std::optional<Value> Get(const std::string& key) {
        if (!EnsureOpen()) return std::nullopt;
        auto it = cache_.find(key);
        if (it == cache_.end()) return std::nullopt;
        return it->second;
    }

    bool Set(const std::string& key, Value v) {
        if (!EnsureOpen()) return WriteFailed("store", key, closedReason_);
        Worker().SettleKey(key);
        BindUpsert(upsert_, key, v);
        const bool done = sqlite3_step(upsert_) == SQLITE_DONE;
        const std::string why = done ? std::string() : sqlite3_errmsg(db_);
        sqlite3_reset(upsert_);
        if (!done) return WriteFailed("store", key, why);
        cache_[key] = std::move(v);
        return true;
    }

    bool SetMany(const std::vector<std::pair<std::string, Value>>& values) {
        if (!EnsureOpen()) return WriteFailed("store", "several keys", closedReason_);
        for (const auto& entry : values) Worker().SettleKey(entry.first);
        std::string why;
        if (Exec("BEGIN IMMEDIATE", why) != SQLITE_OK)
            return WriteFailed("store", "several keys", "cannot start a transaction: " + why);
        for (const auto& [key, v] : values) {
            BindUpsert(upsert_, key, v);
            if (sqlite3_step(upsert_) != SQLITE_DONE) {
                why = sqlite3_errmsg(db_);
                sqlite3_reset(upsert_);
                std::string ignored;
                Exec("ROLLBACK", ignored);
                return WriteFailed("store", key, why);
            }
        }
        sqlite3_reset(upsert_);
        if (Exec("COMMIT", why) != SQLITE_OK) {
            std::string ignored;
            Exec("ROLLBACK", ignored);
            return WriteFailed("store", "several keys", "cannot commit: " + why);
        }
        // The cache follows only what was committed.
        for (const auto& [key, v] : values) cache_[key] = v;
        return true;
    }

    bool SetManyInBackground(Values values) {
        if (!EnsureOpen())
            return WriteFailed("store", values.empty() ? "several keys" : values.front().first, closedReason_);
        if (values.empty()) return true;
        for (const auto& [key, v] : values) cache_[key] = v;
        Worker().Push(path_, std::move(values));
        return true;
    }

    bool Remove(const std::string& key) {
        if (!EnsureOpen()) return WriteFailed("delete", key, closedReason_);
        Worker().SettleKey(key);
        std::string prepareWhy;
        if (!remove_ && Prepare(&remove_, "DELETE FROM settings WHERE key = ?1", prepareWhy) != SQLITE_OK)
            return WriteFailed("delete", key, prepareWhy);
        sqlite3_reset(remove_);
        sqlite3_bind_text(remove_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        const bool done = sqlite3_step(remove_) == SQLITE_DONE;
        const std::string why = done ? std::string() : sqlite3_errmsg(db_);
        sqlite3_reset(remove_);
        if (!done) return WriteFailed("delete", key, why);
        cache_.erase(key);
        return true;
    }

    bool RemoveAll() {
        if (!EnsureOpen()) return WriteFailed("delete", "every key", closedReason_);
        Worker().SettleAll();
        std::string why;
        if (Exec("DELETE FROM settings", why) != SQLITE_OK) return WriteFailed("delete", "every key", why);
        cache_.clear();
        return true;
    }

    void Checkpoint() {
        std::string why;
        Worker().Flush();
        if (EnsureOpen() && Exec("PRAGMA wal_checkpoint(PASSIVE)", why) != SQLITE_OK)
            Log::Error("Stored settings: cannot fold the write-ahead log into the database: " + why);
    }

    std::optional<StoredSettings::Row> ReadRow(const std::string& key) {
        if (!EnsureOpen()) return std::nullopt;
        auto it = cache_.find(key);
        if (it == cache_.end()) return std::nullopt;
        if (auto* s = std::get_if<std::string>(&it->second)) return StoredSettings::Row{2, *s};
        StoredSettings::Row row{std::holds_alternative<int64_t>(it->second) ? 0 : 1, {}};
        Worker().WaitForKey(key);  // read from the file below
        sqlite3_stmt* q = nullptr;
        std::string why;
        if (Prepare(&q, "SELECT kind, CAST(value AS BLOB) FROM settings WHERE key = ?1", why) != SQLITE_OK) {
            Log::Error("Stored settings: cannot read the row of '" + key + "': " + why);
            return row;
        }
        sqlite3_bind_text(q, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(q) == SQLITE_ROW) {
            row.kind = sqlite3_column_int(q, 0);
            const void* bytes = sqlite3_column_blob(q, 1);
            const int n = sqlite3_column_bytes(q, 1);
            if (bytes && n > 0) row.text.assign(static_cast<const char*>(bytes), static_cast<size_t>(n));
        }
        sqlite3_finalize(q);
        return row;
    }

    std::vector<std::string> Keys() {
        std::vector<std::string> out;
        if (!EnsureOpen()) return out;
        for (auto& [k, v] : cache_) out.push_back(k);
        return out;
    }

private:
    // After each commit of this connection: hands the folding of a long log to the worker.
    static int LogGrew(void* self, sqlite3*, const char*, int pages) {
        if (pages >= CHECKPOINT_PAGES) Worker().PushCheckpoint(static_cast<Database*>(self)->path_);
        return SQLITE_OK;
    }

    static bool WriteFailed(const char* verb, const std::string& key, const std::string& why) {
        Log::Error(std::string("Cannot ") + verb + " setting '" + key + "': " + why);
        return false;
    }

    // Opens the database at `path`, makes sure of its table and statements and reads every
    // row. SQLITE_OK, or the failing code with `why` naming the step and SQLite's message.
    int OpenAndLoad(const std::filesystem::path& path, std::string& why) {
        // One look at the file: missing, unreadable or empty is a new database.
        struct stat info {};
        const bool fresh = ::stat(path.c_str(), &info) != 0 || info.st_size == 0;
        path_ = path;
        ConfigureSqlite();
        int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                                 VFS);
        if (rc != SQLITE_OK) {
            why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            return rc;
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 5000);
        // Closing leaves the log as it is (it is folded in by the worker), so that closing at
        // quit waits for no disk flush; the next open reads the log.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // In place of folding the log in on this thread once it is long: the worker does it.
        sqlite3_wal_hook(db_, &Database::LogGrew, this);
        // Read first, so that a file that is no settings database is kept as it was.
        bool hasTable = false;
        if ((rc = HasSettingsTable(hasTable, why)) != SQLITE_OK) return rc;
        if ((rc = QuickCheck(why)) != SQLITE_OK) return rc;
        if (hasTable && (rc = LoadAll(why)) != SQLITE_OK) return rc;
        // WAL with normal sync: a commit survives the process being killed at any moment. A new
        // file is made in WAL from its first page without waiting for the disk: it holds
        // nothing yet, and a file that a power cut leaves unreadable is moved aside and made
        // afresh. Then the sync level is normal, for every commit after.
        if ((rc = Exec(fresh ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=NORMAL", why)) != SQLITE_OK) return rc;
        if ((rc = Exec("PRAGMA journal_mode=WAL", why)) != SQLITE_OK) return rc;
        if (!hasTable && (rc = Exec("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                                    "value)",
                                    why)) != SQLITE_OK)
            return rc;
        if (fresh && (rc = Exec("PRAGMA synchronous=NORMAL", why)) != SQLITE_OK) return rc;
        // Prepared here, so that a table this code cannot write is found at open; the delete is
        // prepared when first needed.
        return Prepare(&upsert_, UPSERT_SQL, why);
    }

    // A damaged file can still answer some reads and take writes that a later read loses:
    // the structure is checked once at open (quick on a database this small).
    int QuickCheck(std::string& why) {
        sqlite3_stmt* q = nullptr;
        int rc = Prepare(&q, "PRAGMA quick_check(1)", why);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(q);
        std::string verdict;
        if (rc == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(q, 0);
            verdict = t ? reinterpret_cast<const char*>(t) : "";
        }
        if (rc != SQLITE_ROW)
            why = std::string(sqlite3_errmsg(db_)) + " while checking the database";
        else if (verdict != "ok")
            why = "damaged: " + verdict.substr(0, verdict.find('\n', verdict.find('\n') + 1));
        sqlite3_finalize(q);
        if (rc != SQLITE_ROW) return rc;
        return verdict == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    }

    // Whether the file holds the settings table, as SQLite itself resolves the name (any case,
    // whatever the form the schema row stores it in).
    int HasSettingsTable(bool& has, std::string& why) {
        // The usual case, a settings database of an earlier run: the schema is read once, by
        // this look-up. Anything else goes through a plain read of the schema, which tells a
        // missing table from a file that cannot be read.
        has = sqlite3_table_column_metadata(db_, "main", "settings", nullptr, nullptr, nullptr, nullptr, nullptr,
                                            nullptr) == SQLITE_OK;
        if (has) return SQLITE_OK;
        sqlite3_stmt* q = nullptr;
        int rc = Prepare(&q, "SELECT count(*) FROM sqlite_master", why);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(q);
        if (rc != SQLITE_ROW) why = std::string(sqlite3_errmsg(db_)) + " while reading the schema";
        sqlite3_finalize(q);
        if (rc != SQLITE_ROW) return rc;
        has = sqlite3_table_column_metadata(db_, "main", "settings", nullptr, nullptr, nullptr, nullptr, nullptr,
                                            nullptr) == SQLITE_OK;
        return SQLITE_OK;
    }

    int Exec(const char* sql, std::string& why) {
        char* err = nullptr;
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
        if (rc != SQLITE_OK) why = std::string(err ? err : sqlite3_errstr(rc)) + " in " + sql;
        sqlite3_free(err);
        return rc;
    }

    int Prepare(sqlite3_stmt** stmt, const char* sql, std::string& why) {
        const int rc = sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr);
        if (rc != SQLITE_OK) why = std::string(sqlite3_errmsg(db_)) + " in " + sql;
        return rc;
    }

    int LoadAll(std::string& why) {
        sqlite3_stmt* q = nullptr;
        int rc = Prepare(&q, "SELECT key, kind, value FROM settings", why);
        if (rc != SQLITE_OK) return rc;
        size_t skipped = 0;
        while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
            // The table of an older or hand-made file may allow a NULL key: no setting has it.
            const unsigned char* k = sqlite3_column_text(q, 0);
            if (!k) {
                ++skipped;
                continue;
            }
            std::string key(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(q, 0)));
            const int kind = sqlite3_column_int(q, 1);
            if (kind == 0)
                cache_[key] = static_cast<int64_t>(sqlite3_column_int64(q, 2));
            else if (kind == 1)
                cache_[key] = sqlite3_column_double(q, 2);
            else {
                const unsigned char* t = sqlite3_column_text(q, 2);
                const int n = sqlite3_column_bytes(q, 2);
                cache_[key] = std::string(t ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(n));
            }
        }
        if (rc != SQLITE_DONE) why = std::string(sqlite3_errmsg(db_)) + " while reading the settings";
        sqlite3_finalize(q);
        if (rc != SQLITE_DONE) return rc;
        if (skipped) Log::Warning("Stored settings: " + std::to_string(skipped) + " row(s) without a key were skipped");
        return SQLITE_OK;
    }

    // Renames the database (and its write-ahead log) to settings.db.broken-<UTC time>; the
    // new name, or empty when it could not be moved.
    static std::filesystem::path MoveAside(const std::filesystem::path& path) {
        std::filesystem::path kept;
        std::error_code ec;
        const std::string base = path.string() + ".broken-" + UtcStamp();
        for (int n = 1; n < 100; ++n) {
            kept = n == 1 ? base : base + "-" + std::to_string(n);
            if (!std::filesystem::exists(kept, ec) && !std::filesystem::exists(kept.string() + "-wal", ec)) break;
        }
        std::filesystem::rename(path, kept, ec);
        if (ec) return {};
        const std::filesystem::path wal = path.string() + "-wal";
        if (std::filesystem::exists(wal, ec)) std::filesystem::rename(wal, kept.string() + "-wal", ec);
        // The shared-memory index belongs to the old log; a fresh database builds its own.
        std::filesystem::remove(path.string() + "-shm", ec);
        return kept;
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::filesystem::path path_;
    std::map<std::string, Value> cache_;
    // Why the database could not be opened; empty while it is open or not yet tried.
    std::string closedReason_;
};

// survives Engine::Reset: a lock holds no value
std::recursive_mutex g_mutex;
Database& Db() {
    // survives Engine::Reset: the stored settings are the install's data, not the run's
    static Database db;
    return db;
}

}  // namespace

int StoredSettings::GetInt(const std::string& key, int defaultValue) {
    std::lock_guard lock(g_mutex);
    auto v = Db().Get(key);
    if (v)
        if (auto* i = std::get_if<int64_t>(&*v)) return static_cast<int>(*i);
    return defaultValue;
}

float StoredSettings::GetFloat(const std::string& key, float defaultValue) {
    std::lock_guard lock(g_mutex);
    auto v = Db().Get(key);
    if (v)
        if (auto* d = std::get_if<double>(&*v)) return static_cast<float>(*d);
    return defaultValue;
}

std::string StoredSettings::GetString(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(g_mutex);
    auto v = Db().Get(key);
    if (v)
        if (auto* s = std::get_if<std::string>(&*v)) return *s;
    return defaultValue;
}

bool StoredSettings::SetInt(const std::string& key, int value) {
    std::lock_guard lock(g_mutex);
    return Db().Set(key, static_cast<int64_t>(value));
}
bool StoredSettings::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(g_mutex);
    return Db().Set(key, static_cast<double>(value));
}
bool StoredSettings::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(g_mutex);
    return Db().Set(key, value);
}
namespace {
Values ToStored(const std::vector<std::pair<std::string, StoredSettings::Value>>& values) {
    Values stored;
    stored.reserve(values.size());
    for (const auto& [key, v] : values) {
        if (auto* i = std::get_if<int>(&v))
            stored.emplace_back(key, static_cast<int64_t>(*i));
        else if (auto* f = std::get_if<float>(&v))
            stored.emplace_back(key, static_cast<double>(*f));
        else
            stored.emplace_back(key, std::get<std::string>(v));
    }
    return stored;
}
}  // namespace

bool StoredSettings::SetMany(const std::vector<std::pair<std::string, StoredSettings::Value>>& values) {
    const Values stored = ToStored(values);
    std::lock_guard lock(g_mutex);
    return Db().SetMany(stored);
}
bool StoredSettings::SetManyInBackground(const std::vector<std::pair<std::string, StoredSettings::Value>>& values) {
    Values stored = ToStored(values);
    std::lock_guard lock(g_mutex);
    return Db().SetManyInBackground(std::move(stored));
}
bool StoredSettings::Flush() {
    return Worker().Flush();
}
bool StoredSettings::HasKey(const std::string& key) {
    std::lock_guard lock(g_mutex);
    return Db().Get(key).has_value();
}
bool StoredSettings::DeleteKey(const std::string& key) {
    std::lock_guard lock(g_mutex);
    return Db().Remove(key);
}
bool StoredSettings::DeleteAll() {
    std::lock_guard lock(g_mutex);
    return Db().RemoveAll();
}
void StoredSettings::Save() {
    std::lock_guard lock(g_mutex);
    Db().Checkpoint();
}
std::optional<StoredSettings::Row> StoredSettings::ReadRow(const std::string& key) {
    std::lock_guard lock(g_mutex);
    return Db().ReadRow(key);
}
std::vector<std::string> StoredSettings::Keys() {
    std::lock_guard lock(g_mutex);
    return Db().Keys();
}
void StoredSettings::Reopen() {
    std::lock_guard lock(g_mutex);
    Db().Reset();
}

}  // namespace engine
