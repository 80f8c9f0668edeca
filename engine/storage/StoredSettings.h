#pragma once
// Stored settings: integers, floats and strings by key, kept in an SQLite database in the
// writable folder. Every Set is committed at once in its own transaction, so a process
// killed at any moment leaves each key at its last committed value, never a torn one.
// The database is written ahead to a log (WAL) with normal syncing: a commit waits for no
// disk flush, and a killed process still leaves every commit it made. The records' commits
// (SetManyInBackground) are written by a worker thread; the log is folded into the database
// file there too, so no write of the game's thread waits for the disk.
// The file is held by this process from its first read until it is closed (Reopen): another
// process opening the same folder meanwhile is told the database is locked and stores nothing.
//
// A database file that cannot be opened or read is moved aside as
// `settings.db.broken-<UTC time>` (kept for inspection), a fresh one takes its place and one
// line in the log says so. Rows that cannot be read (a NULL key) are skipped.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class StoredSettings {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // The writes return whether the change was committed; a failure is also logged and the
    // value read back stays what it was.
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);

    // Several keys written in one transaction: after a crash at any moment either all of
    // them hold their new values or all hold their old ones. False (and a log line, every
    // key left as it was) when the write fails.
    using Value = std::variant<int, float, std::string>;
    static bool SetMany(const std::vector<std::pair<std::string, Value>>& values);
    // The same transaction, written by the worker thread: the values are read back at once and
    // the caller does not wait. False (and a log line) only when the database cannot be opened.
    // A commit that fails on the worker is logged and tried again with the next one (and at
    // Flush) until it is stored; a write of the same key here waits for it first.
    static bool SetManyInBackground(const std::vector<std::pair<std::string, Value>>& values);
    // Waits until the worker has written every commit handed to it; false when one could not
    // be stored (it stays queued for the next try).
    static bool Flush();
    static bool HasKey(const std::string& key);

    // A key's value as stored, whatever its kind: the kind column (0 whole number, 1 float,
    // 2 text) and the value as text. A text comes as it is; a number is read from the file
    // itself as SQLite holds it, so that a row written with the wrong kind (a text under kind
    // 0 or 1, which the typed getters cannot read) still gives its text. None when absent.
    struct Row {
        int kind = 0;
        std::string text;
    };
    static std::optional<Row> ReadRow(const std::string& key);
    static bool DeleteKey(const std::string& key);
    static bool DeleteAll();
    // Flush, then folds the write-ahead log into the database file.
    static void Save();
    static std::vector<std::string> Keys();

    // Flushes, stops the worker and closes the database, so that the next call opens the one of
    // the current writable folder. The application calls it on quit.
    static void Reopen();
};

}  // namespace engine
