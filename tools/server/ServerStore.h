#pragma once
// The backend's data: players (uid -> cloud bundle), the identities that lead to a player
// ("d=" device, "p=" games service, "a=", "g=" accounts -> uid) and the feedback. One SQLite
// file in WAL mode; every call that writes runs in one transaction of its own. One
// connection behind a mutex: the calls are short, and this keeps the writers in order.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace tolva::server {

class ServerStore {
public:
    enum class Result {
        Ok,
        NotFound,  // no such player
        Failed,    // the database failed; logged
    };

    ServerStore() = default;
    ~ServerStore();
    ServerStore(const ServerStore&) = delete;
    ServerStore& operator=(const ServerStore&) = delete;

    // Opens (or creates) the database file and its tables.
    bool Open(const std::filesystem::path& file, std::string& error);
    void Close();

    // The bundle of the player the prefix leads to. NotFound when there is none, or the
    // player has stored no bundle yet.
    Result GetBundle(const std::string& prefix, std::string& bundle);
    // Stores the bundle of the player the prefix leads to and gives the player's uid. A
    // device or account prefix that leads nowhere makes a new player with a new uid linked
    // to that prefix; "u=" + a uid the store does not know makes that player. Setting the
    // same prefix again reaches the same player, so a repeated request changes nothing more.
    Result SetBundle(const std::string& prefix, const std::string& bundle, std::string& uid);
    // Links an account prefix to a player: outcome "success", "already-linked" (linked to
    // this player before) or "linked-to-other" (the account belongs to another player).
    Result Link(const std::string& accountPrefix, const std::string& uid, std::string& outcome);
    // Removes the player with every identity linked to it.
    Result DeleteAccount(const std::string& uid);
    Result AddFeedback(const std::string& uid, const std::string& content, const std::optional<std::string>& email,
                       int stars);
    int64_t FeedbackCount();
    struct StoredFeedback {
        std::string uid;
        std::string content;
        std::optional<std::string> email;
        int stars = 0;
    };
    // The feedback stored last; none when there is none.
    std::optional<StoredFeedback> LastFeedback();

    // A fresh uid: 16 lower-case hex digits from the system's random source; empty when
    // that source fails.
    static std::string NewUid();

private:
    // Resolves a prefix to a uid; false when it leads nowhere. Holds the lock.
    bool ResolveLocked(const std::string& prefix, std::string& uid, bool& playerExists);
    void CloseLocked();
    bool Exec(const char* sql);
    sqlite3_stmt* Prepare(const char* sql);
    bool Begin();
    bool Commit();
    void Rollback();
    void LogDbError(const char* what);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* findIdentity_ = nullptr;
    sqlite3_stmt* findPlayer_ = nullptr;
    sqlite3_stmt* insertPlayer_ = nullptr;
    sqlite3_stmt* updateBundle_ = nullptr;
    sqlite3_stmt* insertIdentity_ = nullptr;
    sqlite3_stmt* deleteIdentities_ = nullptr;
    sqlite3_stmt* deletePlayer_ = nullptr;
    sqlite3_stmt* insertFeedback_ = nullptr;
    sqlite3_stmt* countFeedback_ = nullptr;
    sqlite3_stmt* lastFeedback_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
};

}  // namespace tolva::server
