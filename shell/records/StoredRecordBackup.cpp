#include "shell/records/StoredRecordBackup.h"

#include "base/core/MyDebug.h"
#include "base/time/UtcTime.h"
#include "engine/storage/StoredSettings.h"

std::string StoredRecordBackup::Keep(const std::string& key, const std::string& text, const std::string& reason) {
    const std::string base = key + "-unreadable-" + std::to_string(UtcTime::CurrentSeconds());
    std::string backupKey = base;
    for (int n = 2; engine::StoredSettings::HasKey(backupKey); ++n) backupKey = base + "-" + std::to_string(n);
    if (!engine::StoredSettings::SetMany({{backupKey, text}})) {
        MyDebug::LogError("Stored record '" + key + "' is unreadable (" + reason + ") and its copy could not be kept");
        return {};
    }
    MyDebug::LogWarning("Stored record '" + key + "' could not be read in full (" + reason +
                        "); its text is kept under '" + backupKey + "'");
    return backupKey;
}
