#pragma once
// Where the player record lives: one JSON text under "TOLVA-QX-2025" in the stored settings,
// read at start-up, written whole in one transaction by the commit tick, and converted once
// from the legacy record "TOLVA-NBL" of older builds.
//
// A stored record that cannot be read as it stands (a row of another kind than text, an empty
// text, not JSON, not an object, past a record's bounds, a member given twice, members or song
// stats that cannot be read) is copied to a file beside the database before anything can
// overwrite it (StoredRecordBackup, one log line), and the load goes on with what could be
// read, or with a replacement record when nothing could. When the copy cannot be written, the
// stored record is left as it is: no commit of this run writes over it.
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
    // The record that takes the place of one that could not be read at all: a new record of a
    // returning player (past the first-run tutorial, not a new user).
    static PlayerModel ReplacementRecord();
    // Writes the record when it is marked: stamps the save time and a new nonce, stores the
    // whole record in one transaction, written by the stored settings' worker thread (the game
    // does not wait for it), and clears the marks. When the database cannot be opened the
    // failure is logged and the record stays marked, so the next tick tries again (a commit
    // that fails on the worker is tried again there). False without writing (and the marks
    // cleared) while the stored record is an unreadable text whose copy could not be kept.
    // True when it was handed over.
    static bool CommitChanged(PlayerModel& model);
    // Whether the last commit that had something to write did not store it (a failed write, or
    // a stored record left alone as the only copy of an unreadable text).
    static bool LastCommitFailed();
    // After every load of a stored record: a missing creation time becomes now (and the
    // record is marked), and the medal totals are recomputed from the stats.
    static void Validation(PlayerModel& model);
    // The legacy record converted, committed and its key deleted; none when there is nothing
    // to convert (absent, unreadable, or without owned songs: then the legacy key stays).
    static std::optional<PlayerModel> CheckToConvertToFromV1ToV2();
};
