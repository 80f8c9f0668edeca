/*
 * Keeps players, identities and feedback in SQLite through statements that Open prepares once and
 * CloseLocked finalizes. Public calls take the mutex first and then work on the one shared
 * connection; the helpers take no lock and rely on the caller holding it. Requests about a player
 * go through ResolveLocked, which turns a prefix into a uid and key, and then through the caller's
 * check before data is returned or changed. Writes run between Begin and Commit, and a failure is
 * logged and rolled back so that the connection is free for the next transaction.
 */
#include "server/ServerStore.h"

#include <openssl/rand.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>

namespace tolva::server {

namespace {

int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Resets a statement on every way out, so that it can be used again.
struct StatementUse {
    sqlite3_stmt* stmt;
    explicit StatementUse(sqlite3_stmt* s) : stmt(s) {}
    // A statement left mid-result would hold its read open, and old bindings would carry over into
    // the next use. Resetting does not clear bindings, so both calls are needed.
    ~StatementUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    void Text(int index, const std::string& value) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string need not outlive the call.
        // The length is passed explicitly, and an empty string is stored as empty text, not as
        // NULL.
        sqlite3_bind_text(stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    void Int(int index, int64_t value) { sqlite3_bind_int64(stmt, index, value); }
    void Null(int index) { sqlite3_bind_null(stmt, index); }
    int Step() { return sqlite3_step(stmt); }
    // Copies the column out, because SQLite's pointer dies at the next step or reset. NULL becomes
    // an empty string, so a caller that must tell the two apart has to look at the column type
    // first.
    std::string ColumnText(int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
    }
};

}  // namespace

ServerStore::~ServerStore() {
    Close();
}

bool ServerStore::Open(const std::filesystem::path& file, std::string& error) {
    std::lock_guard lock(mutex_);
    // An open store stays on the database it has; `file` is not looked at again.
    if (db_) return true;
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails. It holds the error text
        // and must still be closed, so the message is built first. Without a connection there was
        // no memory for one.
        error = "cannot open the database " + file.string() + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // Waits up to two seconds for a lock held by another connection before a statement fails as
    // busy.
    sqlite3_busy_timeout(db_, 2000);
    const bool ok = Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=NORMAL") &&
                    Exec("PRAGMA foreign_keys=ON") &&
                    Exec(
                        "CREATE TABLE IF NOT EXISTS players (uid TEXT PRIMARY KEY, bundle TEXT NOT NULL DEFAULT '', "
                        "created_at INTEGER NOT NULL, updated_at INTEGER NOT NULL, "
                        "player_key TEXT NOT NULL DEFAULT '')") &&
                    AddKeyColumn() &&
                    Exec(
                        "CREATE TABLE IF NOT EXISTS identities (prefix TEXT PRIMARY KEY, "
                        "uid TEXT NOT NULL REFERENCES players(uid) ON DELETE CASCADE)") &&
                    Exec("CREATE INDEX IF NOT EXISTS identities_uid ON identities(uid)") &&
                    Exec(
                        "CREATE TABLE IF NOT EXISTS feedback (id INTEGER PRIMARY KEY AUTOINCREMENT, uid TEXT NOT NULL, "
                        "content TEXT NOT NULL, email TEXT, stars INTEGER NOT NULL, created_at INTEGER NOT NULL)");
    if (ok) {
        findIdentity_ = Prepare("SELECT uid FROM identities WHERE prefix = ?1");
        findPlayer_ = Prepare("SELECT bundle, player_key FROM players WHERE uid = ?1");
        // ?3 is used twice, so a new player starts with equal creation and update times, and the
        // key is parameter 4 although it fills the fifth column.
        insertPlayer_ = Prepare(
            "INSERT INTO players (uid, bundle, created_at, updated_at, player_key) VALUES (?1, ?2, ?3, ?3, ?4)");
        updateBundle_ = Prepare("UPDATE players SET bundle = ?2, updated_at = ?3 WHERE uid = ?1");
        insertIdentity_ = Prepare("INSERT INTO identities (prefix, uid) VALUES (?1, ?2)");
        deleteIdentities_ = Prepare("DELETE FROM identities WHERE uid = ?1");
        deletePlayer_ = Prepare("DELETE FROM players WHERE uid = ?1");
        insertFeedback_ =
            Prepare("INSERT INTO feedback (uid, content, email, stars, created_at) VALUES (?1, ?2, ?3, ?4, ?5)");
        countFeedback_ = Prepare("SELECT COUNT(*) FROM feedback");
        lastFeedback_ = Prepare("SELECT uid, content, email, stars FROM feedback ORDER BY id DESC LIMIT 1");
        // IMMEDIATE takes the write lock at the start. A plain BEGIN would take it at the first
        // write, which could then fail after the player had already been read and checked.
        begin_ = Prepare("BEGIN IMMEDIATE");
        commit_ = Prepare("COMMIT");
        rollback_ = Prepare("ROLLBACK");
    }
    const bool prepared = ok && findIdentity_ && findPlayer_ && insertPlayer_ && updateBundle_ && insertIdentity_ &&
                          deleteIdentities_ && deletePlayer_ && insertFeedback_ && countFeedback_ && lastFeedback_ &&
                          begin_ && commit_ && rollback_;
    if (!prepared) {
        error = "cannot set up the database " + file.string() + ": " + sqlite3_errmsg(db_);
        // Close would lock the mutex a second time, and std::mutex is not recursive. Statements
        // that were never prepared are still null, which finalize accepts.
        CloseLocked();
        return false;
    }
    return true;
}

void ServerStore::Close() {
    std::lock_guard lock(mutex_);
    CloseLocked();
}

// Finalizes before closing, because sqlite3_close refuses a connection that still has statements.
// All pointers end up null, so a second call does nothing and Open can start afresh.
void ServerStore::CloseLocked() {
    for (sqlite3_stmt** s :
         {&findIdentity_, &findPlayer_, &insertPlayer_, &updateBundle_, &insertIdentity_, &deleteIdentities_,
          &deletePlayer_, &insertFeedback_, &countFeedback_, &lastFeedback_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool ServerStore::AddKeyColumn() {
    // A database of a server from before player keys: its players get the column with an
    // empty key, which no request matches.
    sqlite3_stmt* info = Prepare("SELECT 1 FROM pragma_table_info('players') WHERE name = 'player_key'");
    if (!info) return false;
    const bool has = sqlite3_step(info) == SQLITE_ROW;
    // This statement is not among the members that CloseLocked finalizes, so it has to be released
    // here.
    sqlite3_finalize(info);
    // ADD COLUMN fails when the column exists, hence the look first. A table just created by Open
    // already has it.
    return has || Exec("ALTER TABLE players ADD COLUMN player_key TEXT NOT NULL DEFAULT ''");
}

bool ServerStore::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "tolva-server: %s: %s\n", sql, message ? message : "?");
        sqlite3_free(message);
        return false;
    }
    return true;
}

// Returns null on an error; Open tests all its statements together afterwards. The persistent flag
// tells SQLite that the statement will be kept for long.
sqlite3_stmt* ServerStore::Prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) return nullptr;
    return stmt;
}

void ServerStore::LogDbError(const char* what) {
    std::fprintf(stderr, "tolva-server: database error while %s: %s\n", what, db_ ? sqlite3_errmsg(db_) : "closed");
}

bool ServerStore::Begin() {
    StatementUse use(begin_);
    return use.Step() == SQLITE_DONE;
}

bool ServerStore::Commit() {
    StatementUse use(commit_);
    return use.Step() == SQLITE_DONE;
}

// The result is ignored on purpose: SQLite may already have ended the transaction itself after
// some errors, and then ROLLBACK merely reports that none is open.
void ServerStore::Rollback() {
    StatementUse use(rollback_);
    use.Step();
}

// The return value and `key` answer different questions. "u=abc" always gives uid "abc" and true,
// even when no such player exists; only `key` then shows whether there is one. Any other prefix
// needs a row in identities, and without one `uid` is left as it was.
bool ServerStore::ResolveLocked(const std::string& prefix, std::string& uid, std::optional<std::string>& key) {
    key.reset();
    if (prefix.rfind("u=", 0) == 0) {
        uid = prefix.substr(2);
    } else {
        StatementUse find(findIdentity_);
        find.Text(1, prefix);
        if (find.Step() != SQLITE_ROW) return false;
        uid = find.ColumnText(0);
    }
    StatementUse player(findPlayer_);
    player.Text(1, uid);
    // An engaged but empty key still means that the player exists.
    if (player.Step() == SQLITE_ROW) key = player.ColumnText(1);
    return true;
}

ServerStore::Result ServerStore::GetBundle(const std::string& prefix, const KeyCheck& check, std::string& bundle) {
    std::lock_guard lock(mutex_);
    if (!db_) return Result::Failed;
    std::string uid;
    std::optional<std::string> key;
    // The result can be ignored: a prefix that leads nowhere leaves `key` unset, just as an
    // unknown uid does, and the check sees both alike.
    ResolveLocked(prefix, uid, key);
    // The check comes before NotFound, so a request that fails it is told Refused whether or not
    // the player exists.
    if (!check(key)) return Result::Refused;
    if (!key) return Result::NotFound;
    // Reuses the statement that ResolveLocked stepped, which its own StatementUse has reset by
    // now.
    StatementUse player(findPlayer_);
    player.Text(1, uid);
    if (player.Step() != SQLITE_ROW) return Result::NotFound;
    bundle = player.ColumnText(0);
    return bundle.empty() ? Result::NotFound : Result::Ok;
}

ServerStore::Result ServerStore::SetBundle(const std::string& prefix, const std::string& bundle, const KeyCheck& check,
                                           std::string& uid, std::string& newKey) {
    std::lock_guard lock(mutex_);
    // Cleared before any return, so a key left over in the caller's string is never taken for a
    // new one.
    newKey.clear();
    if (!db_) return Result::Failed;
    if (!Begin()) {
        LogDbError("starting a set");
        return Result::Failed;
    }
    std::optional<std::string> key;
    const bool known = ResolveLocked(prefix, uid, key);
    if (!check(key)) {
        Rollback();
        return Result::Refused;
    }
    const int64_t now = NowSeconds();
    bool ok = true;
    // Three cases follow. An unknown "d=x" gets a new uid, a new key, a player row and an identity
    // row. An unknown "u=abc" keeps uid "abc" and gets a key and a player row, but no identity. An
    // existing player only has its bundle updated.
    if (!known) uid = NewUid();
    if (!key) newKey = NewKey();
    // An empty uid or key means that the random source failed; nothing is written then, and the
    // call ends in the rollback below.
    if (uid.empty() || (!key && newKey.empty())) ok = false;
    if (!ok) {
    } else if (!key) {
        StatementUse insert(insertPlayer_);
        insert.Text(1, uid);
        insert.Text(2, bundle);
        insert.Int(3, now);
        insert.Text(4, newKey);
        ok = insert.Step() == SQLITE_DONE;
        // The player row has to exist first, since identities.uid refers to it.
        if (ok && !known) {
            StatementUse link(insertIdentity_);
            link.Text(1, prefix);
            link.Text(2, uid);
            ok = link.Step() == SQLITE_DONE;
        }
    } else {
        StatementUse update(updateBundle_);
        update.Text(1, uid);
        update.Text(2, bundle);
        update.Int(3, now);
        ok = update.Step() == SQLITE_DONE;
    }
    if (!ok || !Commit()) {
        // Logged before the rollback, which would replace the connection's error message.
        LogDbError("storing a bundle");
        Rollback();
        // The player was not stored, so its key must not reach the caller.
        newKey.clear();
        return Result::Failed;
    }
    return Result::Ok;
}

// Opens the transaction of a change to uid's own data: the uid must be known and the request
// must carry its key. On anything else the transaction is rolled back and the reason returned.
ServerStore::Result ServerStore::BeginForPlayerLocked(const std::string& uid, const KeyCheck& check, const char* what) {
    if (!db_) return Result::Failed;
    if (!Begin()) {
        LogDbError(what);
        return Result::Failed;
    }
    std::string target;
    std::optional<std::string> key;
    // A "u=" prefix always resolves, so it is the missing key that reveals an unknown player.
    if (!ResolveLocked("u=" + uid, target, key) || !key) {
        Rollback();
        return Result::NotFound;
    }
    if (!check(key)) {
        Rollback();
        return Result::Refused;
    }
    return Result::Ok;
}

ServerStore::Result ServerStore::Link(const std::string& accountPrefix, const std::string& uid, const KeyCheck& check,
                                      std::string& outcome) {
    std::lock_guard lock(mutex_);
    if (const Result begun = BeginForPlayerLocked(uid, check, "starting a link"); begun != Result::Ok) return begun;
    std::string owner;
    std::optional<std::string> ownerKey;
    bool ok = true;
    if (ResolveLocked(accountPrefix, owner, ownerKey)) {
        // An account that already has an owner is not moved. Both outcomes count as Ok, and the
        // transaction commits without a change.
        outcome = owner == uid ? "already-linked" : "linked-to-other";
    } else {
        StatementUse link(insertIdentity_);
        link.Text(1, accountPrefix);
        link.Text(2, uid);
        ok = link.Step() == SQLITE_DONE;
        outcome = "success";
    }
    if (!ok || !Commit()) {
        LogDbError("linking an account");
        Rollback();
        return Result::Failed;
    }
    return Result::Ok;
}

ServerStore::Result ServerStore::DeleteAccount(const std::string& uid, const KeyCheck& check) {
    std::lock_guard lock(mutex_);
    if (const Result begun = BeginForPlayerLocked(uid, check, "starting a deletion"); begun != Result::Ok) return begun;
    bool ok = true;
    {
        // Deletes the identities explicitly, ahead of the player they refer to. Feedback rows
        // carry the uid without a reference and stay.
        StatementUse identities(deleteIdentities_);
        identities.Text(1, uid);
        ok = identities.Step() == SQLITE_DONE;
    }
    int removed = 0;
    if (ok) {
        StatementUse player(deletePlayer_);
        player.Text(1, uid);
        ok = player.Step() == SQLITE_DONE;
        // Read straight after the delete, as the next change would overwrite the count. It covers
        // the player row only, not rows removed by a cascade.
        removed = sqlite3_changes(db_);
    }
    if (!ok || !Commit()) {
        LogDbError("deleting an account");
        Rollback();
        return Result::Failed;
    }
    return removed > 0 ? Result::Ok : Result::NotFound;
}

// The uid is stored as given, without a lookup in players, so feedback can come from a uid that
// has no player.
ServerStore::Result ServerStore::AddFeedback(const std::string& uid, const std::string& content,
                                             const std::optional<std::string>& email, int stars) {
    std::lock_guard lock(mutex_);
    if (!db_) return Result::Failed;
    if (!Begin()) {
        LogDbError("starting a feedback");
        return Result::Failed;
    }
    bool ok = false;
    {
        StatementUse insert(insertFeedback_);
        insert.Text(1, uid);
        insert.Text(2, content);
        if (email)
            insert.Text(3, *email);
        else
            insert.Null(3);
        insert.Int(4, stars);
        insert.Int(5, NowSeconds());
        ok = insert.Step() == SQLITE_DONE;
    }
    if (!ok || !Commit()) {
        LogDbError("storing a feedback");
        Rollback();
        return Result::Failed;
    }
    return Result::Ok;
}

// Gives 0 for a closed store or a failed query as well as for an empty table.
int64_t ServerStore::FeedbackCount() {
    std::lock_guard lock(mutex_);
    if (!db_) return 0;
    StatementUse count(countFeedback_);
    return count.Step() == SQLITE_ROW ? sqlite3_column_int64(count.stmt, 0) : 0;
}

std::optional<ServerStore::StoredFeedback> ServerStore::LastFeedback() {
    std::lock_guard lock(mutex_);
    if (!db_) return std::nullopt;
    StatementUse last(lastFeedback_);
    // AUTOINCREMENT never reuses an id, so the highest id is the latest insert; an empty table
    // gives no row.
    if (last.Step() != SQLITE_ROW) return std::nullopt;
    StoredFeedback feedback;
    feedback.uid = last.ColumnText(0);
    feedback.content = last.ColumnText(1);
    // ColumnText would turn NULL into an empty string; the type test keeps "no email" apart from
    // an empty one.
    if (sqlite3_column_type(last.stmt, 2) != SQLITE_NULL) feedback.email = last.ColumnText(2);
    feedback.stars = sqlite3_column_int(last.stmt, 3);
    return feedback;
}

namespace {

// Each byte gives two digits, high half first: 0xA7 becomes "a7", so 8 bytes make 16 characters. A
// failing random source gives an empty string, which callers must test for.
std::string RandomHex(size_t bytes) {
    std::string raw(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(raw.size())) != 1) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes * 2);
    // Unsigned, because a plain char may be negative from 0x80 up, and its shift would then index
    // outside kHex.
    for (unsigned char b : raw) {
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 0x0F]);
    }
    return out;
}

}  // namespace

std::string ServerStore::NewUid() {
    return RandomHex(8);
}

std::string ServerStore::NewKey() {
    return RandomHex(32);
}

}  // namespace tolva::server
