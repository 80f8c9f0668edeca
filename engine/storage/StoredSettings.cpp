#include "engine/storage/StoredSettings.h"

#include <sqlite3.h>

#include <map>
#include <mutex>
#include <optional>
#include <variant>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace engine {
namespace {

using Value = std::variant<int64_t, double, std::string>;

class Database {
public:
    ~Database() { Close(); }

    bool EnsureOpen() {
        if (db_) return true;
        auto path = Storage::WritableFolder() / "settings.db";
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK) {
            Log::Error("Cannot open stored settings at " + path.string() + ": " + (db_ ? sqlite3_errmsg(db_) : "?"));
            Close();
            return false;
        }
        sqlite3_busy_timeout(db_, 5000);
        // WAL with normal sync: a commit survives the process being killed at any moment.
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=NORMAL");
        Exec("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
        Prepare(&upsert_,
                "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
        Prepare(&remove_, "DELETE FROM settings WHERE key = ?1");
        LoadAll();
        return true;
    }

    void Close() {
        if (upsert_) sqlite3_finalize(upsert_);
        if (remove_) sqlite3_finalize(remove_);
        upsert_ = remove_ = nullptr;
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        cache_.clear();
    }

    std::optional<Value> Get(const std::string& key) {
        if (!EnsureOpen()) return std::nullopt;
        auto it = cache_.find(key);
        if (it == cache_.end()) return std::nullopt;
        return it->second;
    }

    bool Bind(const std::string& key, const Value& v) {
        if (!upsert_) return false;
        sqlite3_reset(upsert_);
        sqlite3_bind_text(upsert_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert_, 2, static_cast<int>(v.index()));
        if (auto* i = std::get_if<int64_t>(&v))
            sqlite3_bind_int64(upsert_, 3, *i);
        else if (auto* d = std::get_if<double>(&v))
            sqlite3_bind_double(upsert_, 3, *d);
        else {
            auto& s = std::get<std::string>(v);
            sqlite3_bind_text(upsert_, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        return true;
    }

    void Set(const std::string& key, Value v) {
        if (!EnsureOpen()) return;
        if (!Bind(key, v) || sqlite3_step(upsert_) != SQLITE_DONE) {
            Log::Error("Cannot store setting '" + key + "': " + sqlite3_errmsg(db_));
            return;
        }
        cache_[key] = std::move(v);
    }

    bool SetMany(const std::vector<std::pair<std::string, Value>>& values) {
        if (!EnsureOpen()) return false;
        if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            Log::Error(std::string("Cannot start a stored-settings transaction: ") + sqlite3_errmsg(db_));
            return false;
        }
        for (const auto& [key, v] : values) {
            if (!Bind(key, v) || sqlite3_step(upsert_) != SQLITE_DONE) {
                Log::Error("Cannot store setting '" + key + "': " + sqlite3_errmsg(db_));
                sqlite3_reset(upsert_);
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
                return false;
            }
        }
        sqlite3_reset(upsert_);
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            Log::Error(std::string("Cannot commit stored settings: ") + sqlite3_errmsg(db_));
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
        // The cache follows only what was committed.
        for (const auto& [key, v] : values) cache_[key] = v;
        return true;
    }

    void Remove(const std::string& key) {
        if (!EnsureOpen()) return;
        sqlite3_reset(remove_);
        sqlite3_bind_text(remove_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(remove_) != SQLITE_DONE)
            Log::Error("Cannot delete setting '" + key + "': " + sqlite3_errmsg(db_));
        cache_.erase(key);
    }

    void RemoveAll() {
        if (!EnsureOpen()) return;
        Exec("DELETE FROM settings");
        cache_.clear();
    }

    void Checkpoint() {
        if (EnsureOpen()) Exec("PRAGMA wal_checkpoint(PASSIVE)");
    }

    std::vector<std::string> Keys() {
        std::vector<std::string> out;
        if (!EnsureOpen()) return out;
        for (auto& [k, v] : cache_) out.push_back(k);
        return out;
    }

private:
    void Exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            Log::Error(std::string("Stored settings: ") + (err ? err : "error") + " in " + sql);
            sqlite3_free(err);
        }
    }
    void Prepare(sqlite3_stmt** stmt, const char* sql) {
        if (sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr) != SQLITE_OK)
            Log::Error(std::string("Stored settings: cannot prepare: ") + sqlite3_errmsg(db_));
    }
    void LoadAll() {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM settings", -1, &q, nullptr) != SQLITE_OK) return;
        while (sqlite3_step(q) == SQLITE_ROW) {
            std::string key(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
            int kind = sqlite3_column_int(q, 1);
            if (kind == 0)
                cache_[key] = static_cast<int64_t>(sqlite3_column_int64(q, 2));
            else if (kind == 1)
                cache_[key] = sqlite3_column_double(q, 2);
            else {
                const unsigned char* t = sqlite3_column_text(q, 2);
                int n = sqlite3_column_bytes(q, 2);
                cache_[key] = std::string(t ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(n));
            }
        }
        sqlite3_finalize(q);
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::map<std::string, Value> cache_;
};

std::recursive_mutex g_mutex;
Database& Db() {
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

void StoredSettings::SetInt(const std::string& key, int value) {
    std::lock_guard lock(g_mutex);
    Db().Set(key, static_cast<int64_t>(value));
}
void StoredSettings::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(g_mutex);
    Db().Set(key, static_cast<double>(value));
}
void StoredSettings::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(g_mutex);
    Db().Set(key, value);
}
bool StoredSettings::SetMany(const std::vector<std::pair<std::string, StoredSettings::Value>>& values) {
    std::vector<std::pair<std::string, engine::Value>> stored;
    stored.reserve(values.size());
    for (const auto& [key, v] : values) {
        if (auto* i = std::get_if<int>(&v))
            stored.emplace_back(key, static_cast<int64_t>(*i));
        else if (auto* f = std::get_if<float>(&v))
            stored.emplace_back(key, static_cast<double>(*f));
        else
            stored.emplace_back(key, std::get<std::string>(v));
    }
    std::lock_guard lock(g_mutex);
    return Db().SetMany(stored);
}
bool StoredSettings::HasKey(const std::string& key) {
    std::lock_guard lock(g_mutex);
    return Db().Get(key).has_value();
}
void StoredSettings::DeleteKey(const std::string& key) {
    std::lock_guard lock(g_mutex);
    Db().Remove(key);
}
void StoredSettings::DeleteAll() {
    std::lock_guard lock(g_mutex);
    Db().RemoveAll();
}
void StoredSettings::Save() {
    std::lock_guard lock(g_mutex);
    Db().Checkpoint();
}
std::vector<std::string> StoredSettings::Keys() {
    std::lock_guard lock(g_mutex);
    return Db().Keys();
}
void StoredSettings::Reopen() {
    std::lock_guard lock(g_mutex);
    Db().Close();
}

}  // namespace engine
