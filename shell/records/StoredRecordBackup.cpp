/*
 * Saves the text of an unreadable record as a new file in the writable folder and logs the
 * outcome. Keep makes a file name from the cleaned key and the UTC time, looks for a free variant,
 * and hands the text to WriteWhole. Failures come back as a reason string that ends up in the log
 * line, and the caller sees them as an empty name.
 */
#include "shell/records/StoredRecordBackup.h"

#include <ctime>
#include <filesystem>
#include <fstream>

#include "base/core/MyDebug.h"
#include "base/time/UtcTime.h"
#include "engine/storage/Storage.h"

namespace {

// Uses UTC, so the device's time zone does not affect the name. Zero seconds gives
// "19700101-000000".
std::string UtcStamp(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &parts);
    return text;
}

// A key as a file name: letters, digits, '.', '-' and '_' stay, anything else becomes '_'.
std::string FileNamePart(const std::string& key) {
    // The cut at 100 bytes keeps the file name short. Keys that differ only after that point get
    // the same part, and Keep's numbering separates them.
    std::string out = key.substr(0, 100);
    for (char& c : out) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        if (!plain) c = '_';
    }
    // An empty key becomes "_" and ".a" becomes "_.a", so the name is never empty and never starts
    // with a dot.
    if (out.empty() || out[0] == '.') out.insert(out.begin(), '_');
    return out;
}

// Writes `text` to a temporary file and renames it to `path`: the copy is there whole or not
// at all.
bool WriteWhole(const std::filesystem::path& path, const std::string& text, std::string& why) {
    // The temporary file sits beside its target, so the rename stays within one folder.
    const std::filesystem::path temp = path.string() + ".part";
    {
        // The stream lives in its own block so that it is closed before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            why = "cannot create " + temp.string();
            return false;
        }
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        // Tested after the flush, because a full disk may show only when the buffered bytes are
        // written out.
        if (!out) {
            why = "cannot write " + temp.string();
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        why = "cannot rename " + temp.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

std::string StoredRecordBackup::Keep(const std::string& key, const std::string& text, const std::string& reason) {
    const std::filesystem::path folder = engine::Storage::WritableFolder();
    const std::string base = FileNamePart(key) + "-unreadable-" + UtcStamp(UtcTime::CurrentSeconds());
    std::error_code ec;
    std::string name = base + ".txt";
    // Tries "-2" up to "-999". The loop can also end on a name that is taken, which is why
    // existence is tested again before writing.
    for (int n = 2; std::filesystem::exists(folder / name, ec) && n < 1000; ++n)
        name = base + "-" + std::to_string(n) + ".txt";
    std::string why;
    if (std::filesystem::exists(folder / name, ec) || !WriteWhole(folder / name, text, why)) {
        // An empty reason means that WriteWhole was not reached, since it sets one on each
        // failure; the remaining cause is that every name was taken.
        MyDebug::LogError("Stored record '" + key + "' cannot be read as it stands (" + reason +
                          ") and its copy could not be kept (" + (why.empty() ? "no free name" : why) +
                          "); it is left as it is");
        return {};
    }
    MyDebug::LogWarning("Stored record '" + key + "' cannot be read as it stands (" + reason +
                        "); its text is kept in " + (folder / name).string());
    return name;
}
