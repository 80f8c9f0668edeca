#pragma once
// The backend's data: players (uid -> own key, cloud bundle), the identities that lead to a
// player ("d=" device, "p=" games service, "a=", "g=" accounts -> uid) and the feedback. One SQLite
// file in WAL mode; every call that writes runs in one transaction of its own. One
// connection behind a mutex: the calls are short, and this keeps the writers in order.
#include <cstdint>
#include <filesystem>
#include <functional>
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
        Refused,   // the request's token does not fit the player it reaches
        Failed,    // the database failed; logged
    };

    // Checks a request's token inside the call, under the same lock as what it guards, so that
    // nothing can change between the check and the use. It gets the key of the player the
    // request reaches, none when it reaches no player (a sign-up), or an empty key for a
    // player stored before players had keys (such a player can be reached by nobody).
    using KeyCheck = std::function<bool(const std::optional<std::string>& key)>;

    ServerStore() = default;
    ~ServerStore();
    ServerStore(const ServerStore&) = delete;
    ServerStore& operator=(const ServerStore&) = delete;

    // Opens (or creates) the database file and its tables.
    bool Open(const std::filesystem::path& file, std::string& error);
    void Close();

    // The bundle of the player the prefix leads to. NotFound when there is none, or the
    // player has stored no bundle yet; Refused when the check refuses the player's key.
    Result GetBundle(const std::string& prefix, const KeyCheck& check, std::string& bundle);
    // Stores the bundle of the player the prefix leads to and gives the player's uid. A
    // device or account prefix that leads nowhere makes a new player with a new uid and a new
    // key (`newKey`, given only then), linked to that prefix; "u=" + a uid the store does not
    // know makes that player. Setting the same prefix again reaches the same player, so a
    // repeated request changes nothing more.
    Result SetBundle(const std::string& prefix, const std::string& bundle, const KeyCheck& check, std::string& uid,
                     std::string& newKey);
    // Links an account prefix to a player (the check gets that player's key): outcome
    // "success", "already-linked" (linked to this player before) or "linked-to-other" (the
    // account belongs to another player).
    Result Link(const std::string& accountPrefix, const std::string& uid, const KeyCheck& check, std::string& outcome);
    // Removes the player (the check gets its key) with every identity linked to it.
    Result DeleteAccount(const std::string& uid, const KeyCheck& check);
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
    // A fresh player key: 64 lower-case hex digits (32 random bytes); empty when the random
    // source fails.
    static std::string NewKey();

private:
    // Resolves a prefix to a uid; false when it leads nowhere. `key` is the player's key when
    // the player exists. Holds the lock.
    bool ResolveLocked(const std::string& prefix, std::string& uid, std::optional<std::string>& key);
    Result BeginForPlayerLocked(const std::string& uid, const KeyCheck& check, const char* what);
    void CloseLocked();
    bool AddKeyColumn();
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
