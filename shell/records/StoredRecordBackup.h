#pragma once
// Keeps the text of a stored record that could not be read in full, before anything
// overwrites it: under "<key>-unreadable-<unix seconds>" (with "-2", "-3", ... when that key is
// taken), so that nothing a player had is thrown away by a torn, hand-edited or foreign record.
#include <string>

class StoredRecordBackup {
public:
    // Stores the copy and logs why; returns the backup key (empty when it could not be stored).
    static std::string Keep(const std::string& key, const std::string& text, const std::string& reason);
};
