#pragma once
// Where the player record lives: one JSON text under "TOLVA-QX-2025" in the stored settings,
// read at start-up, written whole in one transaction by the commit tick, and converted once
// from the legacy record "TOLVA-NBL" of older builds.
//
// A stored text that cannot be read in full (not JSON, not an object, or with members or
// song stats that cannot be read) is copied under a backup key before anything can overwrite
// it (StoredRecordBackup), and the load goes on with what could be read, or with a fresh
// record when nothing could.
#include <optional>

#include "common/PlayerModel.h"

class PlayerModelStore {
public:
    static constexpr const char* KEY = "TOLVA-QX-2025";
    static constexpr const char* LEGACY_KEY = "TOLVA-NBL";

    // The stored record, the converted legacy record, or a new record.
    static PlayerModel Load();
    // True when the key holds nothing; read before any record is loaded.
    static bool IsNewUser();
    // Deletes the stored record (log-out).
    static void DeleteAccount();
    // A record as a new player gets it: defaults, new user, created now, vibration off on
    // Android. Not marked changed: it reaches the stored settings with its first change.
    static PlayerModel NewRecord();
    // Writes the record when it is marked: stamps the save time and a new nonce, stores the
    // whole record in one transaction and clears the marks. A write that fails is logged and
    // stays marked, so the next tick tries again. True when it wrote.
    static bool CommitChanged(PlayerModel& model);
    // After every load of a stored record: a missing creation time becomes now (and the
    // record is marked), and the medal totals are recomputed from the stats.
    static void Validation(PlayerModel& model);
    // The legacy record converted, committed and its key deleted; none when there is nothing
    // to convert (absent, unreadable, or without owned songs: then the legacy key stays).
    static std::optional<PlayerModel> CheckToConvertToFromV1ToV2();
};
