#pragma once
// Keeps the text of a stored record that could not be read as it stands, before anything can
// overwrite it: a file beside the settings database, "<key>-unreadable-<UTC time>.txt" (with
// "-2", "-3", ... when that name is taken), so that nothing a player had is thrown away by a
// torn, hand-edited or foreign record. One log line says why and where.
#include <string>

class StoredRecordBackup {
public:
    // Writes the copy and logs why; returns the file's name (empty when it could not be
    // written: then the caller leaves the stored record as it is).
    static std::string Keep(const std::string& key, const std::string& text, const std::string& reason);
};
